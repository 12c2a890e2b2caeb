#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Visibility.h"

namespace engine {

Menu* Menu::create()
{
    return engine::create<Menu>();
}

Menu* Menu::createWithItem(MenuItem* item)
{
    return createWithItems({item});
}

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items)
{
    Menu* menu = create();
    for (MenuItem* item : items) {
        if (item)
            menu->addChild(item);
    }
    return menu;
}

bool Menu::init()
{
    if (!Layer::init())
        return false;
    setPosition(0, 0);
    setTouchPriority(kDefaultPriority);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher()
{
    TouchDispatcher::instance().addTargetedDelegate(this, getTouchPriority(), true);
}

MenuItem* Menu::itemAt(Vec2 world) const
{
    // Topmost first: the children are walked against their drawing order.
    const auto& children = getChildren();
    MenuItem* best = nullptr;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled() || !item->containsWorldPoint(world))
            continue;
        if (!best || item->getLocalZOrder() > best->getLocalZOrder())
            best = item;
    }
    return best;
}

void Menu::select(MenuItem* item)
{
    if (m_selected.get() == item)
        return;
    if (m_selected)
        m_selected->unselected();
    m_selected.reset(item);
    if (item)
        item->selected();
}

bool Menu::onTouchBegan(Touch* touch)
{
    if (m_tracking || !m_enabled || !isShownWithAncestors(this))
        return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item)
        return false;
    m_tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    select(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch)
{
    select(itemAt(touch->getLocation()));
    m_tracking = false;
    RefPtr<MenuItem> item = m_selected;
    select(nullptr);
    if (item)
        item->activate();
}

void Menu::onTouchCancelled(Touch*)
{
    m_tracking = false;
    select(nullptr);
}

void Menu::onExit()
{
    onTouchCancelled(nullptr);
    Layer::onExit();
}

} // namespace engine
