/*
 * Gives layers their shared behaviour: sliding in and out, closing, holding back touches, and
 * making sprites, labels and buttons. addLayerToParent remembers the side a layer came from, and
 * closeLayer sends it back there before fireCloseHandler calls the handler and removes the layer.
 * The touch blocker is a menu from createScreenMask with one screen-sized item, which derived
 * layers can use for their own masks. The sprite, label and button helpers return null when their
 * main picture or label cannot be made, so callers check before use.
 */
#include "Classes/ui/MenuLayerBase.h"

#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

constexpr const char* kMaskPicture = "ui_bg.png";
constexpr const char* kBadgeFrame = "circle.png";

} // namespace

MenuLayerBase::MenuLayerBase() = default;
MenuLayerBase::~MenuLayerBase() = default;

bool MenuLayerBase::init()
{
    return Layer::init();
}

void MenuLayerBase::onEnter()
{
    Layer::onEnter();
    if (handleBackButton())
        setKeypadEnabled(true);
}

void MenuLayerBase::onBackKey()
{
    closeLayer();
}

// Offsets of one whole 320 by 568 screen, used both as the start of the slide in and as the end of
// the slide out: LAYER_ANIM_LEFT comes from x -320 and goes back there.
Vec2 MenuLayerBase::startPoint(LayerAnimType type)
{
    switch (type) {
    case LAYER_ANIM_TOP:
        return {0, 568};
    case LAYER_ANIM_BOTTOM:
        return {0, -568};
    case LAYER_ANIM_LEFT:
        return {-320, 0};
    case LAYER_ANIM_RIGHT:
        return {320, 0};
    case LAYER_ANIM_NONE:
        break;
    }
    return {0, 0};
}

void MenuLayerBase::addLayerToParent(Node* parent, LayerAnimType type)
{
    if (!parent)
        return;
    parent->addChild(this, 0);
    m_animType = type;
    if (type == LAYER_ANIM_NONE)
        return;
    setPosition(startPoint(type));
    // The parent's touches are blocked during the slide, and onLayerAnimEnded lifts the block. A
    // layer without a slide has already returned above, so it leaves nothing blocked.
    if (auto* base = dynamic_cast<MenuLayerBase*>(parent))
        base->blockInputEvent(true);
    runAction(Sequence::create(EaseIn::create(MoveTo::create(kSlideSeconds, {0, 0}), kSlideEaseRate),
                               CallFunc::create(this, &MenuLayerBase::onLayerAnimEnded)));
}

void MenuLayerBase::onLayerAnimEnded()
{
    if (auto* base = dynamic_cast<MenuLayerBase*>(getParent()))
        base->blockInputEvent(false);
}

void MenuLayerBase::blockInputEvent(bool block)
{
    // Calls are not counted: a repeated block adds no second mask, and one unblock undoes them
    // all. This test also ensures that m_inputBlocker is set when the removal below uses it.
    if (block == static_cast<bool>(m_inputBlocker))
        return;
    if (!block) {
        m_inputBlocker->removeFromParent();
        m_inputBlocker = nullptr;
        return;
    }
    Menu* blocker = createScreenMask(0);
    addChild(blocker, 0);
    m_inputBlocker.reset(blocker);
}

Menu* MenuLayerBase::createScreenMask(std::uint8_t opacity, MenuItem::Callback onTap)
{
    Sprite* mask = Sprite::create(kMaskPicture);
    if (!mask)
        mask = Sprite::create(); // draws nothing, but still covers the screen and keeps its touches
    mask->setTextureRect(Rect(0, 0, 320, 568));
    mask->setOpacity(opacity);
    auto* item = MenuItemSprite::create(mask, nullptr, nullptr, std::move(onTap));
    item->setAnchorPoint({0, 0});
    item->setPosition({0, 0});
    return createMenu(item);
}

// Relies on the shape createScreenMask builds: the first child is the item, and its normal image
// is the sprite. A change there must be matched here, or callers get null.
Sprite* MenuLayerBase::maskPicture(Menu* mask)
{
    if (!mask || mask->getChildren().empty())
        return nullptr;
    auto* item = dynamic_cast<MenuItemSprite*>(mask->getChildren().front().get());
    return item ? dynamic_cast<Sprite*>(item->getNormalImage()) : nullptr;
}

// Without a slide the close handler runs before this returns, and the layer may already be
// destroyed by then; with one, handler and removal wait until the slide has ended.
void MenuLayerBase::closeLayer()
{
    if (isWaiting())
        return;
    if (m_animType == LAYER_ANIM_NONE) {
        fireCloseHandler();
        return;
    }
    runAction(Sequence::create(EaseOut::create(MoveTo::create(kSlideSeconds, startPoint(m_animType)), kSlideEaseRate),
                               CallFunc::create(this, &MenuLayerBase::fireCloseHandler)));
}

void MenuLayerBase::fireCloseHandler()
{
    // The handler may drop the last other reference to this layer, so one is held here until the
    // removal is done.
    RefPtr<MenuLayerBase> keep(this);
    callCloseHandler();
    removeFromParent(true);
}

void MenuLayerBase::callCloseHandler()
{
    // Taken out of the member before the call, so a handler that closes the layer again is not
    // called twice, and a new one set meanwhile is kept.
    CloseHandler handler = std::exchange(m_closeHandler, nullptr);
    if (handler)
        handler(this);
}

// Passes null through, so callers can hand over the result of a failed create unchecked; a null
// parent means this layer.
Sprite* MenuLayerBase::place(Sprite* sprite, Vec2 anchor, Vec2 position, int zOrder, Node* parent, int tag)
{
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    (parent ? parent : this)->addChild(sprite, zOrder, tag);
    return sprite;
}

Sprite* MenuLayerBase::addSprite(const std::string& file, Vec2 anchor, Vec2 position, int zOrder, Node* parent, int tag)
{
    return place(Sprite::create(file), anchor, position, zOrder, parent, tag);
}

Sprite* MenuLayerBase::addSpriteFrame(const std::string& frameName, Vec2 anchor, Vec2 position, int zOrder,
                                      Node* parent, int tag)
{
    return place(Sprite::createWithSpriteFrameName(frameName), anchor, position, zOrder, parent, tag);
}

LabelTTF* MenuLayerBase::addLabelTTF(const std::string& text, float fontSize, Color3B color, Vec2 anchor, Vec2 position,
                                     int zOrder, Node* parent, int tag)
{
    LabelTTF* label = LabelTTF::create(text, kFontName, fontSize);
    if (!label)
        return nullptr;
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    (parent ? parent : this)->addChild(label, zOrder, tag);
    return label;
}

MenuItemSprite* MenuLayerBase::createMenuItemSprite(const std::string& file, MenuItem::Callback onTap, Vec2 anchor,
                                                    Vec2 position)
{
    Sprite* normal = Sprite::create(file);
    if (!normal)
        return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, nullptr, std::move(onTap));
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    return item;
}

Menu* MenuLayerBase::createMenu(MenuItem* item)
{
    // A null item gives an empty menu to fill later. With the menu's corner at the origin, item
    // positions count from the origin of the node that holds the menu.
    Menu* menu = item ? Menu::createWithItem(item) : Menu::create();
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    return menu;
}

// Inside the item both pictures sit with their lower left corner at its origin; a scale about that corner and
// the matching shift keep the pressed one centred over the normal one.
MenuItemSprite* MenuLayerBase::twoStateItem(Sprite* normal, Sprite* pressed, float pressedScale,
                                            MenuItem::Callback onTap)
{
    if (!normal)
        return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr, std::move(onTap));
    if (pressed) {
        const Size size = normal->getContentSize();
        // For pictures of equal size, 100 wide, a scale of 1.1 shifts by -5 and spans -5 to 105; a
        // scale of 0.5 shifts by 25 and spans 25 to 75.
        const float shift = (1 - pressedScale) / 2;
        pressed->setScale(pressedScale);
        pressed->setPosition({size.width * shift, size.height * shift});
    }
    return item;
}

MenuItemSprite* MenuLayerBase::CreateMenuItem3(const std::string& normalFrame, const std::string& pressedFrame,
                                               MenuItem::Callback onTap)
{
    return twoStateItem(Sprite::createWithSpriteFrameName(normalFrame), Sprite::createWithSpriteFrameName(pressedFrame),
                        1.1f, std::move(onTap));
}

MenuItemSprite* MenuLayerBase::CreateMenuItem9(const std::string& normalFrame, const std::string& pressedFrame,
                                               MenuItem::Callback onTap)
{
    return twoStateItem(Sprite::createWithSpriteFrameName(normalFrame), Sprite::createWithSpriteFrameName(pressedFrame),
                        0.5f, std::move(onTap));
}

MenuItemSprite* MenuLayerBase::CreateMenuItem6(const std::string& count, const std::string& normalFrame,
                                               const std::string& pressedFrame, MenuItem::Callback onTap)
{
    MenuItemSprite* item = CreateMenuItem9(normalFrame, pressedFrame, std::move(onTap));
    if (!item)
        return nullptr;
    // Both images get a badge, so the count does not vanish while the button is pressed;
    // addCountBadge skips a missing pressed image.
    addCountBadge(item->getNormalImage(), count);
    addCountBadge(item->getSelectedImage(), count);
    return item;
}

void MenuLayerBase::addCountBadge(Node* image, const std::string& count)
{
    if (!image)
        return;
    if (Sprite* disc = Sprite::createWithSpriteFrameName(kBadgeFrame)) {
        disc->setScale(0.8f);
        disc->setPosition({8, 34});
        image->addChild(disc);
    }
    if (LabelTTF* label = LabelTTF::create(count, kFontName, 14)) {
        label->setPosition({8, 35});
        // Only the label is tagged, so a lookup by kCountBadgeTag on the image yields the number
        // and not the disc.
        image->addChild(label, 0, kCountBadgeTag);
    }
}

MenuItemSprite* MenuLayerBase::CreateMenuItemFileName(const std::string& normalFile, const std::string& pressedFile,
                                                      MenuItem::Callback onTap)
{
    return twoStateItem(Sprite::create(normalFile), Sprite::create(pressedFile), 0.5f, std::move(onTap));
}

void MenuLayerBase::removeChildrenWithTag(int tag)
{
    // A copy, because removeChild changes the list being walked; its references also keep each
    // child alive through the loop.
    const std::vector<RefPtr<Node>> children = getChildren();
    for (const RefPtr<Node>& child : children) {
        if (child->getTag() == tag)
            removeChild(child.get(), true);
    }
}

void MenuLayerBase::soundActionPlay(Node*, void* soundId)
{
    // The pointer carries the sound number itself and is never dereferenced; callers pass the
    // integer cast to a pointer.
    SoundManager::sharedSoundManager()->playWav(static_cast<int>(reinterpret_cast<std::intptr_t>(soundId)));
}

void MenuLayerBase::menuLayerPositionZero()
{
    for (const auto* node : {&m_upNode, &m_downNode, &m_centreNode}) {
        if (Node* alive = node->get())
            alive->setPosition({0, 0});
    }
}
