/*
 * Keeps a layer's touch and back-key registrations in step with its two switches and with whether
 * it is running. The setters record the choice and act on the dispatchers at once only in a
 * running layer; otherwise `onEnter` registers from the recorded values. `onExit` withdraws both
 * registrations but leaves the switches alone, so a layer that enters again takes its input back.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer* Layer::create()
{
    return engine::create<Layer>();
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    fillWindow();
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher::instance().addStandardDelegate(this, m_touchPriority);
}

void Layer::unregisterWithTouchDispatcher()
{
    auto& dispatcher = TouchDispatcher::instance();
    // Both roles are withdrawn, since an override of `registerWithTouchDispatcher` may have chosen
    // the targeted one.
    dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    // Registering again replaces the handler and keeps the touches it holds.
    if (isRunning() && m_touchEnabled)
        registerWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        BackKeyDispatcher::instance().addDelegate(this);
    else
        BackKeyDispatcher::instance().removeDelegate(this);
}

void Layer::onEnter()
{
    // Numbered before the children enter, so that a child counts as later than its parent.
    m_entryOrder = BackKeyDispatcher::nextEntryOrder();
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        BackKeyDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    // Input is withdrawn before the children exit and before the layer stops counting as running.
    unregisterWithTouchDispatcher();
    BackKeyDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

} // namespace engine
