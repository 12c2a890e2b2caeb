/*
 * Tracks the touches that are down and passes each event to the registered handlers. An event
 * enters through handle, which checks whether input is enabled, and goes on to deliver, which
 * updates the touch and offers it to targeted handlers and then, if nobody swallowed it, to
 * standard ones. The handler list stays sorted at insertion, so a walk needs no sorting. Both
 * walks use a copy of the list and a removed flag, which lets callbacks register and unregister
 * freely.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace engine {

TargetedTouchDelegate::~TargetedTouchDelegate()
{
    TouchDispatcher::instance().removeDelegate(this);
}

StandardTouchDelegate::~StandardTouchDelegate()
{
    TouchDispatcher::instance().removeDelegate(this);
}

TouchDispatcher& TouchDispatcher::instance()
{
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::add(HandlerPtr handler)
{
    // A handler registered again (a new priority) keeps the touches it holds.
    for (const auto& old : m_handlers) {
        if (old->key == handler->key)
            handler->claimed = old->claimed;
    }
    removeKey(handler->key);
    // Grows with each registration, so a handler registered again counts as the newest of its
    // priority.
    handler->order = ++m_nextOrder;
    // Lowest priority first; among equals the newest first.
    auto before = [](const HandlerPtr& a, const HandlerPtr& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
    };
    // With priorities -1, 0, 0 in the list, a new 0 goes in at index 1, ahead of the older zeros.
    m_handlers.insert(std::upper_bound(m_handlers.begin(), m_handlers.end(), handler, before), std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    auto handler = std::make_shared<Handler>();
    handler->targeted = delegate;
    // The address of this interface within the object. An object that implements both delegate
    // interfaces has a different key for each, so the two registrations are independent.
    handler->key = static_cast<const void*>(delegate);
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    add(std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    auto handler = std::make_shared<Handler>();
    handler->standard = delegate;
    handler->key = static_cast<const void*>(delegate);
    handler->priority = priority;
    add(std::move(handler));
}

void TouchDispatcher::removeKey(const void* key)
{
    std::erase_if(m_handlers, [key](const HandlerPtr& handler) {
        bool match = handler->key == key;
        // Walks in progress hold their own copy of the list, so erasing alone would not stop them;
        // the flag does.
        handler->removed |= match;
        return match;
    });
}

bool TouchDispatcher::hasKey(const void* key) const
{
    return std::any_of(m_handlers.begin(), m_handlers.end(), [key](const auto& h) { return h->key == key; });
}

// Returns whether this handler has the touch. Later phases reach only a handler that claimed the
// touch at its beginning.
bool TouchDispatcher::callTargeted(Handler& handler, Phase phase, Touch& touch)
{
    TargetedTouchDelegate* delegate = handler.targeted;
    if (phase == Phase::Began) {
        if (!delegate->onTouchBegan(&touch))
            return false;
        handler.claimed.insert(touch.getId());
        return true;
    }
    if (!handler.claimed.contains(touch.getId()))
        return false;
    if (phase == Phase::Moved) {
        delegate->onTouchMoved(&touch);
        return true;
    }
    // The claim is dropped before the callback, so registering again from inside it does not carry
    // over a finished touch.
    handler.claimed.erase(touch.getId());
    if (phase == Phase::Ended)
        delegate->onTouchEnded(&touch);
    else
        delegate->onTouchCancelled(&touch);
    return true;
}

bool TouchDispatcher::offerToTargeted(Phase phase, Touch& touch)
{
    auto handlers = m_handlers; // handlers may come and go during the walk
    for (const auto& handler : handlers) {
        if (handler->removed || !handler->targeted)
            continue;
        // A claim without swallowing lets the walk go on, so several handlers can follow one touch
        // and the standard handlers still see it.
        if (callTargeted(*handler, phase, touch) && handler->swallows)
            return true;
    }
    return false;
}

void TouchDispatcher::offerToStandard(Phase phase, Touch& touch)
{
    std::vector<Touch*> touches{&touch};
    auto handlers = m_handlers;
    for (const auto& handler : handlers) {
        if (handler->removed || !handler->standard)
            continue;
        StandardTouchDelegate* delegate = handler->standard;
        switch (phase) {
        case Phase::Began:
            delegate->onTouchesBegan(touches);
            break;
        case Phase::Moved:
            delegate->onTouchesMoved(touches);
            break;
        case Phase::Ended:
            delegate->onTouchesEnded(touches);
            break;
        case Phase::Cancelled:
            delegate->onTouchesCancelled(touches);
            break;
        }
    }
}

void TouchDispatcher::handle(Phase phase, int id, Vec2 view)
{
    // While input is off, a new touch is ignored, and a move or end of a known touch is turned
    // into a cancel.
    if (Director::instance().isInputEnabled())
        deliver(phase, id, view);
    else if (phase != Phase::Began && m_touches.contains(id))
        deliver(Phase::Cancelled, id, view); // a touch held across a scene change ends there, cancelled
}

void TouchDispatcher::deliver(Phase phase, int id, Vec2 view)
{
    auto it = m_touches.find(id);
    if (phase == Phase::Began) {
        // The nested call erases the old entry, which leaves the iterator invalid until the
        // emplace below sets it again. Two begins for id 3 thus reach handlers as began,
        // cancelled, began.
        if (it != m_touches.end()) // a begin that was never ended: end the old one first
            deliver(Phase::Cancelled, id, it->second->getLocationInView());
        it = m_touches.emplace(id, std::make_unique<Touch>(id, view)).first;
    } else if (it == m_touches.end()) {
        return; // the touch began while input was held back
    } else {
        it->second->moveTo(view);
    }
    // The touch lives to the end of this event even when a handler starts another.
    std::unique_ptr<Touch> ending;
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Taken out of the map before any handler runs, so the id is already free if a callback
        // begins a new touch with it.
        ending = std::move(it->second);
        m_touches.erase(it);
    }
    Touch& touch = ending ? *ending : *m_touches.at(id);
    if (!offerToTargeted(phase, touch))
        offerToStandard(phase, touch);
}

void TouchDispatcher::handlePixels(Phase phase, int id, Vec2 pixels)
{
    handle(phase, id, Director::instance().convertPixelsToView(pixels));
}

void TouchDispatcher::cancelAll()
{
    // Each cancel erases from the map, so the ids are copied first. One that a callback has ended
    // meanwhile is ignored by deliver.
    std::vector<std::pair<int, Vec2>> open;
    for (const auto& [id, touch] : m_touches)
        open.emplace_back(id, touch->getLocationInView());
    for (auto [id, view] : open)
        deliver(Phase::Cancelled, id, view);
}

} // namespace engine
