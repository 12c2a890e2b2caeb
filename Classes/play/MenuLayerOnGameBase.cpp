/*
 * Builds and runs the bar of a play screen: a chance button, an exit button and a row of item
 * slots, in one menu on a background that slides in and out. Taps arrive through the callbacks
 * made in twoStateButton, are checked against touch state, subclass hooks and the live screen, and
 * are then handed to that screen. In the other direction, setItem, updateChanceNum and showDownBar
 * bring the bar up to date. One array holds the exit button at index 0 and the slots after it, a
 * shift that getItemButton takes care of.
 */
#include "Classes/play/MenuLayerOnGameBase.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/ChanceLayer.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/play/PlayTags.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {
constexpr const char* kFont = "godo-b.ttf";
constexpr int kGlowActionTag = 77;
constexpr int kRichGold = 2000;

/// Whether the screen shows its chance popup; the quit question and the popup share the screen's pause.
bool chanceOpen(engine::Layer* screen)
{
    // Only direct children are looked at, so the popup is found only when it was added to the
    // screen layer itself.
    for (const auto& child : screen->getChildren())
        if (dynamic_cast<ChanceLayer*>(child.get()))
            return true;
    return false;
}

Node* sizedLabel(const std::string& text, Node* image, Vec2 at, int tag = Node::kInvalidTag)
{
    LabelTTF* label = LabelTTF::create(text, kFont, 16);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    image->addChild(label, 1, tag);
    return label;
}
} // namespace

// addBackground must come first, because it makes m_menu, to which twoStateButton adds each
// button. The touch flag starts off, and the tap handlers check it.
bool MenuLayerOnGameBase::init()
{
    if (!Layer::init())
        return false;
    addBackground();
    addChanceButton();
    addExitButton();
    addItemSlots();
    setTouchEnabled(false);
    return true;
}

void MenuLayerOnGameBase::addBackground()
{
    m_background = Sprite::create("puzzle_ui_menu_bg.png");
    // An empty sprite takes the place of a missing picture, so the menu has a parent and
    // showDownBar can use m_background unchecked.
    if (!m_background)
        m_background = Sprite::create();
    m_background->setAnchorPoint({0, 0});
    m_background->setPosition({0, kHiddenY});
    addChild(m_background);
    m_menu = Menu::create();
    m_menu->setAnchorPoint({0, 0});
    m_menu->setPosition({0, 0});
    m_background->addChild(m_menu, 0, kMenuTag);
}

MenuItemSprite* MenuLayerOnGameBase::twoStateButton(const std::string& picture, float pressedScale,
                                                    void (MenuLayerOnGameBase::*fn)(Ref*))
{
    Sprite* normal = Sprite::create(picture);
    if (!normal)
        return nullptr;
    Sprite* pressed = Sprite::create(picture);
    const Size size = normal->getContentSize();
    pressed->setScale(pressedScale);
    // The offset is half the difference in size, which keeps the pressed picture centred on the
    // normal one. For a width of 100, scale 1.1 gives -5 and scale 0.5 gives 25.
    pressed->setPosition({size.width * (1 - pressedScale) / 2, size.height * (1 - pressedScale) / 2});
    // The callback holds the bar weakly: a tap after the bar is gone does nothing, and the button
    // does not keep its owner alive.
    WeakRef<Ref> weak(static_cast<Ref*>(this));
    auto* item = MenuItemSprite::create(normal, pressed, nullptr, [weak, fn](Ref* sender) {
        if (Ref* alive = weak.get())
            (static_cast<MenuLayerOnGameBase*>(alive)->*fn)(sender);
    });
    m_menu->addChild(item);
    return item;
}

void MenuLayerOnGameBase::addChanceButton()
{
    const std::string picture = KLocalizedString("puzzle_btn_chance.png");
    m_chanceButton = twoStateButton(picture, 1.1f, &MenuLayerOnGameBase::CallBackHint);
    if (!m_chanceButton)
        return;
    m_chanceButton->setPosition({38, 31});
    Node* image = m_chanceButton->getNormalImage();
    m_chanceGlow = Sprite::create(picture);
    m_chanceGlow->setAnchorPoint({0, 0});
    m_chanceGlow->setPosition({0, 0});
    // Starts unseen; updateChanceNum decides when the pulse begins.
    m_chanceGlow->setOpacity(0);
    m_chanceGlow->setBlendFunc(BlendFunc{1, 1});
    image->addChild(m_chanceGlow, 1);
    // The cast holds because sizedLabel always returns the LabelTTF it has just made.
    m_chanceLabel = static_cast<LabelTTF*>(sizedLabel("x5", image, {image->getContentSize().width / 2, 15}));
}

void MenuLayerOnGameBase::addExitButton()
{
    m_itemButtons[0] = twoStateButton(KLocalizedString("puzzle_btn_exit.png"), 1.1f, &MenuLayerOnGameBase::menuOption);
    if (m_itemButtons[0])
        m_itemButtons[0]->setPosition({283, 31});
}

void MenuLayerOnGameBase::addItemSlots()
{
    for (int k = 0; k < kSlots; ++k) {
        MenuItemSprite* slot = twoStateButton("citem1_on.png", 0.5f, &MenuLayerOnGameBase::CallUseItem);
        if (!slot)
            continue;
        slot->setAnchorPoint({0, 0});
        slot->setScale(0.85f);
        // Slots stand 37 apart: k = 0 is at x 85 and k = 2 at x 159.
        slot->setPosition({85.0f + 37.0f * static_cast<float>(k), 15});
        // A slot stays hidden until setItem gives it an item, together with the tag that
        // CallUseItem reads.
        slot->setVisible(false);
        // Both pictures get a count label, so the number is there in the pressed state too.
        for (Node* image : {slot->getNormalImage(), slot->getSelectedImage()})
            sizedLabel("1", image, {image->getContentSize().width - 8, 0}, kSlotCountTag);
        m_itemButtons[static_cast<std::size_t>(1 + k)] = slot;
    }
}

// Turns a slot number into its place in the array: slot 0 is at index 1. Out of range gives null,
// as does a slot whose button could not be made, so callers have to check.
MenuItemSprite* MenuLayerOnGameBase::getItemButton(int slot) const
{
    if (slot < 0 || slot >= kSlots)
        return nullptr;
    return m_itemButtons[static_cast<std::size_t>(1 + slot)];
}

void MenuLayerOnGameBase::onEnter()
{
    if (PlayScreenLink* screen = PlayScreenLink::live()) {
        // This is the touch flag of the screen's layer, not the bar's own, which the tap handlers
        // test.
        screen->screenLayer()->setTouchEnabled(true);
        enableForScreen();
    }
    Layer::onEnter();
}

void MenuLayerOnGameBase::onExit()
{
    // A question left behind would still be found by its tag and stop menuOption from asking again
    // if the bar were entered once more.
    removeChildByTag(kQuitQuestionTag, true);
    Layer::onExit();
}

// Chance and exit are also made visible, which undoes setHelpVisible(false). The slots keep their
// visibility, because an empty one has to stay hidden.
void MenuLayerOnGameBase::setButtonsEnabled(bool chance, bool exit, bool slots)
{
    if (m_chanceButton) {
        m_chanceButton->setVisible(true);
        m_chanceButton->setEnabled(chance);
    }
    if (m_itemButtons[0]) {
        m_itemButtons[0]->setVisible(true);
        m_itemButtons[0]->setEnabled(exit);
    }
    for (int k = 0; k < kSlots; ++k) {
        if (MenuItemSprite* slot = getItemButton(k))
            slot->setEnabled(slots);
    }
}

void MenuLayerOnGameBase::CallBackHint(Ref*)
{
    PlayScreenLink* screen = PlayScreenLink::live();
    // An item bought in the chance popup would share the free-use mark with the item whose banner is up.
    if (!isTouchEnabled() || !takesMenuTaps() || !screen || screen->isItemInUse())
        return;
    screen->chancePopup();
}

void MenuLayerOnGameBase::menuOption(Ref*)
{
    PlayScreenLink* screen = PlayScreenLink::live();
    if (!isTouchEnabled() || !takesMenuTaps() || !screen || screen->isBodyLocked())
        return;
    // One question at a time, and none over the chance popup: closing either would lift the pause
    // the other still needs.
    if (getChildByTag(kQuitQuestionTag) || chanceOpen(screen->screenLayer()))
        return;
    // The game stands still while the question is up; menuOptionResult lifts this pause when the
    // answer is not OK.
    screen->setPause(PLAY_PAUSE_POPUP, true);
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    LayerPopup* popup =
        LayerPopup::createOKCancel(KLocalizedString("txt_notice.png"), KLocalizedString("Do you really quit ?"));
    popup->setPopupHandler(this, &MenuLayerOnGameBase::menuOptionResult);
    addChild(popup, 0, kQuitQuestionTag);
}

void MenuLayerOnGameBase::menuOptionResult(LayerPopup* popup)
{
    // The screen is looked up again, as it may have gone since the question was asked.
    PlayScreenLink* screen = PlayScreenLink::live();
    if (!screen)
        return;
    if (popup->getPopupResult() != POPUP_RESULT_OK) {
        screen->setPause(PLAY_PAUSE_POPUP, false);
        return;
    }
    // No game is left to resume.
    g_Data._bExistSaveGame = 0;
    MyData_SaveGame();
    screen->leaveForMainMenu(returnLayerType());
}

void MenuLayerOnGameBase::CallUseItem(Ref* sender)
{
    // The hook runs ahead of the checks, so a subclass hears even of taps that are dropped below.
    onItemTap();
    PlayScreenLink* screen = PlayScreenLink::live();
    auto* button = dynamic_cast<Node*>(sender);
    if (!screen || !button || (itemTapNeedsTouches() && !isTouchEnabled()))
        return;
    // A second item has to wait until the one in use is finished.
    if (screen->isBodyLocked() || screen->isItemInUse())
        return;
    SoundManager::sharedSoundManager()->playWav(WAV_ITEM_USE);
    // Undoes the shift made in setItem: a tag of kSlotTagBase + 2 gives slot 2.
    screen->tryUseItem(button->getTag() - kSlotTagBase);
}

void MenuLayerOnGameBase::updateChanceNum()
{
    const int chances = g_Data.ChanceGetNum();
    const GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    // The glow invites a purchase, so it needs a chance left and the means to pay: 2000 gold or a
    // single gem. With 1999 gold and no gem it stays off.
    const bool canBuy = stat->getGoldCount() >= kRichGold || stat->getGemCount() > 0;
    pulseChanceGlow(chances > 0 && canBuy);
    if (m_chanceLabel)
        m_chanceLabel->setString(StringUtil::getFormatString("x%d", chances));
}

void MenuLayerOnGameBase::pulseChanceGlow(bool on)
{
    if (!m_chanceGlow)
        return;
    if (!on) {
        m_chanceGlow->setVisible(false);
        m_chanceGlow->stopAllActions();
        return;
    }
    m_chanceGlow->setVisible(true);
    // updateChanceNum may ask for a glow that is already running; starting again would stack a
    // second pulse on the first.
    if (m_chanceGlow->getNumberOfRunningActions() > 0)
        return;
    // One cycle takes 2 s: down to 0 in 0.5 s, then up to opacity 100 in 1.5 s.
    auto* pulse =
        Sequence::create(EaseOut::create(FadeTo::create(0.5f, 0), 2), EaseOut::create(FadeTo::create(1.5f, 100), 2));
    Action* forever = RepeatForever::create(pulse);
    forever->setTag(kGlowActionTag);
    m_chanceGlow->runAction(forever);
}

void MenuLayerOnGameBase::setHelpVisible(bool visible)
{
    if (m_chanceButton)
        m_chanceButton->setVisible(visible);
}

// Swaps the frame inside the existing sprites rather than the sprites themselves, so their count
// labels stay attached. When the new picture has no frame, the old one remains.
void MenuLayerOnGameBase::setSlotImage(MenuItemSprite* slot, const char* format, int imageId)
{
    const std::string frame = StringUtil::getFormatString(format, imageId);
    for (Node* image : {slot->getNormalImage(), slot->getSelectedImage()}) {
        auto* sprite = dynamic_cast<Sprite*>(image);
        Sprite* source = Sprite::create(frame);
        if (sprite && source && source->getSpriteFrame())
            sprite->setSpriteFrame(source->getSpriteFrame());
    }
}

// The count is left unused here, as setItem writes it into the labels itself.
void MenuLayerOnGameBase::showSlotCount(MenuItemSprite* slot, int imageId, int)
{
    setSlotImage(slot, "citem%d_on.png", imageId);
}

void MenuLayerOnGameBase::setItem(int slot, int item, int count)
{
    MenuItemSprite* button = getItemButton(slot);
    if (!button)
        return;
    // An item of -1 means an empty slot. It is only hidden and keeps its old tag and picture until
    // the next item comes.
    if (item == -1) {
        button->setVisible(false);
        return;
    }
    button->setVisible(true);
    button->setTag(kSlotTagBase + slot);
    showSlotCount(button, g_Data.GetItemImageID(item), count);
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        // The label is looked up by tag in each picture, and a picture without one is passed over.
        if (auto* label = dynamic_cast<LabelTTF*>(image ? image->getChildByTag(kSlotCountTag) : nullptr))
            label->setString(StringUtil::getFormatString("%d", count));
    }
}

void MenuLayerOnGameBase::showDownBar(bool show)
{
    updateChanceNum();
    // The slides below are relative moves, so an unfinished one must be stopped and the start
    // position set, or the bar would end in the wrong place.
    m_background->stopAllActions();
    if (show) {
        m_background->setPosition({0, kHiddenY});
        // After a 1 s wait the bar moves by -kHiddenY from kHiddenY, which ends exactly at 0.
        m_background->runAction(
            Sequence::create(DelayTime::create(1), EaseIn::create(MoveBy::create(1, {0, -kHiddenY}), 2)));
        return;
    }
    // Taps are refused from the moment hiding is asked for, not only once the bar is out of sight.
    // Showing the bar does not turn the flag back on.
    setTouchEnabled(false);
    m_background->setPosition({0, 0});
    m_background->runAction(
        Sequence::create(DelayTime::create(1), EaseIn::create(MoveBy::create(2, {0, kHiddenY}), 2)));
}
