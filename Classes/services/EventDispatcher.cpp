#include "Classes/services/EventDispatcher.h"

#include <algorithm>

EventDispatcher* EventDispatcher::sharedInstance()
{
    static auto* instance = new EventDispatcher();
    return instance;
}

void EventDispatcher::add(std::int32_t id, engine::Ref* target, std::string key,
                          std::function<void(engine::Ref*)> callback)
{
    auto& list = m_observers[id];
    // Observers whose target has gone are dropped first: a new object may live at the same address.
    std::erase_if(list, [](const Observer& o) {
        if (o.target)
            return false;
        *o.registered = false;
        return true;
    });
    const bool present = std::any_of(list.begin(), list.end(),
                                     [&](const Observer& o) { return o.targetAddress == target && o.key == key; });
    if (present)
        return;
    list.push_back({engine::WeakRef<engine::Ref>(target), target, std::move(key), std::move(callback),
                    std::make_shared<bool>(true)});
}

void EventDispatcher::remove(std::int32_t id, const engine::Ref* target, const std::string& key)
{
    auto found = m_observers.find(id);
    if (found == m_observers.end())
        return;
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->target && it->targetAddress == target && it->key == key) {
            *it->registered = false;
            list.erase(it);
            break;
        }
    }
    if (list.empty())
        m_observers.erase(found);
}

void EventDispatcher::dispatchEvent(std::int32_t id, engine::Ref* object)
{
    auto found = m_observers.find(id);
    if (found == m_observers.end())
        return;
    const std::vector<Observer> snapshot = found->second;
    engine::RefPtr<engine::Ref> keep(object);
    for (const Observer& observer : snapshot) {
        // One unregistered by an earlier observer of this dispatch is not called; the copy holds its own
        // reference to each target for the length of its call.
        if (!*observer.registered)
            continue;
        engine::RefPtr<engine::Ref> target = observer.target.lock();
        if (target)
            observer.callback(object);
    }
}

std::size_t EventDispatcher::observerCount(std::int32_t id) const
{
    auto found = m_observers.find(id);
    return found == m_observers.end() ? 0 : found->second.size();
}
