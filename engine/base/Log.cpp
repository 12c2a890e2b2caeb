#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<bool> g_verbose{false};
std::mutex g_logMutex;

void writeLine(const char* prefix, const char* fmt, va_list args)
{
    // One lock so that lines from the network thread and the game thread never interleave.
    std::lock_guard<std::mutex> lock(g_logMutex);
    std::fputs(prefix, stderr);
    std::vfprintf(stderr, fmt, args);
    std::fputc('\n', stderr);
}

} // namespace

void log(const char* fmt, ...)
{
    if (!g_verbose.load(std::memory_order_relaxed))
        return;
    va_list args;
    va_start(args, fmt);
    writeLine("", fmt, args);
    va_end(args);
}

void logError(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    writeLine("error: ", fmt, args);
    va_end(args);
}

void setLogVerbose(bool verbose)
{
    g_verbose.store(verbose);
}

bool isLogVerbose()
{
    return g_verbose.load();
}

} // namespace engine
