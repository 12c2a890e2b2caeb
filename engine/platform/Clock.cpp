/*
 * Serves the wall time from a replaceable source, or from the system clock when none is set.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
std::function<std::int64_t()> g_source;

} // namespace

std::int64_t wallClockSeconds()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The source runs with the lock held, so it must not call either function of this pair.
        if (g_source)
            return g_source();
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void setWallClock(std::function<std::int64_t()> source)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
}

} // namespace engine
