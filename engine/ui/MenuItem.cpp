#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    auto* item = engine::create<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init()
{
    return initWithCallback({});
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove this item, or the whole menu: keep both alive until it returns.
    RefPtr<Node> keep(this);
    Callback callback = m_callback;
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const
{
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

} // namespace engine
