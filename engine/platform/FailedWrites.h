#pragma once

#include <mutex>
#include <set>
#include <string>

namespace engine {

/// The files the program keeps that failed when last written, so that the player can be told once that saving
/// has stopped working rather than after every write. Writers report each outcome, from any thread; the game
/// thread asks `takeNewFailure()`, which is true once each time the failing files go from none to some: the
/// next time comes only after every one of them has been written again and another write fails.
class FailedWrites
{
public:
    static FailedWrites& instance();

    void report(const std::string& path, bool written);
    /// True once for each new run of failures that still stands.
    bool takeNewFailure();

private:
    FailedWrites() = default;
    std::mutex m_lock;
    std::set<std::string> m_failing;
    bool m_untold = false;
};

} // namespace engine
