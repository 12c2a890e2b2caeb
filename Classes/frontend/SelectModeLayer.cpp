/*
 * Builds the menu's rows once, in init, and keeps weak references to the labels and buttons whose
 * text or picture is set afterwards. Stage progress from MissionInfo passes through three small
 * predicates, which choose between a row's own picture and the lock and are asked again when the
 * row is tapped. A tap ends in EVENT_SELECT_MODE or in a popup; for quest play that popup can lead
 * on to paying gems or to the shop. Between onEnter and onExit a timer refreshes the quest row
 * alone.
 */
#include "Classes/frontend/SelectModeLayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/ParticleUtil.h"
#include "Classes/ui/SoundManager.h"
#include "engine/base/RefString.h"
#include "engine/label/LabelTTF.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kRowPicture = "bg_main_menu_item.png";
constexpr const char* kQuestRowPicture = "bg_main_quest_item.png";
constexpr const char* kTitlePopup = "txt_tessarion.png";
constexpr float kButtonScale = 0.7f;
constexpr float kButtonX = 95;
constexpr float kLabelX = 135;
constexpr float kEasyY = 300, kNormalY = 243, kHardY = 186, kQuestY = 120;
constexpr float kDifficultyFontSize = 18;
constexpr float kQuestFontSize = 15;
constexpr Color3B kQuestColour{0, 98, 102};
// Above the labels and storms, which sit at 1.
constexpr int kPopupZ = 100;

int cleared(GameMode mode)
{
    return MissionInfo::getMyLevel(mode);
}

// Progress in normal itself keeps the mode open whatever the easy count is: 10 easy and 0 normal
// is open, 9 and 0 is locked, 4 and 1 is open.
bool normalOpen()
{
    return cleared(GAMEMODE_EASY) >= SelectModeLayer::kNormalAfterEasy || cleared(GAMEMODE_NORMAL) > 0;
}

bool hardOpen()
{
    return cleared(GAMEMODE_NORMAL) >= SelectModeLayer::kHardAfterNormal || cleared(GAMEMODE_HARD) > 0;
}

// Covers progress only. Whether gems are still due is decided separately in onQuestModeClick, so a
// row can show its open picture before it has been paid for.
bool questUnlocked()
{
    return cleared(GAMEMODE_EASY) >= SelectModeLayer::kQuestAfterEasy || cleared(GAMEMODE_QUEST) > 0;
}

GameStat& stat()
{
    return *LoginInfo::sharedInstance()->getGameStat();
}

/// "Easy IV": the mode's name and the numeral of the stage offered next (none past XIII).
std::string progressText(const char* nameKey, GameMode mode)
{
    // The index counts from 0 and the numeral from 1, so index 3 gives the IV.
    const int next = MissionInfo::getNextLevelIndex(mode);
    return KLocalizedString(nameKey) + " " + StringUtil::getRomaNum(next + 1);
}

// Does nothing once the button is gone, and leaves the old picture in place when the new one
// cannot be created.
void swapPicture(MenuItemSprite* button, bool locked, const std::string& openPicture)
{
    if (!button)
        return;
    if (Sprite* picture = Sprite::create(locked ? SelectModeLayer::kLockFrame : openPicture))
        button->setNormalImage(picture);
}

} // namespace

SelectModeLayer* SelectModeLayer::create()
{
    auto* layer = engine::create<SelectModeLayer>();
    if (!layer)
        return nullptr;
    layer->setPosition({0, 0});
    layer->setAnchorPoint({0, 0});
    return layer;
}

bool SelectModeLayer::init()
{
    if (!MenuLayerBase::init())
        return false;
    addQuestRow();
    addClassicRows();
    // Runs once for each layer created, not each time the layer enters the scene.
    ReadyGameInfo::sharedInstance()->clearChooseItems();
    return true;
}

void SelectModeLayer::onEnter()
{
    MenuLayerBase::onEnter();
    // Paired with the unschedule in onExit, so the refresh runs only while the layer is on stage
    // and starts again on re-entry.
    schedule(&SelectModeLayer::updateInfo, kRefreshSeconds);
}

void SelectModeLayer::onExit()
{
    unschedule(&SelectModeLayer::updateInfo);
    MenuLayerBase::onExit();
}

// The button belongs to no menu yet: the caller has to add it, and gets null when it could not be
// created.
MenuItemSprite* SelectModeLayer::addModeButton(const std::string& file, Vec2 position,
                                               void (SelectModeLayer::*onTap)(Ref*))
{
    MenuItemSprite* button = createMenuItemSprite(file, onTap, {0.5f, 0.5f}, position);
    if (button)
        button->setScale(kButtonScale);
    return button;
}

// Starts empty; updateClassicModeInfo fills in the text. The left-middle anchor lets longer text
// grow to the right while it stays centred on its row.
LabelTTF* SelectModeLayer::addProgressLabel(Vec2 position, Color3B colour)
{
    LabelTTF* label = addLabelTTF("", kDifficultyFontSize, colour, {0, 0.5f}, position, 1);
    if (label)
        label->enableShadow({1, -1}, 255);
    return label;
}

// `kind` must be a ParticleUtil::StormType value. Storms are decided while the rows are built, so
// a mode that opens later gets none until the layer is created anew.
void SelectModeLayer::addStorm(Vec2 position, int kind)
{
    if (ParticleSystem* storm =
            ParticleUtil::createStormParticle(static_cast<ParticleUtil::StormType>(kind), kButtonScale)) {
        storm->setPosition(position);
        addChild(storm, 1);
    }
}

void SelectModeLayer::addQuestRow()
{
    auto* menu = Menu::create();
    // The wide row picture and the round of the button share one handler, so a tap on either
    // counts.
    if (MenuItemSprite* row =
            createMenuItemSprite(kQuestRowPicture, &SelectModeLayer::onQuestModeClick, {0.5f, 0.5f}, {160, kQuestY}))
        menu->addChild(row);
    MenuItemSprite* button =
        addModeButton("main_quest_mode_button.png", {kButtonX, kQuestY}, &SelectModeLayer::onQuestModeClick);
    if (button)
        menu->addChild(button);
    m_questButton.reset(button);
    menu->setPosition({0, 0});
    menu->setAnchorPoint({0, 0});
    addChild(menu);
    addLabelTTF("Tessarion", kQuestFontSize, kQuestColour, {0, 0}, {kLabelX, kQuestY}, 1);
    // Anchored by its top at the point where the name above is anchored by its bottom, so the two
    // lines stack around y = 120.
    m_questLabel.reset(addLabelTTF("", kQuestFontSize, kQuestColour, {0, 1}, {kLabelX, kQuestY}, 1));
    if (questUnlocked())
        addStorm({kButtonX, kQuestY}, ParticleUtil::STORM_TYPE_0);
    // Has to follow the two resets above: with empty references it would set neither text nor
    // picture.
    updateQuestModeInfo();
}

void SelectModeLayer::addClassicRows()
{
    for (float y : {kEasyY, kNormalY, kHardY})
        addSprite(kRowPicture, {0.5f, 0.5f}, {160, y});
    auto* menu = Menu::create();
    // Adds the row first and the button after it, so that the button lies on top, and returns the
    // button for callers that must swap its picture later.
    const auto addRow = [&](float y, void (SelectModeLayer::*onTap)(Ref*), const std::string& picture) {
        if (MenuItemSprite* row = createMenuItemSprite(kRowPicture, onTap, {0.5f, 0.5f}, {160, y}))
            menu->addChild(row);
        MenuItemSprite* button = addModeButton(picture, {kButtonX, y}, onTap);
        if (button)
            menu->addChild(button);
        return button;
    };
    // The result is dropped because easy is never locked and its picture never changes.
    addRow(kEasyY, &SelectModeLayer::onEasyModeClick, "main_easy_mode_button.png");
    m_normalButton.reset(addRow(kNormalY, &SelectModeLayer::onNormalModeClick, "main_normal_mode_button.png"));
    m_hardButton.reset(addRow(kHardY, &SelectModeLayer::onHardModeClick, "main_hard_mode_button.png"));
    menu->setPosition({0, 0});
    menu->setAnchorPoint({0, 0});
    addChild(menu);
    m_easyLabel.reset(addProgressLabel({kLabelX, kEasyY}, {255, 186, 0}));
    m_normalLabel.reset(addProgressLabel({kLabelX, kNormalY}, {140, 249, 48}));
    m_hardLabel.reset(addProgressLabel({kLabelX, kHardY}, {255, 0, 0}));
    addStorm({kButtonX, kEasyY}, ParticleUtil::STORM_TYPE_0);
    if (normalOpen())
        addStorm({kButtonX, kNormalY}, ParticleUtil::STORM_TYPE_1);
    if (hardOpen())
        addStorm({kButtonX, kHardY}, ParticleUtil::STORM_TYPE_1);
    updateClassicModeInfo();
}

// Called only at the end of addClassicRows, so the three classic rows keep the progress they were
// built with.
void SelectModeLayer::updateClassicModeInfo()
{
    if (LabelTTF* label = m_easyLabel.get())
        label->setString(progressText("Easy", GAMEMODE_EASY));
    if (LabelTTF* label = m_normalLabel.get())
        label->setString(progressText("Normal", GAMEMODE_NORMAL));
    if (LabelTTF* label = m_hardLabel.get())
        label->setString(progressText("Hard", GAMEMODE_HARD));
    swapPicture(m_normalButton.get(), !normalOpen(), "main_normal_mode_button.png");
    swapPicture(m_hardButton.get(), !hardOpen(), "main_hard_mode_button.png");
}

void SelectModeLayer::updateQuestModeInfo()
{
    char text[32];
    // The longest result, "Quest " and an 11-character negative number, takes 18 bytes with its
    // terminator and fits the buffer.
    std::snprintf(text, sizeof text, "Quest %d", cleared(GAMEMODE_QUEST));
    if (LabelTTF* label = m_questLabel.get())
        label->setString(text);
    swapPicture(m_questButton.get(), !questUnlocked(), "main_quest_mode_button.png");
}

void SelectModeLayer::updateInfo(float)
{
    updateQuestModeInfo();
}

// Takes the key of a localised text, not the text itself.
void SelectModeLayer::showConstraint(const std::string& key)
{
    addChild(LayerPopup::createOK(kTitlePopup, KLocalizedString(key)), kPopupZ);
}

// Easy, normal and hard pass true and drop the saved-game flag once the dispatch has returned;
// quest passes false and leaves the flag alone.
void SelectModeLayer::chooseMode(const char* name, bool clearsSavedGame)
{
    EventDispatcher::sharedInstance()->dispatchEvent(EVENT_SELECT_MODE, RefString::create(name));
    if (clearsSavedGame)
        g_Data._bExistSaveGame = 0;
}

void SelectModeLayer::onEasyModeClick(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    chooseMode("easy", true);
}

void SelectModeLayer::onNormalModeClick(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // Asked afresh at the tap, so the answer does not depend on which picture the button shows.
    if (normalOpen())
        chooseMode("normal", true);
    else
        showConstraint("alert_normal_constraint");
}

void SelectModeLayer::onHardModeClick(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    if (hardOpen())
        chooseMode("hard", true);
    else
        showConstraint("alert_hard_constraint");
}

// Passes three gates in order: too little progress shows the constraint, any quest progress or an
// earlier opening enters at once, and otherwise the player is offered the opening for gems. With 3
// easy stages and quest at 0 and unopened, the offer appears.
void SelectModeLayer::onQuestModeClick(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    if (!questUnlocked()) {
        showConstraint("alert_quest_constraint");
        return;
    }
    if (cleared(GAMEMODE_QUEST) > 0 || stat().getQuestOpened()) {
        chooseMode("quest", false);
        return;
    }
    LayerPopup* popup = LayerPopup::createOKCancel(kTitlePopup, KLocalizedString("alert_open_quest"));
    popup->setPopupHandler(this, &SelectModeLayer::handleOpenQuest);
    addChild(popup, kPopupZ);
}

// Opening does not enter the mode; the player taps the row again for that. Any result but OK
// changes nothing.
void SelectModeLayer::handleOpenQuest(LayerPopup* popup)
{
    if (popup->getPopupResult() != POPUP_RESULT_OK)
        return;
    // Counted when OK is pressed, not when the offer appeared: 10 gems are enough, 9 lead to the
    // shop question.
    if (stat().getGemCount() < kQuestOpenGems) {
        LayerPopup* noGem = LayerPopup::createOKCancel(kTitlePopup, KLocalizedString("alert_no_gem"));
        noGem->setPopupHandler(this, &SelectModeLayer::handleNoGem);
        addChild(noGem, kPopupZ);
        return;
    }
    stat().openQuestFor(kQuestOpenGems);
    updateQuestModeInfo();
}

// Only leads to the shop. The quest stays unopened, so the player has to tap its row again after
// getting gems.
void SelectModeLayer::handleNoGem(LayerPopup* popup)
{
    if (popup->getPopupResult() == POPUP_RESULT_OK)
        EventDispatcher::sharedInstance()->dispatchEvent(EVENT_SHOP);
}
