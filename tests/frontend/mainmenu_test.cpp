// The main menu: its two views and the slide between them, the status bar, the tutorial question, the back key,
// the day change, the heart rule of a direct easy start, and a stage chosen while a list slides away.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/QuestModeLayer.h"
#include "Classes/frontend/SelectModeLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/services/EventDispatcher.h"
#include "engine/base/RefString.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/StageTables.h"

#include <algorithm>
#include <typeinfo>

namespace {

using frontendtest::FrontendTest;

// Fixture for the menu with the two questions it can open with out of the way: the day is recorded
// as today and the tutorial flag is off. Tests steer the menu by posting events as its lists do,
// or by taps and the back key through the driver `d`, then read the outcome from the node tree and
// from GameStat.
class MainMenu : public FrontendTest
{
protected:
    void SetUp() override
    {
        // The base comes first, then the day. Without the day recorded, the menu opens with the
        // `alert_day_change` popup, which would stand over whatever a test does next.
        FrontendTest::SetUp();
        LoginInfo::sharedInstance()->updateCurrentDay();
        engine::UserDefault::instance().setBoolForKey("need_tutorial", false);
    }
    MainMenuLayer* show(SubLayerType type)
    {
        // Each call runs a scene of its own, so tests that show a menu per round take the returned
        // pointer again and do not keep the one from the round before.
        d.run(MainMenuLayer::scene(type));
        d.step(0.3f);
        return d.find<MainMenuLayer>();
    }
    static void post(EventId id, const char* text = nullptr)
    {
        // A mode change carries the mode's name as its payload, a chosen stage carries none. Tests
        // check hearts straight after a post with no step between, so they count on the handlers
        // having run when this returns.
        EventDispatcher::sharedInstance()->dispatchEvent(id, text ? engine::RefString::create(text) : nullptr);
    }
    GameStat& stat() { return *LoginInfo::sharedInstance()->getGameStat(); }
    /// The view y of the status bar's level label: on the screen from 0 to 568.
    float statusY() const
    {
        // Looks for the first label whose text begins with "Level "; `rfind` from position 0 is a
        // prefix test.
        for (engine::Node* node : d.nodes())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(node);
                label && label->getString().rfind("Level ", 0) == 0)
                return testsupport::Driver::centreOf(label).y;
        // With no such label the value fails the checks for 20 and counts as above the screen in
        // the checks for less than 0.
        return -1000;
    }
    int bottlesShown() const
    {
        // The bottles are known only by their own y of exactly 474, in their parent's coordinates,
        // so moving the row in the menu makes this count 0. Hidden sprites are left out, which is
        // how spent hearts drop from the count.
        int shown = 0;
        for (engine::Node* node : d.nodes())
            if (dynamic_cast<engine::Sprite*>(node) && node->getPosition().y == 474 &&
                testsupport::Driver::isShown(node))
                ++shown;
        return shown;
    }
};

TEST_F(MainMenu, TheModeSelectionHidesTheBarsAndAListBringsThemIn)
{
    MainMenuLayer* menu = show(SUBLAYER_SELECT_MODE);
    EXPECT_LT(statusY(), 0) << "above the screen";
    EXPECT_TRUE(testsupport::Driver::isShown(d.find<SelectModeLayer>()));

    // A menu opened directly on a list must already have its bar in place, with no mode change
    // posted first.
    menu = show(SUBLAYER_EASY);
    EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_EASY);
    EXPECT_NEAR(statusY(), 20, 1);
    EXPECT_FALSE(testsupport::Driver::isShown(d.find<SelectModeLayer>()));
}

TEST_F(MainMenu, BottlesAndTimerFollowTheHearts)
{
    struct Case
    {
        int hearts, secondsToNext;
        const char* timer;
    };
    // The timer is minutes and seconds until the next heart: 125 seconds are 2 * 60 + 5, so
    // "02:05". With all six hearts there is nothing to wait for and no time is expected.
    for (const Case& c : {Case{6, 0, ""}, Case{2, 125, "02:05"}, Case{0, 5, "00:05"}}) {
        SCOPED_TRACE(c.hearts);
        // Hearts and charge time are set before the menu is shown, so that it is built with this
        // round's values.
        stat().setRemainHeart(c.hearts);
        stat().setChargeTime(stat().serverNow() + c.secondsToNext);
        show(SUBLAYER_EASY);
        EXPECT_EQ(bottlesShown(), c.hearts);
        EXPECT_TRUE(shows(c.timer) || (c.timer[0] == 0 && !shows("-")));
    }
}

TEST_F(MainMenu, AModeChangeSlidesOnceAndIgnoresAnotherMeanwhile)
{
    MainMenuLayer* menu = show(SUBLAYER_SELECT_MODE);
    post(EVENT_SELECT_MODE, "easy");
    d.step(0.1f);
    // Only 0.1 s into the slide to the easy list, so this request must be dropped, not queued: 0.3
    // s later the menu is still on easy.
    post(EVENT_SELECT_MODE, "hard");
    d.step(0.3f);
    EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_EASY);
    EXPECT_NEAR(statusY(), 20, 1);
    // Easy is already the current list, so this must not start a slide. If it did, "main", posted
    // right behind it, would be ignored as coming during a slide, and the menu would stay on easy.
    post(EVENT_SELECT_MODE, "easy");
    post(EVENT_SELECT_MODE, "main");
    d.step(0.4f);
    EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_SELECT_MODE);
    EXPECT_LT(statusY(), 0);
    EXPECT_TRUE(testsupport::Driver::isShown(d.find<SelectModeLayer>()));
}

TEST_F(MainMenu, TheTutorialIsOfferedOnTheFirstListAndNeverAgain)
{
    // Turns back on what SetUp turned off. It has to come before the menu is used, since the
    // question hangs on this flag.
    engine::UserDefault::instance().setBoolForKey("need_tutorial", true);
    frontendtest::BusLog bus;
    show(SUBLAYER_SELECT_MODE);
    post(EVENT_SELECT_MODE, "easy");
    d.step(0.4f);
    ASSERT_TRUE(shows(KLocalizedString("alert_need_tutorial")));
    ASSERT_TRUE(answer(POPUP_RESULT_CANCEL));
    d.step(0.4f);
    // The default passed here is true, so the check holds only if the answer really stored false;
    // a missing key would fail it.
    EXPECT_FALSE(engine::UserDefault::instance().getBoolForKey("need_tutorial", true));
    post(EVENT_SELECT_MODE, "main");
    d.step(0.4f);
    // A different list from the first one, to show that the question is settled for the whole menu
    // and not per list.
    post(EVENT_SELECT_MODE, "normal");
    d.step(0.4f);
    EXPECT_EQ(topPopup(), nullptr);
    // Declining must not lead to the help screen either, so no "help" event may have gone over the
    // bus since the log was made.
    EXPECT_EQ(std::count(bus.posted.begin(), bus.posted.end(), "help"), 0);
}

TEST_F(MainMenu, TheBackKeySlidesBackFromAListAndAsksBeforeQuitting)
{
    MainMenuLayer* menu = show(SUBLAYER_HARD);
    d.back();
    d.step(0.4f);
    EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_SELECT_MODE);
    const std::string question = KLocalizedString("exit_app_confirm");
    // The second round is the point: after a cancelled question the menu must be ready again and
    // the next back key must ask anew.
    for (int round = 0; round < 2; ++round) {
        d.back();
        d.step(0.3f);
        ASSERT_TRUE(shows(question)) << round;
        ASSERT_TRUE(answer(POPUP_RESULT_CANCEL));
        d.step(0.3f);
        EXPECT_FALSE(shows(question));
        EXPECT_TRUE(menu->isMenuReady());
    }
}

// Uses the plain FrontendTest, because MainMenu's SetUp records today's day and the popup under
// test would then not appear.
TEST_F(FrontendTest, AMenuBuiltOnAnotherDayThanTheSignInSendsThePlayerBackToTheTitle)
{
    // No sign-in today: the day code kept is not today's.
    d.run(MainMenuLayer::scene(SUBLAYER_SELECT_MODE));
    d.step(0.3f);
    ASSERT_TRUE(shows(KLocalizedString("alert_day_change")));
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.3f);
    EXPECT_EQ(d.find<MainMenuLayer>(), nullptr);
    EXPECT_TRUE(d.find<MainTitle>());
}

/// A direct easy start against the real tables: hearts, the refill for gems and the back key afterwards.
class MainMenuStart : public MainMenu
{
protected:
    void SetUp() override
    {
        // The day is recorded once more at the end, when the server runs and the player is
        // registered, so that `show` does not meet the day change question.
        MainMenu::SetUp();
        startServer();
        registerPlayer("Rune");
        LoginInfo::sharedInstance()->updateCurrentDay();
    }
    MainMenuLayer* chooseEasyStage(int stage)
    {
        MainMenuLayer* menu = show(SUBLAYER_EASY);
        // The event has no payload, so the choice has to be in ReadyGameInfo before it is posted.
        // Stages count from 0. The 0.3 s afterwards are enough for a popup; tests that expect the
        // game wait another 1.5 s.
        ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_EASY, stage);
        post(EVENT_SELECT_ITEM);
        d.step(0.3f);
        return menu;
    }
    bool playing() const
    {
        // Searches the running scene only, and answers false when there is none.
        engine::Scene* running = engine::Director::instance().getRunningScene();
        return running && d.find<PuzzleLayer>(running) != nullptr;
    }
};

TEST_F(MainMenuStart, AFirstEasyStageStartsOnceForOneHeartHoweverOftenItIsChosen)
{
    stat().setRemainHeart(6);
    MainMenuLayer* menu = chooseEasyStage(3);
    // Two more attempts on top of the first choice, one by direct call and one by event. Hearts
    // must go from 6 to 5; if each attempt were charged, 3 would be left.
    menu->startReadyLevel();
    post(EVENT_SELECT_ITEM);
    EXPECT_EQ(stat().getRemainHeart(), 5);
    d.step(1.5f);
    EXPECT_TRUE(playing());
}

TEST_F(MainMenuStart, WithNoHeartsARefillForThreeGemsStartsTheStage)
{
    stat().setRemainHeart(0);
    // The next heart is ten minutes away, so none comes back by itself during the test.
    stat().setChargeTime(stat().serverNow() + 600);
    stat().setGemCount(5);
    chooseEasyStage(0);
    ASSERT_TRUE(shows(KLocalizedString("popup_no_potion")));
    shot("mainmenu_no_hearts.png");
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.3f);
    // 5 gems less 3 for the refill leave 2. The refill brings the hearts from 0 to 6 and the start
    // takes one at once, hence 5.
    EXPECT_EQ(stat().getGemCount(), 2);
    EXPECT_EQ(stat().getRemainHeart(), 5);
    d.step(1.5f);
    EXPECT_TRUE(playing());
}

TEST_F(MainMenuStart, AnOfferThatEndsWithoutAGameGivesTheBackKeyBack)
{
    struct Case
    {
        int gems;
        std::vector<int> answers;
    };
    // No to the refill; Yes to the refill short of gems, then No to the shop, or Yes and the shop's back key.
    for (const Case& c : {Case{5, {POPUP_RESULT_CANCEL}}, Case{1, {POPUP_RESULT_OK, POPUP_RESULT_CANCEL}},
                          Case{1, {POPUP_RESULT_OK, POPUP_RESULT_OK}}}) {
        SCOPED_TRACE(c.answers.back());
        stat().setRemainHeart(0);
        stat().setChargeTime(stat().serverNow() + 600);
        stat().setGemCount(c.gems);
        MainMenuLayer* menu = chooseEasyStage(1);
        for (int result : c.answers) {
            ASSERT_TRUE(answer(result));
            d.step(0.3f);
        }
        // Only the last case gets here with the shop open: 1 gem is short of the 3 needed and both
        // questions were answered with OK.
        if (d.find<ItemShopLayer>()) {
            d.step(1.5f);
            d.back();
            d.step(0.6f);
            EXPECT_EQ(d.find<ItemShopLayer>(), nullptr);
        }
        EXPECT_EQ(topPopup(), nullptr);
        EXPECT_EQ(stat().getGemCount(), c.gems);
        // The real check: with every offer closed, one back key must slide the menu to the mode
        // selection. A menu still waiting for a game would ignore it.
        d.back();
        d.step(0.4f);
        EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_SELECT_MODE);
        EXPECT_FALSE(playing());
    }
}

TEST_F(MainMenuStart, EachBottomButtonOpensItsScreenAndTheBackKeyClosesItBeforeTheMenuSeesIt)
{
    struct Case
    {
        float x;
        const char* screen;
    };
    const Case cases[] = {{34, "ItemShopLayer"},
                          {96, "RankingLayer"},
                          {158, "AchievementLayer"},
                          {220, "HelpLayer"},
                          {284, "OptionLayer"}};
    MainMenuLayer* menu = show(SUBLAYER_EASY);
    // All five rounds use the same menu, so each screen must be gone and the menu ready again
    // before the next button is tapped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        d.tap({c.x, 538});
        d.step(0.5f);
        const auto open = [&] {
            // Finds the screen by its class name inside the type's name, which spares including
            // every screen's header. Only the menu's own subtree is searched, so the screen must
            // hang under the menu.
            for (engine::Node* node : d.nodes(menu))
                if (std::string(typeid(*node).name()).find(c.screen) != std::string::npos)
                    return true;
            return false;
        };
        ASSERT_TRUE(open());
        EXPECT_FALSE(menu->isMenuReady());
        d.back();
        d.step(0.6f);
        EXPECT_FALSE(open());
        EXPECT_TRUE(menu->isMenuReady());
        EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_EASY) << "the back key went to the screen, not the menu";
    }
}

/// A list the menu is sliding away from, over tables of its own, with six hearts.
class MainMenuLeaving : public MainMenu
{
protected:
    void SetUp() override
    {
        MainMenu::SetUp();
        frontendtest::loadStages(13, 13, 13, 10);
        // The levels reach the stones tapped below, counted from 0: easy stone 3 and normal stone
        // 1.
        MissionInfo::updateMyLevel(GAMEMODE_EASY, 4);
        MissionInfo::updateMyLevel(GAMEMODE_NORMAL, 2);
        g_Data.startMsgLoop();
        // Full hearts keep the no-hearts popup out of the way, so a start that slips through would
        // show as a lost heart.
        stat().setRemainHeart(6);
        stat().setChargeTime(stat().serverNow() + 600);
    }
    engine::Node* questStart() const
    {
        // The start button is told from the quest map's other buttons by its exact position in its
        // parent; null if none stands there.
        for (auto* item : d.findAll<engine::MenuItemSprite>(d.find<QuestModeLayer>()))
            if (item->getPosition() == engine::Vec2(178.5f, 339))
                return item;
        return nullptr;
    }
    bool opened() const
    {
        // Any outcome of a choice counts: the ready screen, a popup, or either kind of game in the
        // running scene.
        engine::Scene* running = engine::Director::instance().getRunningScene();
        return d.find<LayerReadyLevel>() || topPopup() ||
               (running && (d.find<PuzzleLayer>(running) || d.find<PuzzleLayer_Quest>(running)));
    }
};

TEST_F(MainMenuLeaving, ATapOnAListThatSlidesAwayCostsNothingAndOpensNothing)
{
    enum class Leave
    {
        BackKeyThenTap,
        BackTabThenTap,   // the list's own back tab at the left edge
        PressThenBackKey, // the finger came down before the back key and lifts during the slide
    };
    struct Case
    {
        SubLayerType list;
        int stage; // the stone tapped, or -1 for the quest map's start button
        Leave leave;
    };
    // The quest start, the first and fourth easy stones (which start at once) and a normal one (the ready screen).
    const Case cases[] = {{SUBLAYER_QUEST, -1, Leave::BackKeyThenTap},   {SUBLAYER_EASY, 0, Leave::BackKeyThenTap},
                          {SUBLAYER_EASY, 3, Leave::BackKeyThenTap},     {SUBLAYER_NORMAL, 1, Leave::BackKeyThenTap},
                          {SUBLAYER_QUEST, -1, Leave::BackTabThenTap},   {SUBLAYER_EASY, 3, Leave::BackTabThenTap},
                          {SUBLAYER_QUEST, -1, Leave::PressThenBackKey}, {SUBLAYER_EASY, 3, Leave::PressThenBackKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.list << ", stage " << c.stage << ", leave "
                                        << static_cast<int>(c.leave));
        // Set again for each round, so that a heart lost in one does not show up as a failure in
        // the next.
        stat().setRemainHeart(6);
        MainMenuLayer* menu = show(c.list);
        // A list's stones carry the tag 10000 plus the stage, so easy stage 3 is 10003.
        engine::Node* target = c.stage < 0 ? questStart() : d.findByTag(10000 + c.stage);
        ASSERT_TRUE(testsupport::Driver::isShown(target));
        if (c.leave == Leave::PressThenBackKey) {
            // The button takes the press while the list is still at rest. After the back key two
            // frames pass, and the finger lifts where the button is by then: its centre is asked
            // for again because it moves with the list.
            d.touchDown(testsupport::Driver::centreOf(target));
            d.frames(1);
            d.back();
            d.frames(2);
            d.touchUp(testsupport::Driver::centreOf(target));
        } else {
            if (c.leave == Leave::BackKeyThenTap)
                d.back();
            else
                d.tap({15, 264});
            // Two frames put the tap inside the slide, while the target can still be hit. The tap
            // is asserted, since one that missed would let the round pass without testing
            // anything.
            d.frames(2);
            ASSERT_TRUE(d.tap(target));
        }
        // As long as the other tests give a game to appear, so a start that is merely late is
        // caught too.
        d.step(1.5f);
        EXPECT_EQ(stat().getRemainHeart(), 6);
        EXPECT_FALSE(opened());
        EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_SELECT_MODE);
    }
}

TEST_F(MainMenuLeaving, AStageStartsByTheModeOfTheListThatChoseIt)
{
    // The menu has begun to leave the list when the list's choice reaches it.
    struct Case
    {
        SubLayerType list;
        GameMode mode;
        int stage;
        int hearts; // after the start: the quest map takes its heart itself, before it tells the menu
        bool quest;
    };
    for (const Case& c :
         {Case{SUBLAYER_QUEST, GAMEMODE_QUEST, 0, 6, true}, Case{SUBLAYER_EASY, GAMEMODE_EASY, 1, 5, false}}) {
        SCOPED_TRACE(c.list);
        stat().setRemainHeart(6);
        MainMenuLayer* menu = show(c.list);
        // Begins the slide first, so the menu is already heading for the mode selection when the
        // choice arrives. The start must go by the mode stored in ReadyGameInfo, not by where the
        // menu is going.
        menu->changeMode(SUBLAYER_SELECT_MODE);
        ReadyGameInfo::sharedInstance()->selectMissionStage(c.mode, c.stage);
        post(EVENT_SELECT_ITEM);
        // Checked before any step: the heart is taken while the event is handled, and neither list
        // may go through the ready screen.
        EXPECT_EQ(d.find<LayerReadyLevel>(), nullptr);
        EXPECT_EQ(stat().getRemainHeart(), c.hearts);
        d.step(1.5f);
        engine::Scene* running = engine::Director::instance().getRunningScene();
        // Both kinds of game are checked in both rounds, so starting the wrong one fails as well
        // as starting none.
        EXPECT_EQ(d.find<PuzzleLayer_Quest>(running) != nullptr, c.quest);
        EXPECT_EQ(d.find<PuzzleLayer>(running) != nullptr, !c.quest);
    }
}

} // namespace
