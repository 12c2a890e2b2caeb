#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

/// A button of a menu. Anchored at its centre; the menu hits it through its own rotation and scale, over its
/// content size. Tapping it calls the callback with the item; an item with no callback still takes the touch (an
/// invisible full-screen item is how a popup keeps touches from what lies beneath).
class MenuItem : public Node
{
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});
    bool init() override;
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { m_callback = std::move(callback); }

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

    /// The finger is on it / has left it.
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    /// Fires the callback (when enabled).
    virtual void activate();

    /// Whether a point in world space falls on the item.
    bool containsWorldPoint(Vec2 world) const;

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace engine
