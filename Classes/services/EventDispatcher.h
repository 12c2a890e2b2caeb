#pragma once

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The events that screens announce to whoever listens.
enum EventId : std::int32_t
{
    EVENT_SELECT_MODE = 1, ///< text "easy", "normal", "hard", "quest" or "main"
    EVENT_SELECT_ITEM = 2,
    EVENT_IAP_RESULT = 3, ///< text: the product kind while a purchase result is pending, else "-1"
    EVENT_INVENTORY = 4,  ///< the store's product list is ready, or waiting for it has ended
    EVENT_HELP = 5,
    EVENT_SHOP = 6,
    EVENT_QUEST_SHOP = 7,
};

/// The game thread's event bus: a screen posts an event id with an optional object, and every observer
/// registered for the id is called at once, in registration order. An observer is its target and member
/// function; the target is not kept alive, and one that has gone is skipped. Game thread only.
class EventDispatcher : public engine::Ref
{
public:
    static EventDispatcher* sharedInstance();

    /// Adds the observer at the end of the id's list, unless the same target and function are there already.
    template <class T> void registerObserver(std::int32_t id, T* target, void (T::*callback)(engine::Ref*))
    {
        add(id, target, keyOf(callback), [target, callback](engine::Ref* object) { (target->*callback)(object); });
    }
    /// Removes the observer with that target and function; nothing when there is none.
    template <class T> void unregisterObserver(std::int32_t id, T* target, void (T::*callback)(engine::Ref*))
    {
        remove(id, target, keyOf(callback));
    }

    /// Calls every observer of the id with the object. The list is copied first, so an observer may unregister
    /// itself or others; one registered during the dispatch is called from the next one on.
    void dispatchEvent(std::int32_t id, engine::Ref* object = nullptr);

    std::size_t observerCount(std::int32_t id) const;

private:
    struct Observer
    {
        engine::WeakRef<engine::Ref> target;
        const void* targetAddress;
        std::string key;
        std::function<void(engine::Ref*)> callback;
        std::shared_ptr<bool> registered;
    };
    EventDispatcher() = default;
    void add(std::int32_t id, engine::Ref* target, std::string key, std::function<void(engine::Ref*)> callback);
    void remove(std::int32_t id, const engine::Ref* target, const std::string& key);
    template <class F> static std::string keyOf(F fn)
    {
        return std::string(reinterpret_cast<const char*>(&fn), sizeof fn);
    }

    std::map<std::int32_t, std::vector<Observer>> m_observers;
};
