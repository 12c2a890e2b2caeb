#pragma once

#include <string>
#include <vector>

namespace tessarion::server {

/// A tab-separated table that a designer edits: '#' starts a comment line, blank lines are skipped, the first other
/// line names the columns. Faults are thrown as TableError naming the file and line.
class TsvFile
{
public:
    struct Row
    {
        int line = 0;
        std::vector<std::string> cells;
    };

    /// Reads `path`, whose columns must be `columns` in that order.
    TsvFile(const std::string& path, const std::vector<std::string>& columns);

    const std::vector<Row>& rows() const { return m_rows; }
    /// Throws a TableError "<file> line <n>: <message>".
    [[noreturn]] void fail(int line, const std::string& message) const;

    /// Whole number from `min` to `max` written with digits only.
    int number(const Row& row, std::size_t column, int min, int max) const;
    /// Numbers separated by commas, `minCount` to `maxCount` of them, each from `min` to `max`.
    std::vector<int> numbers(const Row& row, std::size_t column, std::size_t minCount, std::size_t maxCount, int min,
                             int max) const;

private:
    std::string m_name;
    std::vector<std::string> m_columns;
    std::vector<Row> m_rows;
};

} // namespace tessarion::server
