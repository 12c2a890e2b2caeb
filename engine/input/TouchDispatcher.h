#pragma once

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {

/// Hands touches to handlers. Targeted handlers are asked first, lowest priority number first, the one registered
/// last first among equals. A handler that claims a touch keeps it to its end; a swallowing one hides it from every
/// handler after it. Each event that nobody swallowed then goes to the standard handlers registered at that moment.
/// Handlers may come and go while an event is handed out: one that leaves is not called again.
///
/// The host feeds it view locations in frame pixels (`handlePixels`) or design points (`handle`). While the
/// Director holds input back (a scene change) no touch begins, and one already down is cancelled at its next event.
class TouchDispatcher
{
public:
    enum class Phase
    {
        Began,
        Moved,
        Ended,
        Cancelled
    };
    /// Priority of a layer's plain touches unless it sets another.
    static constexpr int kDefaultPriority = 0;

    static TouchDispatcher& instance();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(const TargetedTouchDelegate* delegate) { removeKey(delegate); }
    void removeDelegate(const StandardTouchDelegate* delegate) { removeKey(delegate); }
    bool hasDelegate(const TargetedTouchDelegate* delegate) const { return hasKey(delegate); }
    bool hasDelegate(const StandardTouchDelegate* delegate) const { return hasKey(delegate); }

    /// One event of one touch; `view` in design points from the top left.
    void handle(Phase phase, int id, Vec2 view);
    /// The same with a location in frame pixels from the top left.
    void handlePixels(Phase phase, int id, Vec2 pixels);
    /// Cancels every touch in progress (the window lost focus, the game went to the background).
    void cancelAll();

private:
    struct Handler
    {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        const void* key = nullptr;
        int priority = 0;
        bool swallows = false;
        std::uint64_t order = 0;
        bool removed = false;
        std::set<int> claimed;
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    TouchDispatcher() = default;
    void add(HandlerPtr handler);
    void removeKey(const void* key);
    bool hasKey(const void* key) const;
    void deliver(Phase phase, int id, Vec2 view);
    /// Returns whether the touch was swallowed.
    bool offerToTargeted(Phase phase, Touch& touch);
    static bool callTargeted(Handler& handler, Phase phase, Touch& touch);
    void offerToStandard(Phase phase, Touch& touch);

    std::vector<HandlerPtr> m_handlers;
    std::map<int, std::unique_ptr<Touch>> m_touches;
    std::uint64_t m_nextOrder = 0;
};

} // namespace engine
