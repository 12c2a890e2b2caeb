/*
 * Runs the main menu as one scene with two views: the mode selection, and a list that slides in
 * from the right while the status bar and the bottom buttons move into place. Choices arrive as
 * events on the bus; selectMode turns a name into a view and changeMode starts the slide. During a
 * slide m_sliding refuses another change until a callback at the end of the move clears it.
 * m_menuReady separately shuts out the back key while something else has the screen. A timer keeps
 * the player's figures and the hearts current.
 */
#include "Classes/frontend/MainMenuLayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/SelectModeLayer.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/Platform.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefString.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

// The resting place of both bars is {0, 0}; these are shifts from it, 118 up for the status bar
// and 60 down for the buttons.
constexpr Vec2 kHiddenStatusBar{0, 118};
constexpr Vec2 kHiddenButtons{0, -60};
// One screen width of 320 to the left for the mode selection and to the right for a list, so the
// two views pass in the same direction.
constexpr Vec2 kModeSelectionAway{-320, 0};
constexpr Vec2 kListAway{320, 0};
constexpr float kEaseRate = 1.0f;
constexpr float kStatusY = 548;
constexpr int kPopupZ = 100;
// The list lies over the bars: the popups and the shop that a list opens on itself must cover them, as the bars
// meet the list's board at its edges and never overlap it.
constexpr int kBarsZ = 2;
constexpr int kListZ = 3;
// Two groups of three bottles, 15.5 apart within a group, with a gap in the middle. The index is
// the heart the bottle stands for.
constexpr std::array<float, 6> kBottleX{89, 104.5f, 120, 200, 215.5f, 231};
constexpr const char* kNeedTutorialKey = "need_tutorial";

GameStat& stat()
{
    return *LoginInfo::sharedInstance()->getGameStat();
}

/// A list on its way out takes no more touches: not its buttons, not its map, and not a touch that began on them
/// before it left, whose end would choose a stage of a list the menu no longer shows.
void stopTouches(Node& root)
{
    // A node that is no layer has nothing to switch off, but its children are still visited, so a
    // menu nested at any depth is reached.
    if (auto* layer = dynamic_cast<Layer*>(&root))
        layer->setTouchEnabled(false);
    for (const auto& child : root.getChildren())
        stopTouches(*child);
}

// One cycle lasts two seconds, from full opacity down to about half and back. It never ends by
// itself: whoever needs another opacity must stop it first.
FiniteTimeAction* glowForever()
{
    return RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 128), FadeTo::create(1.0f, 255)));
}

ActionInterval* easedMove(Vec2 to, bool easeIn)
{
    // The casts give both branches of the conditional one type; the two ease classes are unrelated
    // pointers to the compiler.
    ActionInterval* move = MoveTo::create(MainMenuLayer::kSlideSeconds, to);
    return easeIn ? static_cast<ActionInterval*>(EaseIn::create(move, kEaseRate))
                  : static_cast<ActionInterval*>(EaseOut::create(move, kEaseRate));
}

} // namespace

// The scene is returned even when the layer could not be created, and is then empty.
Scene* MainMenuLayer::scene(SubLayerType type)
{
    Scene* scene = Scene::create();
    if (MainMenuLayer* layer = create(type))
        scene->addChild(layer);
    return scene;
}

MainMenuLayer* MainMenuLayer::create(SubLayerType type)
{
    auto* layer = engine::create<MainMenuLayer>(type);
    if (layer)
        layer->setTag(TAG_MAIN_MENU);
    return layer;
}

// The parts are built first, with the bars out of sight, and setUpOpeningView comes after them
// because it moves what they created. The day check runs once, the status update again and again.
bool MainMenuLayer::init(SubLayerType type)
{
    if (!MenuLayerBase::init())
        return false;
    m_menuReady = true;
    m_sliding = false;
    m_type = type;
    addBackground();
    addStatusBar();
    addBottomButtons();
    setUpOpeningView();
    schedule(&MainMenuLayer::updateStatus, kStatusSeconds);
    scheduleOnce(&MainMenuLayer::checkDayChange, kStatusSeconds);
    return true;
}

void MainMenuLayer::onEnter()
{
    // The four registrations are matched one for one in onExit, so the bus calls this menu only
    // while it is on show. A new event needs a line in both methods.
    MenuLayerBase::onEnter();
    auto* bus = EventDispatcher::sharedInstance();
    bus->registerObserver(EVENT_SELECT_MODE, this, &MainMenuLayer::selectMode);
    bus->registerObserver(EVENT_SELECT_ITEM, this, &MainMenuLayer::onSelectItem);
    bus->registerObserver(EVENT_HELP, this, &MainMenuLayer::onHelpEvent);
    bus->registerObserver(EVENT_SHOP, this, &MainMenuLayer::onShopEvent);
}

void MainMenuLayer::onExit()
{
    auto* bus = EventDispatcher::sharedInstance();
    bus->unregisterObserver(EVENT_SELECT_MODE, this, &MainMenuLayer::selectMode);
    bus->unregisterObserver(EVENT_SELECT_ITEM, this, &MainMenuLayer::onSelectItem);
    bus->unregisterObserver(EVENT_HELP, this, &MainMenuLayer::onHelpEvent);
    bus->unregisterObserver(EVENT_SHOP, this, &MainMenuLayer::onShopEvent);
    MenuLayerBase::onExit();
}

// Building ---------------------------------------------------------------------------------------------------------

void MainMenuLayer::addBackground()
{
    addSprite("title_bg.png", {0, 0}, {0, 0});
    m_glow.reset(addSprite("main_force.png", {0.5f, 0.5f}, {162, 425}));
    startGlow();
    SelectModeLayer* selectMode = SelectModeLayer::create();
    if (selectMode)
        addChild(selectMode);
    m_selectMode.reset(selectMode);
}

void MainMenuLayer::addStatusBar()
{
    // A layer of its own holds everything in the bar, so that a single move slides the labels,
    // icons and bottles together.
    auto* bar = engine::create<MenuLayerBase>();
    addChild(bar, kBarsZ);
    m_statusBar.reset(bar);
    bar->addSprite("main_status_bg.png", {0.5f, 1}, {160, 568}, 0, bar);
    bar->addSprite("main_icon_gold.png", {0, 0}, {26, 507.5f}, 0, bar);
    MenuItemSprite* plus =
        createMenuItemSprite("main_icon_plus.png", &MainMenuLayer::onShopClick, {0, 0}, {268.5f, 506});
    bar->addChild(createMenu(plus));
    // Created at x 0, as updateStatusLabels works out the place from the width of the texts.
    m_levelLabel.reset(addLabelTTF("", 15, {255, 204, 0}, {0, 0.5f}, {0, kStatusY}, 1, bar));
    m_nicknameLabel.reset(addLabelTTF("", 15, Color3B::WHITE, {0, 0.5f}, {0, kStatusY}, 1, bar));
    m_goldLabel.reset(addLabelTTF("", 14, Color3B::WHITE, {0.5f, 0.5f}, {89, 518.5f}, 1, bar));
    m_gemLabel.reset(addLabelTTF("", 15, Color3B::WHITE, {0.5f, 0.5f}, {236, 518.5f}, 1, bar));
    m_timerLabel.reset(addLabelTTF("-", 13, Color3B::WHITE, {0.5f, 0.5f}, {160, 498}, 1, bar));
    for (std::size_t i = 0; i < m_bottles.size(); ++i)
        m_bottles[i].reset(bar->addSprite("main_spirit_bottle.png", {0.5f, 0.5f}, {kBottleX[i], 474}, 0, bar));
    // Fills the labels and the bottles at once, so the bar does not slide in empty while the timer
    // has yet to fire.
    updateStatus();
    bar->setPosition(kHiddenStatusBar);
}

void MainMenuLayer::addBottomButtons()
{
    struct Button
    {
        const char* picture;
        float x;
        void (MainMenuLayer::*onTap)(Ref*);
    };
    static constexpr Button kButtons[] = {
        {"main_btn_shop.png", 4.5f, &MainMenuLayer::onShopClick},
        {"main_btn_ranking.png", 66.5f, &MainMenuLayer::onRankingClick},
        {"main_btn_achievement.png", 129, &MainMenuLayer::onAchievementClick},
        {"main_btn_help.png", 191, &MainMenuLayer::onHelpClick},
        {"main_btn_setting.png", 254.5f, &MainMenuLayer::onSettingClick},
    };
    auto* menu = Menu::create();
    for (const Button& button : kButtons) {
        // A button whose picture is missing is left out; the others keep their places, since each
        // has its own x.
        if (MenuItemSprite* item = createMenuItemSprite(button.picture, button.onTap, {0, 0}, {button.x, 1.5f}))
            menu->addChild(item);
    }
    menu->setAnchorPoint({0, 0});
    // The item positions are relative to the menu, so moving the menu alone hides or shows the
    // whole row.
    menu->setPosition(kHiddenButtons);
    addChild(menu, kBarsZ);
    m_buttons.reset(menu);
}

void MainMenuLayer::setUpOpeningView()
{
    // The mode selection needs nothing more: it stands at its place and the bars start hidden.
    if (m_type == SUBLAYER_SELECT_MODE)
        return;
    // For a menu that opens on a list, the end state of slideToList is set directly, without
    // movement and without touching m_sliding.
    addListLayer(createList(m_type));
    if (SelectModeLayer* selectMode = m_selectMode.get()) {
        selectMode->setPosition(kModeSelectionAway);
        selectMode->setVisible(false);
    }
    m_statusBar.get()->setPosition({0, 0});
    m_buttons.get()->setPosition({0, 0});
    if (Sprite* glow = m_glow.get()) {
        // A running pulse would raise the opacity again after it is set to zero.
        glow->stopAllActions();
        glow->setOpacity(0);
    }
}

void MainMenuLayer::addListLayer(MenuLayerBase* list)
{
    if (!list)
        return;
    addChild(list, kListZ);
    m_list.reset(list);
}

// The status bar -----------------------------------------------------------------------------------------------------

void MainMenuLayer::updateStatus(float)
{
    updateStatusLabels();
    updateHearts();
}

void MainMenuLayer::updateStatusLabels()
{
    LabelTTF* level = m_levelLabel.get();
    LabelTTF* nickname = m_nicknameLabel.get();
    if (!level || !nickname)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", stat().getLevel());
    level->setString(text);
    // The nickname is the player's own text: set as it stands, never formatted.
    nickname->setString(" : " + stat().getNickname());
    const float w1 = level->getContentSize().width;
    const float w2 = nickname->getContentSize().width;
    // Centres the two labels as one line on a width of 320. With widths of 60 and 100, x is 80 and
    // the nickname starts at 140, where the level ends.
    const float x = (320 - (w1 + w2)) / 2;
    level->setPosition({x, kStatusY});
    nickname->setPosition({x + w1, kStatusY});
    m_goldLabel.get()->setString(StringUtil::getCommaNumber(stat().getGoldCount(), ','));
    m_gemLabel.get()->setString(StringUtil::getCommaNumber(stat().getGemCount(), ','));
}

void MainMenuLayer::updateHearts()
{
    const int seconds = stat().checkChargeTime();
    if (LabelTTF* timer = m_timerLabel.get()) {
        // -1 clears the timer text. Other negative values are shown as 00:00, and 754 seconds as
        // 12:34.
        if (seconds == -1) {
            timer->setString("");
        } else {
            const int s = seconds < 0 ? 0 : seconds;
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
            timer->setString(text);
        }
    }
    const int hearts = stat().getRemainHeart();
    for (std::size_t i = 0; i < m_bottles.size(); ++i) {
        // With 3 hearts bottles 0 to 2 show; with 0 none does, and more than six hearts simply
        // show all six.
        if (Sprite* bottle = m_bottles[i].get())
            bottle->setVisible(hearts > static_cast<int>(i));
    }
}

void MainMenuLayer::startGlow()
{
    if (Sprite* glow = m_glow.get()) {
        // Stops the old pulse or fade, so that no two actions work on the opacity at once.
        glow->stopAllActions();
        glow->runAction(glowForever());
    }
}

// Slides -------------------------------------------------------------------------------------------------------------

void MainMenuLayer::changeMode(SubLayerType type)
{
    // Asking for the current view, or for any view during a slide, is dropped and not kept for
    // later.
    if (type == m_type || m_sliding)
        return;
    m_sliding = true;
    // Changed as the slide begins, so m_type names the view being moved to, not the one still
    // partly visible.
    m_type = type;
    if (type == SUBLAYER_SELECT_MODE)
        slideToModeSelection();
    else
        slideToList(type);
}

void MainMenuLayer::slideToModeSelection()
{
    if (SelectModeLayer* selectMode = m_selectMode.get()) {
        // It was hidden at the end of the last slide, or never shown when the menu opened on a
        // list, so it is placed and made visible before it moves.
        selectMode->setPosition(kModeSelectionAway);
        selectMode->setVisible(true);
        selectMode->runAction(easedMove({0, 0}, false));
    }
    if (MenuLayerBase* list = m_list.get()) {
        stopTouches(*list);
        list->runAction(
            Sequence::create(easedMove(kListAway, true), CallFuncN::create(this, &MainMenuLayer::onSubLayerMoved)));
    } else {
        // With no list there is no callback at the end of a move to release the menu, so it is
        // released here.
        m_sliding = false;
    }
    m_statusBar.get()->runAction(easedMove(kHiddenStatusBar, false));
    m_buttons.get()->runAction(easedMove(kHiddenButtons, false));
    startGlow();
}

void MainMenuLayer::slideToList(SubLayerType type)
{
    if (SelectModeLayer* selectMode = m_selectMode.get())
        selectMode->runAction(Sequence::create(easedMove(kModeSelectionAway, true),
                                               CallFuncN::create(this, &MainMenuLayer::onSelectModeLayerMoved)));
    if (MenuLayerBase* list = createList(type)) {
        // Placed off screen before it is added, so the list is not drawn at its final place before
        // the slide.
        list->setPosition(kListAway);
        addListLayer(list);
        list->runAction(easedMove({0, 0}, false));
    }
    m_statusBar.get()->runAction(easedMove({0, 0}, true));
    m_buttons.get()->runAction(easedMove({0, 0}, true));
    if (Sprite* glow = m_glow.get()) {
        // The endless pulse must stop first, or it would work against the fade.
        glow->stopAllActions();
        glow->runAction(FadeOut::create(kSlideSeconds));
    }
}

void MainMenuLayer::onSubLayerMoved(Node*)
{
    // The list is thrown away after each visit and built again by createList for the next one.
    // m_sliding is cleared last, when no old list is left that a new slide could meet.
    if (MenuLayerBase* list = m_list.get())
        list->removeFromParent();
    m_list.reset();
    m_sliding = false;
}

void MainMenuLayer::onSelectModeLayerMoved(Node*)
{
    // Only hidden, not removed, because slideToModeSelection uses the same layer again.
    if (SelectModeLayer* selectMode = m_selectMode.get())
        selectMode->setVisible(false);
    m_sliding = false;
    // A missing key counts as true, so a new player is asked on first reaching a list by a slide.
    // The question waits for the end of the slide.
    if (!UserDefault::instance().getBoolForKey(kNeedTutorialKey, true))
        return;
    LayerPopup* popup = LayerPopup::createOKCancel("txt_tessarion.png", KLocalizedString("alert_need_tutorial"));
    popup->setPopupHandler(this, &MainMenuLayer::onTutorialAnswer);
    addChild(popup, kPopupZ);
}

void MainMenuLayer::onTutorialAnswer(LayerPopup* popup)
{
    // Either answer settles the question for good. It is written out before the help opens; a game
    // closed with the popup unanswered asks again.
    UserDefault::instance().setBoolForKey(kNeedTutorialKey, false);
    UserDefault::instance().flush();
    // Goes over the bus like any other request for help, and comes back to this menu in
    // onHelpEvent.
    if (popup->getPopupResult() == POPUP_RESULT_OK)
        EventDispatcher::sharedInstance()->dispatchEvent(EVENT_HELP);
}

// Events of the bus ---------------------------------------------------------------------------------------------------

void MainMenuLayer::selectMode(Ref* object)
{
    // The cast is unchecked: whoever sends this event must pass a RefString or null. Null or an
    // unknown name leads back to the mode selection.
    const std::string name = object ? static_cast<RefString*>(object)->getString() : std::string();
    SubLayerType type = SUBLAYER_SELECT_MODE;
    if (name == "quest")
        type = SUBLAYER_QUEST;
    else if (name == "easy")
        type = SUBLAYER_EASY;
    else if (name == "normal")
        type = SUBLAYER_NORMAL;
    else if (name == "hard")
        type = SUBLAYER_HARD;
    changeMode(type);
}

void MainMenuLayer::onSelectItem(Ref*)
{
    // From here the back key no longer acts on the menu, which would otherwise slide its list away
    // beneath the ready screen.
    m_menuReady = false;
    startReadyLevel();
}

void MainMenuLayer::onHelpEvent(Ref*)
{
    showHelpLayer(false);
}

void MainMenuLayer::onShopEvent(Ref*)
{
    openShop();
}

// Day change and quitting --------------------------------------------------------------------------------------------

void MainMenuLayer::checkDayChange(float)
{
    if (!LoginInfo::sharedInstance()->needRestart())
        return;
    LayerPopup* popup = LayerPopup::createOK(KLocalizedString("txt_notice.png"), KLocalizedString("alert_day_change"));
    popup->setPopupHandler(this, &MainMenuLayer::onDayChangeClosed);
    addChild(popup, kPopupZ);
}

void MainMenuLayer::onDayChangeClosed(LayerPopup*)
{
    Scene* title = Scene::create();
    if (MainTitle* layer = MainTitle::create())
        title->addChild(layer);
    // The whole menu scene is replaced by the title, so the game goes through its opening screen
    // again; the popup's answer plays no part.
    Director::instance().replaceScene(title);
}

void MainMenuLayer::onBackKey()
{
    if (!m_menuReady)
        return;
    // On a list the key goes one step back; only on the mode selection does it ask about leaving
    // the game.
    if (m_type != SUBLAYER_SELECT_MODE) {
        changeMode(SUBLAYER_SELECT_MODE);
        return;
    }
    // Keeps a second press of the key from putting another question on top of the first.
    m_menuReady = false;
    LayerPopup* popup =
        LayerPopup::createOKCancel(KLocalizedString("txt_notice.png"), KLocalizedString("exit_app_confirm"));
    popup->setNoClose(true);
    popup->setPopupHandler(this, &MainMenuLayer::onExitAnswer);
    addChild(popup, kPopupZ);
}

void MainMenuLayer::onExitAnswer(LayerPopup* popup)
{
    if (popup->getPopupResult() == POPUP_RESULT_OK) {
        exitApplication();
        return;
    }
    // The popup was told not to close by itself, so a refusal removes it here, and only then does
    // the back key work again.
    popup->removeFromParent();
    m_menuReady = true;
}
