#pragma once

#include <functional>
#include <string>

namespace engine {

/// Developer log: printf-style, printed to stderr only when verbose logging is on.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Error log: printf-style, always printed to stderr.
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Turns the developer log on or off (off by default).
void setLogVerbose(bool verbose);

/// Sees every line, developer and error alike, whether or not it is printed, on the thread that logged it (under
/// the log's lock, so one line at a time, and it must not log). Tests count the lines that tell of a missing picture or
/// text with it.
using LogObserver = std::function<void(bool error, const std::string& line)>;
/// Replaces the observer; an empty one removes it.
void setLogObserver(LogObserver observer);

} // namespace engine
