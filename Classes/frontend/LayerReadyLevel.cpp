/*
 * Builds the item screen and takes the player from the first pick to the running game. The picks
 * live in ReadyGameInfo and the instant item in g_Data, not in the layer, so picking or dropping
 * one changes that shared state and then calls reArrange, which redraws slots, pictures and totals
 * from it. Start runs through CallNewGameAct, a short timer and startGame, which checks the gold
 * again, spends the heart and pays in one saved change. The flags m_starting and m_done keep a
 * second press, or an answer that comes late, from starting twice.
 */
#include "Classes/frontend/LayerReadyLevel.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/ItemTable.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/ItemShopLink.h"
#include "Classes/play/HeartRefillOffer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/SoundManager.h"
#include "Classes/ui/StyledLabel.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// An item chosen at most one at a time. `image` is a base name that gets ".png" while on offer and
// "_off.png" while taken, so "shop_item_03" needs both pictures.
struct InstantItem
{
    const char* image;
    const char* textKey;
    // Added once to the total, however many picks the item multiplies.
    int gold;
};
// The index is what g_Data._nInstantItem holds, and reArrange derives the multiplier from it, so
// changing the order of the entries changes their effect and which of them the level limit hides.
constexpr InstantItem kInstants[LayerReadyLevel::kInstantItems] = {
    {"shop_item_03", "instantItemTxt_0", 50000},
    {"shop_item_08", "instantItemTxt_1", 150000},
};

constexpr const char* kTitlePopup = "txt_tessarion.png";
constexpr const char* kSocket = "item_icon_bg.png";
constexpr int kPopupZ = 100;
constexpr Color3B kBrown{99, 26, 0};
constexpr Color3B kPanelColour{59, 70, 29};
constexpr float kPanelFontSize = 10;
constexpr float kDescriptionWidth = 244;
// Buttons 0 to 4 lie in the first row, 5 to 9 in the second.
constexpr float kItemRowY[2] = {306, 257};
constexpr float kFirstItemX = 60;
constexpr float kItemSpacing = 50;
constexpr float kSlotX[LayerReadyLevel::kSlots] = {110.5f, 163.5f, 216.5f, 269.5f};
constexpr float kSlotY = 125;
constexpr Vec2 kMarkerPosition{50.5f, 124};
constexpr float kFirstInstantX = 135;
constexpr float kInstantY = 208;

// Looked up afresh on every call, so gold and gems shown here are the current ones and not a copy
// kept by the layer.
GameStat& stat()
{
    return *LoginInfo::sharedInstance()->getGameStat();
}

ReadyGameInfo& ready()
{
    return *ReadyGameInfo::sharedInstance();
}

/// The item offered by an item button, or null for a button outside the ten.
const stItemInfo* itemOfButton(int button)
{
    return findItemInfo(g_Data.GetBuyableItem(button));
}

// Takes a button from 0 to 9, because the row indexes kItemRowY. Button 7 is column 2 of row 1: x
// = 60 + 50 * 2 = 160, y = 257.
Vec2 itemButtonPosition(int button)
{
    return {kFirstItemX + kItemSpacing * (button % 5), kItemRowY[button / 5]};
}

/// The instant item chosen, or null for none.
const InstantItem* chosenInstant()
{
    // Any value outside the table counts as no choice, so the pointer handed out is either a real
    // entry or null.
    const int chosen = g_Data._nInstantItem;
    return chosen >= 0 && chosen < LayerReadyLevel::kInstantItems ? &kInstants[chosen] : nullptr;
}

bool instantChosen()
{
    return chosenInstant() != nullptr;
}

// The limit itself is excluded: level value 60 still offers the item, 61 does not.
bool instant1Offered()
{
    return ready().getOldLevelValue() < LayerReadyLevel::kLastLevelOfInstant1;
}

/// Shows another frame on both pictures of a button.
void setButtonFrame(MenuItemSprite* button, const std::string& frame)
{
    // Null stands for a button whose picture was missing when the screen was built, or one that is
    // gone by now; callers pass the weak pointers' content without testing it.
    if (!button)
        return;
    // The selected image shows while a finger is down, so changing only the normal one would bring
    // back the old picture during a press.
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (auto* sprite = dynamic_cast<Sprite*>(image))
            sprite->setSpriteFrame(frame);
    }
}

// Each of the two pictures carries its own count label as a child, found by tag. A picture without
// one is passed over.
void setBadge(MenuItemSprite* button, const std::string& count)
{
    if (!button)
        return;
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (auto* badge =
                dynamic_cast<LabelTTF*>(image ? image->getChildByTag(MenuLayerBase::kCountBadgeTag) : nullptr))
            badge->setString(count);
    }
}

} // namespace

const char* LayerReadyLevel::startEventOf(GameMode mode)
{
    switch (mode) {
    case GAMEMODE_EASY:
        return "start_game_easy";
    case GAMEMODE_NORMAL:
        return "start_game_normal";
    case GAMEMODE_HARD:
        return "start_game_hard";
    // Quest shares the final return with any value outside the enumeration. Leaving out a default
    // label lets the compiler warn when a new mode is not handled here.
    case GAMEMODE_QUEST:
        break;
    }
    return "start_game_quest";
}

LayerReadyLevel* LayerReadyLevel::create()
{
    return engine::create<LayerReadyLevel>();
}

// The old picks are cleared before anything is built. The labels are created empty and get their
// text from reArrange in onEnter.
bool LayerReadyLevel::init()
{
    if (!MenuLayerBase::init())
        return false;
    setTag(kTag);
    ready().clearChooseItems();
    addFrame();
    addStageInfo();
    addPurse();
    addItemPanel();
    addItemButtons();
    addInstantButtons();
    addSlots();
    return true;
}

void LayerReadyLevel::onEnter()
{
    menuLayerPositionZero();
    for (int k = 0; k < kInstantItems; ++k)
        setInstantButtonPicture(k, false);
    reArrange();
    MenuLayerBase::onEnter();
}

// Works from the shared state alone, which is why it can be static. With instant item 0 and picks
// of 3000 and 4500 gold it gives 50000 + 3000 + 4500 = 57500; a slot with no known item adds
// nothing.
int LayerReadyLevel::totalCost()
{
    const InstantItem* instant = chosenInstant();
    int total = instant ? instant->gold : 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (const stItemInfo* item = findItemInfo(ready().getChooseItemId(slot)))
            total += item->gold;
    }
    return total;
}

// Building ----------------------------------------------------------------------------------------------------------

/// The touch blocker over the menu below, the title bar, the body, and the back and start buttons.
void LayerReadyLevel::addFrame()
{
    // Added first, so that everything built later is drawn over it. It has no handler: a touch
    // that it takes has no effect.
    if (Sprite* blocker = Sprite::create("common_ui_bg.png")) {
        auto* item = MenuItemSprite::create(blocker);
        item->setAnchorPoint({0, 0});
        item->setPosition({0, 0});
        addChild(createMenu(item));
    }
    addSprite("common_title_bg.png", {0, 1}, {0.5f, 568});
    addSprite(KLocalizedString("txt_item.png"), {0.5f, 0.5f}, {160, 532});
    addSprite("item_body_bg.png", {0, 0}, {0.5f, 66});
    if (MenuItemSprite* back =
            createMenuItemSprite("common_back_button.png", &LayerReadyLevel::CallBackAct, {0, 1}, {3.5f, 632})) {
        // The button is created 64 units above its place, waits 0.3 seconds and then drops to y
        // 568 with an elastic swing.
        back->runAction(Sequence::create(DelayTime::create(0.3f),
                                         EaseElasticOut::create(MoveTo::create(1.0f, {3.5f, 568}), 0.25f)));
        addChild(createMenu(back));
    }
    addChild(createMenu(
        createMenuItemSprite("item_start_button.png", &LayerReadyLevel::CallNewGameAct, {0.5f, 0}, {160, 1.5f})));
}

/// "Stage IV starts with 27 spirit", in the markup of the styled label.
void LayerReadyLevel::addStageInfo()
{
    const std::string numeral = StringUtil::getRomaNum(ready().getStage() + 1);
    // Every translation of this format must take the numeral as a string first and the move points
    // as an integer second, as the arguments are passed in that order.
    const std::string markup = StringUtil::getFormatString(KLocalizedString("format_stage_desc").c_str(),
                                                           numeral.c_str(), ready().getLevelMovePoint(false));
    if (StyledLabel* description = StyledLabel::create(markup)) {
        description->centerAlign({160, 495});
        addChild(description);
    }
}

void LayerReadyLevel::addPurse()
{
    m_spiritIcon = addSpriteFrame("shop_spirit_7.png", {0.5f, 0.5f}, {49, 438});
    if (Sprite* icon = m_spiritIcon.get())
        icon->setScale(0.5f);
    m_goldLabel = addLabelTTF("", 20, kBrown, {0.5f, 0.5f}, {160, 437});
    m_gemLabel = addLabelTTF("", 20, {0, 102, 255}, {1, 0.5f}, {262.5f, 437});
    // Stays hidden while nothing costs anything; reArrange decides that from the total.
    m_totalLabel = addLabelTTF("", 13, {210, 30, 0}, {0, 0.5f}, {43, 358.5f});
}

void LayerReadyLevel::addItemPanel()
{
    m_costLabel = addLabelTTF("", 13, kBrown, {1, 0.5f}, {272, 358.5f});
    // The width is fixed and the height left open, so long texts wrap. Anchored at its top left
    // corner, the label grows downwards from y 420 as lines are added.
    LabelTTF* description =
        LabelTTF::create("", kFontName, kPanelFontSize, Size(kDescriptionWidth, 0), TextHAlignment::Left);
    description->setColor(kPanelColour);
    description->setAnchorPoint({0, 1});
    description->setPosition({38, 420});
    addChild(description);
    m_descriptionLabel = description;
    m_usesLabel = addLabelTTF("", kPanelFontSize, kPanelColour, {1, 1}, {278.5f, 420});
}

void LayerReadyLevel::addItemButtons()
{
    Menu* menu = createMenu(nullptr);
    for (int i = 0; i < kItemButtons; ++i) {
        const stItemInfo* item = itemOfButton(i);
        const Vec2 at = itemButtonPosition(i);
        // A button with no known item asks for picture number 0. If a button cannot be made, its
        // entry in the array stays null and the later redraws skip it.
        const std::string frame = StringUtil::getFormatString("citem%d_L.png", item ? item->image : 0);
        m_itemButtons[static_cast<size_t>(i)] =
            addSocketButton(menu, frame, at, kItemButtonTag + i, &LayerReadyLevel::CallUseItem);
    }
    // The menu joins the layer after the loop, by which time all the sockets are there, so the
    // buttons are drawn above them.
    addChild(menu);
    // Starts on button 0, in step with the initial value of m_selectedItem.
    m_selection = addSpriteFrame("item_select.png", {0.5f, 0.5f}, itemButtonPosition(0), 1);
}

void LayerReadyLevel::addInstantButtons()
{
    Menu* menu = createMenu(nullptr);
    for (int k = 0; k < kInstantItems; ++k) {
        const Vec2 at{kFirstInstantX + kItemSpacing * k, kInstantY};
        const std::string frame = std::string(kInstants[k].image) + ".png";
        m_instantButtons[static_cast<size_t>(k)] =
            addSocketButton(menu, frame, at, kInstantButtonTag + k, &LayerReadyLevel::CallUseInstantItem);
    }
    addChild(menu);
}

// The tag carries the index: all buttons of a group share one handler, which subtracts the group's
// base, so tag 207 means item button 7. The socket goes on the layer and stays even when the
// button cannot be created.
MenuItemSprite* LayerReadyLevel::addSocketButton(Menu* menu, const std::string& frame, Vec2 at, int tag,
                                                 void (LayerReadyLevel::*onTap)(Ref*))
{
    addSprite(kSocket, {0.5f, 0.5f}, at);
    MenuItemSprite* button = CreateMenuItem3(frame, frame, onTap);
    if (!button)
        return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    button->setTag(tag);
    menu->addChild(button);
    return button;
}

/// The four slots of the picks and the marker of the instant item, each hidden while empty.
void LayerReadyLevel::addSlots()
{
    Menu* menu = createMenu(nullptr);
    for (int j = 0; j < kSlots; ++j) {
        // The count "1" and the picture are only there to create the button with its badge;
        // showSlot replaces both before the slot is made use of.
        MenuItemSprite* slot = CreateMenuItem6("1", "citem1_on.png", "citem1_on.png", &LayerReadyLevel::CallUnUseItem);
        if (!slot)
            continue;
        slot->setAnchorPoint({0.5f, 0.5f});
        slot->setPosition({kSlotX[j], kSlotY});
        // CallUnUseItem gets the slot number back from this tag.
        slot->setTag(kSlotButtonTag + j);
        slot->setVisible(false);
        menu->addChild(slot);
        m_slotButtons[static_cast<size_t>(j)] = slot;
    }
    const std::string first = std::string(kInstants[0].image) + ".png";
    // One marker serves both instant items. It begins with the picture of the first, and
    // CallUseInstantItem changes it to the one chosen.
    if (MenuItemSprite* marker = CreateMenuItem3(first, first, &LayerReadyLevel::CallUnUseInstantItem)) {
        marker->setAnchorPoint({0.5f, 0.5f});
        marker->setPosition(kMarkerPosition);
        marker->setVisible(false);
        menu->addChild(marker);
        m_instantMarker = marker;
    }
    addChild(menu);
}

// Showing -----------------------------------------------------------------------------------------------------------

void LayerReadyLevel::reArrange()
{
    if (MenuItemSprite* marker = m_instantMarker.get())
        marker->setVisible(instantChosen());
    // Instant item 0 doubles the uses and item 1 triples them: a pick with 5 uses shows 10 or 15.
    const int usesFactor = g_Data._nInstantItem + 2;
    // All buttons go back to the picture on offer before showSlot marks the taken ones. Without
    // this pass a dropped item would stay marked, and after the slots it would wipe their marks.
    for (int i = 0; i < kItemButtons; ++i) {
        if (const stItemInfo* item = itemOfButton(i))
            setButtonFrame(m_itemButtons[static_cast<size_t>(i)].get(),
                           StringUtil::getFormatString("citem%d_L.png", item->image));
    }
    for (int slot = 0; slot < kSlots; ++slot)
        showSlot(slot, usesFactor);
    if (LabelTTF* gold = m_goldLabel.get())
        gold->setString(insertComma3Digit(stat().getGoldCount()) + " G");
    if (LabelTTF* gems = m_gemLabel.get())
        gems->setString(std::to_string(stat().getGemCount()));
    const int total = totalCost();
    if (LabelTTF* label = m_totalLabel.get()) {
        label->setVisible(total >= 1);
        // The width of six only pads short figures; a longer one such as "150,000" is printed
        // whole.
        label->setString(StringUtil::getFormatString("-%6s G", insertComma3Digit(total).c_str()));
    }
    showSelectedItem();
    if (MenuItemSprite* instant1 = m_instantButtons[1].get())
        instant1->setVisible(instant1Offered());
}

/// A filled slot shows its item with the uses it will give; the item's button on offer shows it taken.
void LayerReadyLevel::showSlot(int slot, int usesFactor)
{
    MenuItemSprite* button = m_slotButtons[static_cast<size_t>(slot)].get();
    // An empty slot has an id for which no item is found; it is hidden and leaves the buttons on
    // offer as they are.
    const int id = ready().getChooseItemId(slot);
    const stItemInfo* item = findItemInfo(id);
    if (button)
        button->setVisible(item != nullptr);
    if (!item)
        return;
    setButtonFrame(button, StringUtil::getFormatString("citem%d_on.png", item->image));
    setBadge(button, std::to_string(item->uses * usesFactor));
    // The slot knows only the item id, so the button that offers it is found by comparing ids.
    for (int i = 0; i < kItemButtons; ++i) {
        if (g_Data.GetBuyableItem(i) == id)
            setButtonFrame(m_itemButtons[static_cast<size_t>(i)].get(),
                           StringUtil::getFormatString("citem%d_off.png", item->image));
    }
}

// Writes the texts but leaves their visibility alone: after an instant item was shown, the cost
// label stays hidden until CallUseItem turns it on again.
void LayerReadyLevel::showSelectedItem()
{
    const stItemInfo* item = itemOfButton(m_selectedItem);
    if (!item)
        return;
    if (LabelTTF* cost = m_costLabel.get())
        cost->setString(StringUtil::getFormatString("cost %9s G", insertComma3Digit(item->gold).c_str()));
    // The text key uses the item id, while the pictures use the item's image number; the two need
    // not be equal.
    if (LabelTTF* description = m_descriptionLabel.get())
        description->setString(
            KLocalizedString(StringUtil::getFormatString("ItemString_%d", g_Data.GetBuyableItem(m_selectedItem))));
    if (LabelTTF* uses = m_usesLabel.get())
        uses->setString(StringUtil::getFormatString("(X%d)", item->uses));
    if (Sprite* selection = m_selection.get())
        selection->setPosition(itemButtonPosition(m_selectedItem));
}

// Borrows the panel of the play items. The cost is hidden because that label would still hold the
// price of the last selected play item. `instant` must be a valid index of kInstants.
void LayerReadyLevel::showInstantItem(int instant)
{
    if (LabelTTF* description = m_descriptionLabel.get())
        description->setString(KLocalizedString(kInstants[instant].textKey));
    if (LabelTTF* uses = m_usesLabel.get())
        uses->setString("instant item");
    if (LabelTTF* cost = m_costLabel.get())
        cost->setVisible(false);
    if (Sprite* selection = m_selection.get())
        selection->setPosition({kFirstInstantX + kItemSpacing * instant, kInstantY});
}

void LayerReadyLevel::setInstantButtonPicture(int instant, bool taken)
{
    const std::string image = kInstants[instant].image;
    setButtonFrame(m_instantButtons[static_cast<size_t>(instant)].get(), image + (taken ? "_off.png" : ".png"));
}

// Picking -----------------------------------------------------------------------------------------------------------

void LayerReadyLevel::CallUseItem(Ref* sender)
{
    auto* node = dynamic_cast<Node*>(sender);
    // A sender that is no node becomes button -1, which has no item, so the tap ends below.
    const int button = node ? node->getTag() - kItemButtonTag : -1;
    const stItemInfo* item = itemOfButton(button);
    if (!item)
        return;
    // Set before the test for a free slot, so that a tap which picks nothing still moves the frame
    // and the description to this item.
    m_selectedItem = button;
    for (const auto& label : {m_descriptionLabel, m_costLabel, m_usesLabel}) {
        if (LabelTTF* alive = label.get())
            alive->setVisible(true);
    }
    const int id = g_Data.GetBuyableItem(button);
    // An item already picked, or one with no slot left, is only described.
    if (ready().isChosenItem(id) || !ready().hasEmptySlot()) {
        showSelectedItem();
        return;
    }
    ready().addChooseItem(id);
    SoundManager::sharedSoundManager()->playWav(WAV_ITEM_BUY);
    reArrange();
}

void LayerReadyLevel::CallUnUseItem(Ref* sender)
{
    auto* node = dynamic_cast<Node*>(sender);
    SoundManager::sharedSoundManager()->playWav(WAV_ITEM_SELL);
    // The tag gives the slot, not the item: tag 302 empties slot 2.
    if (node)
        ready().removeChooseItem(node->getTag() - kSlotButtonTag);
    reArrange();
}

void LayerReadyLevel::CallUseInstantItem(Ref* sender)
{
    auto* node = dynamic_cast<Node*>(sender);
    const int instant = node ? node->getTag() - kInstantButtonTag : -1;
    if (instant < 0 || instant >= kInstantItems)
        return;
    // One instant item at a time: another one is only described while the first stays chosen.
    if (!instantChosen()) {
        SoundManager::sharedSoundManager()->playWav(WAV_ITEM_BUY);
        g_Data._nInstantItem = instant;
        setInstantButtonPicture(instant, true);
        // The marker may still show the other instant item from an earlier choice.
        setButtonFrame(m_instantMarker.get(), std::string(kInstants[instant].image) + ".png");
    }
    if (MenuItemSprite* marker = m_instantMarker.get())
        marker->setVisible(true);
    // Must come before showInstantItem: reArrange ends up describing the selected play item and
    // would overwrite the text of the instant one.
    reArrange();
    showInstantItem(instant);
}

void LayerReadyLevel::CallUnUseInstantItem(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_ITEM_SELL);
    dropInstantItem();
    reArrange();
}

void LayerReadyLevel::dropInstantItem()
{
    if (!instantChosen())
        return;
    // The picture is restored while the index is still there. Once the choice is cleared, the
    // value no longer points at an entry of kInstants.
    setInstantButtonPicture(g_Data._nInstantItem, false);
    g_Data._nInstantItem = KGlobalData::kNoInstantItem;
    if (MenuItemSprite* marker = m_instantMarker.get())
        marker->setVisible(false);
}

// Leaving -----------------------------------------------------------------------------------------------------------

/// Whichever way the player leaves, nothing picked here reaches the next stage that skips this screen, and a start
/// under way is called off.
void LayerReadyLevel::dropChoices()
{
    // Besides the timer, this stops a refill that is answered later, as startGame returns at once
    // when it finds the flag set.
    m_done = true;
    unschedule(&LayerReadyLevel::CallPlay);
    ready().clearChooseItems();
    g_Data._nInstantItem = KGlobalData::kNoInstantItem;
}

void LayerReadyLevel::CallBackAct(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // The choices are dropped while the layer is surely alive, before closeLayer takes it away.
    dropChoices();
    closeLayer();
}

void LayerReadyLevel::onBackKey()
{
    // While the layer waits, the key is ignored altogether and the picks stay as they are.
    if (isWaiting())
        return;
    dropChoices();
    MenuLayerBase::onBackKey();
}

// Starting ----------------------------------------------------------------------------------------------------------

void LayerReadyLevel::CallNewGameAct(Ref*)
{
    // The instant item multiplies picks; without one it is dropped, as a tap on its marker drops it (and is heard
    // so), and the player presses start again.
    if (instantChosen() && findItemInfo(ready().getChooseItemId(0)) == nullptr) {
        CallUnUseInstantItem(nullptr);
        return;
    }
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    if (m_starting || m_done)
        return;
    // Gold equal to the total is enough. A refusal comes before m_starting is set, so the button
    // works again after the popup.
    if (stat().getGoldCount() < totalCost()) {
        offerShopForGold();
        return;
    }
    m_starting = true;
    scheduleOnce(&LayerReadyLevel::CallPlay, kStartDelay);
}

void LayerReadyLevel::CallPlay(float)
{
    // The work is kept apart from the timer callback because the refill offer calls startGame
    // directly as well.
    startGame();
}

/// The heart is spent first and the picks are paid only once it is: a refused refill costs nothing, and the gold
/// goes once whatever way the heart came.
void LayerReadyLevel::startGame()
{
    // Cleared first, so that each way out below, for want of gold or of a heart, leaves the start
    // button usable.
    m_starting = false;
    if (m_done)
        return;
    const int total = totalCost();
    // Checked again because time has passed since the press: the delay, or a refill offer answered
    // in between, may have changed the gold.
    if (stat().getGoldCount() < total) {
        offerShopForGold();
        return;
    }
    // The heart and the picks go out with the new game's first save: a game killed before it has spent neither.
    bool paid = false;
    stat().changeForSavedGame([&] {
        paid = stat().decreaseHeart();
        // Reached only when a heart was taken. With 60000 gold and a total of 57500, 2500 remain.
        if (paid)
            stat().setGoldCount(stat().getGoldCount() - total);
    });
    if (!paid) {
        // The answers can arrive after the screen has gone, so the callbacks hold it weakly and do
        // nothing then. A successful refill runs startGame from the top, which works out the total
        // anew and takes the heart and the gold; the second callback leads to the shop.
        WeakRef<LayerReadyLevel> self(this);
        offerHeartRefill(*this, {[self] {
                                     if (LayerReadyLevel* alive = self.get())
                                         alive->startGame();
                                 },
                                 [self] {
                                     if (LayerReadyLevel* alive = self.get())
                                         openItemShop(*alive, [self](Node* shop) {
                                             if (LayerReadyLevel* still = self.get())
                                                 still->onItemShopClosed(shop);
                                         });
                                 },
                                 {}});
        return;
    }
    // Set before the scene changes, because the change takes a second of fading during which
    // another press must not pay again. The picks and the instant item are left in the shared
    // state here, unlike on the way back.
    m_done = true;
    const int level = ready().getOldLevelValue();
    Director::instance().replaceScene(PuzzleLayer::scene(PLAY_START_NEW, level, SUBLAYER_SELECT_MODE),
                                      kPlayFadeSeconds);
    countlySendCustom(startEventOf(ready().getGameMode()), level);
}

void LayerReadyLevel::offerShopForGold()
{
    LayerPopup* popup = LayerPopup::createOKCancel(kTitlePopup, KLocalizedString("alert_no_gold"));
    if (!popup)
        return;
    popup->setPopupHandler(this, &LayerReadyLevel::onNoGoldAnswer);
    addChild(popup, kPopupZ);
}

void LayerReadyLevel::onNoGoldAnswer(LayerPopup* popup)
{
    // With any other answer the player stays on the screen with the picks untouched and can drop
    // some of them.
    if (popup->getPopupResult() == POPUP_RESULT_OK)
        openItemShop(*this, [this, self = WeakRef<LayerReadyLevel>(this)](Node* shop) {
            // `this` may be used only after the weak pointer has shown that the layer still
            // exists; the shop can be closed later than the screen.
            if (self.get())
                onItemShopClosed(shop);
        });
}

void LayerReadyLevel::onItemShopClosed(Node*)
{
    // A purchase may have changed the gold and gems, so the figures are read again. The start is
    // not resumed: the player presses the button once more.
    reArrange();
}
