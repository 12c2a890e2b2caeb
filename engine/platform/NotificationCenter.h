#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

/// Process-wide named notifications on the game thread. An observer is a target and a callback for one name;
/// posting calls every observer of the name in the order they were added, with the optional object. Observers
/// may be added or removed from inside a callback: one removed while a post is under way is not called again.
class NotificationCenter
{
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    /// Adds an observer; the same target and name again replaces the callback.
    void addObserver(const void* target, const std::string& name, Callback callback);
    /// Removes every observer of the target; a target calls this when it goes away.
    void removeAllObservers(const void* target);

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer
    {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    NotificationCenter() = default;

    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
