#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    return engine::create<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!normal || !initWithCallback(std::move(callback)))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (slot.get() == image)
        return;
    if (slot)
        removeChild(slot.get(), true);
    slot.reset(image);
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normal, image);
    if (image)
        setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image);
}

void MenuItemSprite::updateImages()
{
    Node* shown = m_normal.get();
    if (!isEnabled() && m_disabled)
        shown = m_disabled.get();
    else if (isEnabled() && isSelected() && m_selectedImage)
        shown = m_selectedImage.get();
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image)
            image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image)
            image->setOpacity(opacity);
    }
}

void MenuItemSprite::setColor(const Color3B& color)
{
    MenuItem::setColor(color);
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image)
            image->setColor(color);
    }
}

} // namespace engine
