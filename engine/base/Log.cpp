/*
 * Formats log lines, prints them to stderr and hands them to an optional observer. Developer lines
 * return early when nobody would see them, while error lines always go through. Printing and
 * observing share one lock, which also guards replacement of the observer.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<bool> g_verbose{false};
// Tells whether an observer is set, so that log() can skip formatting without taking the lock.
std::atomic<bool> g_observed{false};
std::mutex g_logMutex;

// Never destroyed, so that a line logged while the program exits finds it still there.
LogObserver& observer()
{
    static auto* observer = new LogObserver;
    return *observer;
}

std::string format(const char* fmt, va_list args)
{
    va_list again;
    // The first vsnprintf only measures and uses up its argument list, so it gets a copy and the
    // original is left for the real write.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, again);
    va_end(again);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    return line;
}

void writeLine(bool error, bool print, const char* fmt, va_list args)
{
    const std::string line = format(fmt, args);
    // One lock so that lines from the network thread and the game thread never interleave.
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (print)
        std::fprintf(stderr, "%s%s\n", error ? "error: " : "", line.c_str());
    // Tested again under the lock, since the observer may have been removed after log() read
    // g_observed.
    if (LogObserver& watch = observer())
        watch(error, line);
}

} // namespace

void log(const char* fmt, ...)
{
    const bool print = g_verbose.load(std::memory_order_relaxed);
    if (!print && !g_observed.load(std::memory_order_relaxed))
        return;
    va_list args;
    va_start(args, fmt);
    writeLine(false, print, fmt, args);
    va_end(args);
}

void logError(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    writeLine(true, true, fmt, args);
    va_end(args);
}

void setLogVerbose(bool verbose)
{
    g_verbose.store(verbose);
}

void setLogObserver(LogObserver watcher)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    // Flag and observer change under the same lock that writeLine holds while calling the
    // observer, so it is not replaced in mid-call.
    g_observed.store(static_cast<bool>(watcher));
    engine::observer() = std::move(watcher);
}

} // namespace engine
