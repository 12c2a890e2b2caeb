/*
 * Reads a whole table into memory on construction, checking the header, the number of cells and
 * that none is empty. Cells stay text, so a bad number comes to light only when number or numbers
 * is called on it. Each Row carries its line for that reason: fail needs it long after the file is
 * closed.
 */
#include "server/TsvFile.h"

#include "server/StageTables.h"

#include <filesystem>
#include <fstream>

namespace tessarion::server {
namespace {

// Strips spaces and the carriage return that the binary read leaves on lines ending in CR LF. Tabs
// stay, so a line of tabs alone is not blank and is checked as a row.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \r") - first + 1);
}

// Empty cells are kept, so the cell count is the number of tabs plus one and a doubled tab shows
// up as a fault.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        cells.push_back(trimmed(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

std::string columnList(const std::vector<std::string>& columns)
{
    std::string list;
    for (const auto& c : columns)
        list += (list.empty() ? "" : ", ") + c;
    return list;
}

} // namespace

TsvFile::TsvFile(const std::string& path, const std::vector<std::string>& columns)
    : m_name(std::filesystem::path(path).filename().string()), m_columns(columns)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw TableError(m_name + ": cannot be read");
    std::string line;
    bool haveHeader = false;
    // Counts skipped lines too, so the number in a message matches the one in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        if (trimmed(line).empty() || trimmed(line)[0] == '#')
            continue;
        auto cells = splitTabs(line);
        if (!haveHeader) {
            if (cells != columns)
                fail(number, "the columns must be: " + columnList(columns));
            haveHeader = true;
            continue;
        }
        if (cells.size() != columns.size())
            fail(number, "expected " + std::to_string(columns.size()) + " cells separated by tabs, found " +
                             std::to_string(cells.size()));
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].empty())
                fail(number, "the cell \"" + columns[i] + "\" is empty");
        m_rows.push_back({number, std::move(cells)});
    }
    if (!haveHeader)
        throw TableError(m_name + ": no header line naming the columns");
}

void TsvFile::fail(int line, const std::string& message) const
{
    throw TableError(m_name + " line " + std::to_string(line) + ": " + message);
}

// A sign or a decimal point is refused, leading zeros are accepted. The range is checked before
// narrowing to int, so "9999999999" fails instead of wrapping.
int TsvFile::number(const Row& row, std::size_t column, int min, int max) const
{
    const std::string& text = row.cells[column];
    long long value = 0;
    bool ok = !text.empty() && text.size() <= 10;
    for (char c : text) {
        ok = ok && c >= '0' && c <= '9';
        value = value * 10 + (c - '0');
    }
    if (!ok || value < min || value > max)
        fail(row.line, "\"" + m_columns[column] + "\" must be a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max) + ", not \"" + text + "\"");
    return static_cast<int>(value);
}

// The added comma lets the last number end like the others. "3,,5" or a trailing comma yields an
// empty piece, which number refuses. Each piece sits in a blank row at the same column, so the
// message names that column and quotes only the faulty piece.
std::vector<int> TsvFile::numbers(const Row& row, std::size_t column, std::size_t minCount, std::size_t maxCount,
                                  int min, int max) const
{
    std::vector<int> values;
    std::string text = row.cells[column] + ",";
    std::size_t start = 0;
    for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        Row piece{row.line, std::vector<std::string>(m_columns.size())};
        piece.cells[column] = trimmed(text.substr(start, comma - start));
        values.push_back(number(piece, column, min, max));
        start = comma + 1;
    }
    if (values.size() < minCount || values.size() > maxCount)
        fail(row.line, "\"" + m_columns[column] + "\" must list " + std::to_string(minCount) +
                           (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    return values;
}

} // namespace tessarion::server
