#include "tests/monkey/LogWatch.h"

#include "engine/base/Log.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace monkey {
namespace {

constexpr std::size_t kExamplesKept = 12;

/// Pieces of the engine's and the data layer's lines for what is missing: these are faults even when logged only
/// to the developer log.
constexpr std::array<std::string_view, 9> kMissingAsset = {
    "picture ",          "animation: no frame", "sprite sheet ",  "font ",           "bitmap font ",
    "cannot load sound", "cannot load music",   "property list ", "particle system "};

/// The string table's line for a key it lacks ("<key> = 데이타 없음": "no data").
constexpr std::string_view kMissingText = " = 데이타 없음";

bool startsWith(const std::string& line, std::string_view head)
{
    return line.compare(0, head.size(), head) == 0;
}

bool endsWith(const std::string& line, std::string_view tail)
{
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

const char* nameOf(int kind)
{
    switch (kind) {
    case LogWatch::MissingAsset:
        return "missing asset: ";
    case LogWatch::MissingText:
        return "missing text key: ";
    default:
        return "error line: ";
    }
}

} // namespace

LogWatch::LogWatch(std::vector<std::string> downloaded) : m_downloaded(std::move(downloaded))
{
    engine::setLogObserver([this](bool error, const std::string& line) { see(error, line); });
}

LogWatch::~LogWatch()
{
    engine::setLogObserver({});
}

int LogWatch::classify(bool error, const std::string& line)
{
    if (endsWith(line, kMissingText))
        return MissingText;
    for (std::string_view head : kMissingAsset) {
        // "font X is missing; using the fallback face" is a developer line, "cannot open font" an error one.
        if (startsWith(line, head) && (error || line.find("missing") != std::string::npos))
            return MissingAsset;
    }
    return error ? OtherError : -1;
}

void LogWatch::see(bool error, const std::string& line)
{
    // What the failed call left in errno, for an error line that names no reason of its own.
    const int failure = errno;
    const int kind = classify(error, line);
    if (kind < 0)
        return;
    for (const std::string& name : m_downloaded) {
        if (line.find(name) != std::string::npos)
            return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts[kind];
    if (m_examples.size() < kExamplesKept)
        m_examples.push_back(
            nameOf(kind) + line +
            (kind == OtherError && failure ? std::string(" (errno: ") + std::strerror(failure) + ")" : ""));
}

int LogWatch::count(Kind kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts[kind];
}

std::vector<std::string> LogWatch::examples() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_examples;
}

} // namespace monkey
