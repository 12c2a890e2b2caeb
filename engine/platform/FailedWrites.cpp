#include "engine/platform/FailedWrites.h"

namespace engine {

FailedWrites& FailedWrites::instance()
{
    static FailedWrites failures;
    return failures;
}

void FailedWrites::report(const std::string& path, bool written)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (written) {
        // Written again before the player was told: nothing is being lost any more.
        if (m_failing.erase(path) > 0 && m_failing.empty())
            m_untold = false;
        return;
    }
    if (m_failing.empty())
        m_untold = true;
    m_failing.insert(path);
}

bool FailedWrites::takeNewFailure()
{
    std::lock_guard<std::mutex> guard(m_lock);
    const bool untold = m_untold;
    m_untold = false;
    return untold;
}

} // namespace engine
