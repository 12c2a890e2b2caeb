#pragma once

#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

/// A full-window node that can take touches and the back key. It has the window's size and is placed by its
/// lower left corner, scaling about its centre.
///
/// Its touch switch governs its own handler only (never the menus among its children); setting it to what it is
/// changes nothing. The handler is registered while the layer is in the running scene: on entry, or at once when
/// the switch is turned on in a running layer; it leaves on exit. By default the layer gets plain touches (every
/// touch that no targeted handler swallowed); a layer that wants to claim touches overrides
/// `registerWithTouchDispatcher` and registers itself as a targeted handler.
///
/// With the back key on, the layer that entered the scene last among those that take it gets the key.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public BackKeyDelegate
{
public:
    static Layer* create();
    Layer() = default;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// The priority of the layer's own handler (lower goes first); a registered handler moves at once.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }

    void setKeypadEnabled(bool enabled);
    /// The back key reached this layer.
    void onBackKey() override {}
    std::uint64_t backKeyEntryOrder() const override { return m_entryOrder; }

    /// Registers the layer's touch handler (plain touches unless overridden).
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    bool onTouchBegan(Touch*) override { return false; }

    void onEnter() override;
    void onExit() override;

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    int m_touchPriority = 0;
    std::uint64_t m_entryOrder = 0;
};

} // namespace engine
