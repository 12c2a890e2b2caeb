/*
 * Calls callbacks by name from one list of shared entries. A post walks a copy of that list, so an
 * observer added meanwhile waits for the next post.
 */
#include "engine/platform/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback)
{
    for (auto& observer : m_observers) {
        if (observer->target == target && observer->name == name) {
            observer->callback = std::move(callback);
            return;
        }
    }
    m_observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeAllObservers(const void* target)
{
    std::erase_if(m_observers, [&](const auto& observer) {
        bool match = observer->target == target;
        // The erased entry may live on in the copy a running post walks; this flag keeps that post
        // from calling it.
        observer->removed |= match;
        return match;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // A copy, so that callbacks may change the list while it is walked.
    auto observers = m_observers;
    for (const auto& observer : observers) {
        if (!observer->removed && observer->name == name) {
            // Copied, because the callback may add its own target and name again, which would
            // replace the function while it runs.
            Callback callback = observer->callback;
            callback(object);
        }
    }
}

} // namespace engine
