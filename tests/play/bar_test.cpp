/*
 * Checks what the in-game bar allows and when: the chance glow, the quit question, the item slots
 * and the way into the chance popup. Tests about play run a real classic game through PlayWorld
 * and read the state behind it, such as isPaused(), the PZBODY flags and g_Data. Tests about the
 * bar alone put it on a PopupScreen, which records the calls it receives, in order, as strings.
 * After a tap the tests let frames pass before they look, so that a popup has had time to open or
 * close.
 */
#include "Classes/data/GameStat.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/play/ChanceLayer.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/ui/LayerPopup.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

#include <gtest/gtest.h>

using playtest::PlayWorld;
using playtest::popupButton;
using playtest::PopupScreen;

namespace {

GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

} // namespace

// The glow needs a chance left and either 2000 gold or one gem. 1999 gold with no gem is one
// short, and 100000 gold does not help when no chance is left.
TEST(InGameBar, ChanceGlowPulsesOnlyWithAChanceLeftAndTheMeansToBuy)
{
    PlayWorld world;
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    MenuLayerOnGame* bar = screen->_pMenuOnGame;
    const struct
    {
        int chances, gold, gems;
        // The order matters: the last case follows two that pulse, so it also shows that a running
        // glow is stopped again.
        bool pulses;
    } cases[] = {{0, 100000, 10, false}, {2, 1999, 0, false}, {2, 2000, 0, true}, {1, 0, 1, true}, {3, 1999, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chances) + " chances, " + std::to_string(c.gold) + " gold, " +
                     std::to_string(c.gems) + " gems");
        g_Data.ChanceSetNum(c.chances);
        stat()->setGoldCount(c.gold);
        stat()->setGemCount(c.gems);
        // The counts above are written straight into the shared state, so the bar has to be told
        // to read them again.
        bar->updateChanceNum();
        world.driver().step(0.6f);
        EXPECT_EQ(bar->getChanceLabel()->getString(), "x" + std::to_string(c.chances));
        EXPECT_EQ(bar->getChanceGlow()->isVisible(), c.pulses);
        // Visibility alone would miss a glow that is hidden but still animating, so the running
        // actions are checked too.
        EXPECT_EQ(bar->getChanceGlow()->getNumberOfRunningActions() > 0, c.pulses);
    }
}

TEST(InGameBar, QuitQuestionPausesThePlayAndNoGoesOn)
{
    PlayWorld world;
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    MenuLayerOnGame* bar = screen->_pMenuOnGame;
    // Both ways in are tried on the same game. The second pass works only if No in the first has
    // really taken the question down and resumed play.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "exit button");
        if (backKey)
            d.back();
        else
            ASSERT_TRUE(d.tap(bar->getExitButton()));
        d.step(0.3f);
        ASSERT_NE(bar->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag), nullptr);
        EXPECT_TRUE(screen->isPaused());
        d.tap(PlayWorld::cellView(2, 3));
        EXPECT_FALSE(screen->body()->m_nFlags & PZBODY_SELECTED) << "the question keeps the board from taps";
        ASSERT_TRUE(d.tap(popupButton(d, POPUP_RESULT_CANCEL)));
        d.step(0.3f);
        EXPECT_EQ(bar->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag), nullptr);
        EXPECT_FALSE(screen->isPaused());
    }
}

// A locked body blocks both buttons. An item in use blocks only the chance popup, and the quit
// question still opens.
TEST(InGameBar, NeitherQuitNorChanceOpensWhileTheBodyIsBusyOrAnItemIsInUse)
{
    PlayWorld world;
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    MenuLayerOnGame* bar = screen->_pMenuOnGame;
    const struct
    {
        const char* what;
        bool locked, itemInUse, quitOpens, chanceOpens;
    } cases[] = {{"locked body", true, false, false, false}, {"item banner up", false, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both states are forced by hand here, without playing a move or an item, so they have to
        // be undone by hand at the end of the pass.
        if (c.locked)
            screen->body()->m_nFlags |= PZBODY_LOCKED;
        screen->_bItemMessage = c.itemInUse ? 1 : 0;
        // The chance button goes first. As its popup is expected to stay shut in both cases,
        // nothing covers the exit button for the next tap.
        d.tap(bar->getChanceButton());
        d.step(0.3f);
        EXPECT_EQ(d.find<ChanceLayer>() != nullptr, c.chanceOpens);
        d.tap(bar->getExitButton());
        d.step(0.3f);
        EXPECT_EQ(bar->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag) != nullptr, c.quitOpens);
        if (c.quitOpens)
            d.tap(popupButton(d, POPUP_RESULT_CANCEL));
        // Clears this one bit and leaves the other body flags as the game set them.
        screen->body()->m_nFlags &= ~PZBODY_LOCKED;
        screen->_bItemMessage = 0;
        d.step(0.3f);
    }
}

TEST(InGameBar, QuitYesDropsTheSavedGame)
{
    PlayWorld world;
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    // Without this check the test could pass on a game that was never saved, since the flag would
    // be 0 from the start.
    ASSERT_EQ(g_Data._bExistSaveGame, 1) << "a new game is saved as it starts";
    ASSERT_TRUE(d.tap(screen->_pMenuOnGame->getExitButton()));
    d.step(0.3f);
    ASSERT_TRUE(d.tap(popupButton(d, POPUP_RESULT_OK)));
    d.frames(2);
    EXPECT_EQ(g_Data._bExistSaveGame, 0);
}

TEST(InGameBar, EmptiedSlotHidesInClassicPlayAndGreysInQuestPlay)
{
    PlayWorld world;
    PopupScreen* screen = PopupScreen::create(true);
    world.driver().run(PopupScreen::sceneWith(screen));
    MenuLayerOnGame* classic = MenuLayerOnGame::create();
    MenuLayerOnGame_Quest* quest = MenuLayerOnGame_Quest::create();
    screen->addChild(classic, 10);
    screen->addChild(quest, 10);
    world.driver().frames(1);

    classic->setItem(1, ITEM_CRASH, 2);
    quest->setItem(1, ITEM_CRASH, 2);
    // The two bars have different types, and the casts give the braced list the single element
    // type that the loop needs.
    for (MenuLayerOnGameBase* bar :
         {static_cast<MenuLayerOnGameBase*>(classic), static_cast<MenuLayerOnGameBase*>(quest)}) {
        EXPECT_TRUE(bar->getItemButton(1)->isVisible());
        EXPECT_TRUE(bar->getItemButton(1)->isEnabled());
        EXPECT_EQ(bar->getItemButton(1)->getTag(), 101);
        // The search is limited to this button, because both bars show a "2" at the same time.
        EXPECT_NE(world.driver().findLabel("2", bar->getItemButton(1)), nullptr);
        EXPECT_FALSE(bar->getItemButton(0)->isVisible()) << "a slot never set stays hidden";
    }
    // The bars are told of an empty slot in different ways: classic play passes item -1, while
    // quest play keeps the item and passes a count of 0, which the greyed button goes on showing.
    classic->setItem(1, -1, 0);
    quest->setItem(1, ITEM_CRASH, 0);
    EXPECT_FALSE(classic->getItemButton(1)->isVisible());
    EXPECT_TRUE(quest->getItemButton(1)->isVisible());
    EXPECT_FALSE(quest->getItemButton(1)->isEnabled());
    EXPECT_NE(world.driver().findLabel("0", quest->getItemButton(1)), nullptr);
}

TEST(InGameBar, ItemTapUsesTheSlotOnceAndNotWhileAnItemIsInUse)
{
    PlayWorld world;
    PopupScreen* screen = PopupScreen::create();
    world.driver().run(PopupScreen::sceneWith(screen));
    MenuLayerOnGame* bar = MenuLayerOnGame::create();
    screen->addChild(bar, 10);
    bar->setItem(2, ITEM_CRASH, 1);
    bar->showDownBar(true);
    bar->setTouchEnabled(true);
    world.driver().step(2.5f);
    ASSERT_TRUE(world.driver().tap(bar->getItemButton(2)));
    // The second tap follows with no extra step between. Its result is not asserted, as the button
    // may refuse it; what counts is that the list below holds a single call.
    world.driver().tap(bar->getItemButton(2));
    world.driver().frames(1);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"tryUseItem 2"});
}

TEST(InGameBar, InATutorialItemTapsReachTheControllerAndMenuButtonsRest)
{
    PlayWorld world;
    PopupScreen* screen = PopupScreen::create();
    // Set before the scene runs and the bar is created, so the bar comes up in a tutorial from its
    // first frame.
    screen->kind = PLAY_START_TUTORIAL;
    screen->tutorial = 1;
    world.driver().run(PopupScreen::sceneWith(screen));
    MenuLayerOnGame* bar = MenuLayerOnGame::create();
    screen->addChild(bar, 10);
    bar->setItem(0, ITEM_CRASH, 1);
    bar->showDownBar(true);
    world.driver().step(2.5f);
    EXPECT_FALSE(bar->getExitButton()->isEnabled());
    EXPECT_EQ(bar->getExitButton()->getOpacity(), 100);
    // Called in place of the setTouchEnabled(true) of the test above; the tap on slot 0 gets
    // through after it.
    bar->setTutorialButtonsOFF(0);
    ASSERT_TRUE(world.driver().tap(bar->getItemButton(0)));
    world.driver().back();
    world.driver().frames(1);
    // One tap makes both calls, and the tutorial hears of it before the item is tried. The back
    // key adds nothing to the list.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"tutorialItemUsed", "tryUseItem 0"}));
    EXPECT_EQ(bar->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag), nullptr);
}

TEST(InGameBar, TapsAnywhereNeverSpendWhatThePlayerHasNotOrLeaveTheBoardLocked)
{
    PlayWorld world;
    auto& d = world.driver();
    // Enough for one item at 2000 gold, leaving 500, and for one bonus at a gem, so later taps in
    // the storm meet prices the player can't pay.
    stat()->setGoldCount(2500);
    stat()->setGemCount(1);
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    std::uint32_t seed = 12345;
    // A fixed seed gives the same numbers on each run. Unsigned arithmetic wraps, and the shift
    // drops the low bits, which repeat soonest in such a generator. The first call turns 12345
    // into 87628868, shifted 342300, so next(3) gives 0 and the first tap may land anywhere. The
    // argument must be above 0, as it is the divisor.
    const auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int i = 0; i < 150; ++i) {
        // Most taps go to the bar and the popups' buttons, where money and chances are spent.
        const engine::Vec2 at = next(3) == 0
                                    ? engine::Vec2(static_cast<float>(next(320)), static_cast<float>(next(568)))
                                    : engine::Vec2(static_cast<float>(next(320)), 380.0f + next(188));
        // The quit question is always answered No, so that the storm stays in the game.
        if (screen->_pMenuOnGame->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag))
            d.tap(popupButton(d, POPUP_RESULT_CANCEL));
        else
            d.tap(at);
        // The question is looked for again because the tap just made may have opened it.
        if (next(4) == 0 && !screen->_pMenuOnGame->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag))
            d.back();
        // Steps of 0.05 s to 0.3 s let the next tap land in the middle of an animation as well as
        // after it.
        d.step(0.05f * static_cast<float>(1 + next(6)));
        ASSERT_GE(stat()->getGoldCount(), 0);
        ASSERT_GE(stat()->getGemCount(), 0);
        ASSERT_GE(g_Data.ChanceGetNum(), 0);
        ASSERT_LE(g_Data.ChanceGetNum(), 3);
        ASSERT_LE(g_Data._bFreeItemUse, 1);
    }
    ASSERT_EQ(world.screen(), screen);
    // Closing one popup can leave another up, so this repeats, ten times at most. A popup with a
    // No button is answered; otherwise the tap goes to the mask.
    for (int i = 0; i < 10 && (d.find<LayerPopup>() || d.find<ChanceLayer>()); ++i) {
        if (engine::MenuItem* no = popupButton(d, POPUP_RESULT_CANCEL))
            d.tap(no);
        else
            d.tap({300, 20});
        d.step(0.5f);
    }
    // A level the storm has ended leaves its result up, which holds the board by design.
    if (d.find<ResultLayer>() || d.find<ContinuePopLayer>())
        return;
    d.step(5);
    EXPECT_FALSE(screen->body()->m_nFlags & PZBODY_LOCKED) << "the board takes touches again once the popups are gone";
    EXPECT_FALSE(screen->isPaused());
    EXPECT_EQ(screen->_bItemMessage, 0);
    EXPECT_EQ(g_Data._bFreeItemUse, 0);
}

TEST(InGameBar, BackKeyAsksNothingWhileTheChancePopupIsOpen)
{
    PlayWorld world;
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    ASSERT_TRUE(d.tap(screen->_pMenuOnGame->getChanceButton()));
    d.step(0.3f);
    ASSERT_NE(d.find<ChanceLayer>(), nullptr);
    d.back();
    d.step(0.3f);
    EXPECT_EQ(screen->_pMenuOnGame->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag), nullptr);
    d.tap({300, 20});
    d.step(0.3f);
    EXPECT_EQ(d.find<ChanceLayer>(), nullptr);
    EXPECT_FALSE(screen->isPaused());
}
