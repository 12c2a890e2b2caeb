#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace monkey {

/// Counts, while it lives, the log lines that tell of a fault a player would see: a picture, frame, animation,
/// sheet, font, sound or property list that is missing or damaged, a text key missing from the string table, and
/// any other error line. The lines themselves are kept (the first few of each kind) for the report.
class LogWatch
{
public:
    enum Kind
    {
        MissingAsset,
        MissingText,
        OtherError,
        kKinds
    };

    /// Lines naming one of `downloaded` (files the game fetches from the server, which a failed download leaves
    /// missing or damaged on purpose) are not counted.
    explicit LogWatch(std::vector<std::string> downloaded = {});
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    int count(Kind kind) const;
    /// The first lines of each kind that were seen, each with its kind's name in front.
    std::vector<std::string> examples() const;
    /// The kind of a line, or -1 for a line that tells of nothing wrong.
    static int classify(bool error, const std::string& line);

private:
    void see(bool error, const std::string& line);

    std::vector<std::string> m_downloaded;
    mutable std::mutex m_mutex;
    int m_counts[kKinds] = {};
    std::vector<std::string> m_examples;
};

} // namespace monkey
