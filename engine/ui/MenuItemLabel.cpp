#include "engine/ui/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback)
{
    return engine::create<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, Callback callback)
{
    if (!label || !initWithCallback(std::move(callback)))
        return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (m_label)
        removeChild(m_label.get(), true);
    m_label.reset(label);
    if (!label)
        return;
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    if (m_label)
        m_label->setColor(enabled ? getColor() : m_disabledColor);
}

void MenuItemLabel::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    if (m_label)
        m_label->setOpacity(opacity);
}

void MenuItemLabel::setColor(const Color3B& color)
{
    MenuItem::setColor(color);
    if (m_label && isEnabled())
        m_label->setColor(color);
}

} // namespace engine
