#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

#include <initializer_list>

namespace engine {

/// A layer of buttons. It has the window's size and starts at (0, 0). It claims a touch only when the touch falls
/// on one of its items that is visible and enabled, with the menu and all of its ancestors visible (an item of
/// opacity 0, or with no callback, counts); it then swallows the touch, shows the item pressed while the finger is
/// on it, and fires the item when the finger lifts inside it. Menus go at priority -128 unless told otherwise.
class Menu : public Layer
{
public:
    static constexpr int kDefaultPriority = -128;

    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);
    bool init() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    /// The item under a point in world space, or null.
    MenuItem* itemAt(Vec2 world) const;

private:
    void select(MenuItem* item);

    bool m_enabled = true;
    RefPtr<MenuItem> m_selected;
    bool m_tracking = false;
};

} // namespace engine
