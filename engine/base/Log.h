#pragma once

namespace engine {

/// Developer log: printf-style, printed to stderr only when verbose logging is on.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Error log: printf-style, always printed to stderr.
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Turns the developer log on or off (off by default).
void setLogVerbose(bool verbose);
bool isLogVerbose();

} // namespace engine
