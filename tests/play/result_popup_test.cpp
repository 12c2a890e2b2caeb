/*
 * Shows result popups over a test screen and checks where the buttons stand, which calls a tap
 * makes the screen record, and what becomes of hearts, gems and gold. A test first sets the mode
 * and the shared counters, then calls ResultStage::open, so the popup comes up with that state in
 * place. Buttons are reached by child index, and what an index means depends on the result shown.
 * The counters live outside the stage, so the table tests set the ones they rely on anew for each
 * case.
 */
#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/ui/LayerPopup.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <gtest/gtest.h>

using playtest::PlayWorld;
using playtest::PopupScreen;

namespace {

GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

/// One world a test; `open` shows a result popup over a fresh stand-in screen and waits for its buttons.
struct ResultStage
{
    ResultLayer* open(int startKind, eRESULT result, int value = 0)
    {
        // In these tests kind 6 goes with quest mode and kind 1 with the other modes, so the
        // comparison asks for the quest form of the screen only for the former.
        screen = PopupScreen::create(startKind >= 6);
        screen->kind = startKind;
        world.driver().run(PopupScreen::sceneWith(screen));
        // Replaces the reference to the previous popup, which lets a loop call open again on the
        // same stage.
        popup.reset(ResultLayer::create(startKind, result, value));
        screen->addChild(popup.get(), 11);
        world.driver().step(4);
        return popup.get();
    }
    std::vector<engine::Vec2> buttonPlaces() const
    {
        std::vector<engine::Vec2> places;
        // Keeps the menu's child order, so comparing with an expected list checks the number of
        // buttons and their order as well as their positions.
        for (const auto& button : popup->getButtonMenu()->getChildren())
            places.push_back(button->getPosition());
        return places;
    }
    engine::Node* button(std::size_t i) const { return popup->getButtonMenu()->getChildren().at(i).get(); }
    /// Taps the button twice at once, as a quick finger does, and lets the popup finish.
    void doubleTap(std::size_t i)
    {
        // The place is taken once, since the first tap may close the popup and the second must
        // still land on the same spot.
        const engine::Vec2 at = testsupport::Driver::centreOf(button(i));
        world.driver().tap(at);
        world.driver().tap(at);
        world.driver().step(1);
    }
    engine::MenuItem* popupButton(int tag) { return playtest::popupButton(world.driver(), tag); }
    PlayWorld world;
    PopupScreen* screen = nullptr;
    engine::RefPtr<ResultLayer> popup; // kept past its closing, so the test can ask whether it is gone
};

} // namespace

TEST(ResultPopup, ButtonsFollowHowTheLevelEndedAndTheLivesLeft)
{
    ResultStage s;
    // Two positions mean two buttons at x 84 and 234, one position a single button in the middle
    // at 160. The classic game over with no life has one button, the classic failure with a life
    // left has two, and the quest rows have two even with no life.
    const struct
    {
        const char* what;
        int startKind;
        GameMode mode;
        eRESULT result;
        int livesLeft;
        std::vector<engine::Vec2> places;
    } cases[] = {
        {"classic game over", 1, GAMEMODE_EASY, RESULT_GAME_OVER, 0, {{160, 58}}},
        {"classic level failed with a life", 1, GAMEMODE_EASY, RESULT_LEVEL_FAIL, 1, {{84, 58}, {234, 58}}},
        {"classic level clear", 1, GAMEMODE_EASY, RESULT_LEVEL_CLEAR, 1, {{160, 58}}},
        {"easy stage clear", 1, GAMEMODE_EASY, RESULT_STAGE_CLEAR, 1, {{160, 58}}},
        {"quest failed", 6, GAMEMODE_QUEST, RESULT_GAME_OVER, 0, {{84, 58}, {234, 58}}},
        {"quest clear", 6, GAMEMODE_QUEST, RESULT_STAGE_CLEAR, 0, {{84, 58}, {234, 58}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld::choose(c.mode, 0);
        g_Data._nLifeLeft = c.livesLeft;
        s.open(c.startKind, c.result, 1);
        EXPECT_EQ(s.buttonPlaces(), c.places);
        EXPECT_TRUE(testsupport::Driver::isShown(s.popup->getButtonMenu())) << "shown once the banner is in";
    }
}

TEST(ResultPopup, ADoubleTapCarriesOutOneActionWhicheverTheButton)
{
    ResultStage s;
    // The calls are the whole expected record for two taps, so an action carried out twice fails
    // the comparison. For the quest retry the hearts must go from 4 to 3, not to 2.
    const struct
    {
        const char* what;
        int startKind;
        GameMode mode;
        eRESULT result;
        std::size_t button;
        std::vector<std::string> calls;
        int heartsSpent;
    } cases[] = {
        {"classic next", 1, GAMEMODE_EASY, RESULT_LEVEL_CLEAR, 0, {"doLevelCompleteBegin", "runPageTurn"}, 0},
        {"classic retry", 1, GAMEMODE_EASY, RESULT_LEVEL_FAIL, 0, {"levelRetry"}, 0},
        {"classic home", 1, GAMEMODE_EASY, RESULT_LEVEL_FAIL, 1, {"mainMenu 0"}, 0},
        {"quest retry", 6, GAMEMODE_QUEST, RESULT_GAME_OVER, 0, {"set_Life 2", "restartGame false"}, 1},
        {"quest home", 6, GAMEMODE_QUEST, RESULT_STAGE_CLEAR, 0, {"mainMenu 3"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld::choose(c.mode, 0);
        g_Data._nLifeLeft = 1;
        // Set to 1 beforehand so that the 0 expected after going home proves a change.
        g_Data._bExistSaveGame = 1;
        stat()->setRemainHeart(4);
        s.open(c.startKind, c.result, 1);
        s.doubleTap(c.button);
        EXPECT_EQ(s.screen->calls, c.calls);
        EXPECT_EQ(stat()->getRemainHeart(), 4 - c.heartsSpent);
        EXPECT_EQ(s.popup->getParent(), nullptr);
        // rfind with position 0 can match only at the start of the string, so this picks the cases
        // whose first call begins with mainMenu, whatever number follows.
        if (c.calls.front().rfind("mainMenu", 0) == 0) {
            EXPECT_EQ(g_Data._bExistSaveGame, 0) << "no game is left to resume";
        }
    }
}

TEST(ResultPopup, NextIsDimmedAndStillOnTheModesLastQuestStage)
{
    ResultStage s;
    PlayWorld::choose(GAMEMODE_QUEST, 0);
    // The test relies on stage 0 being the last one in the chosen mode; if the stage data grows,
    // it stops here instead of failing on the button checks.
    ASSERT_TRUE(ReadyGameInfo::sharedInstance()->isLastStage());
    stat()->setRemainHeart(4);
    s.open(6, RESULT_STAGE_CLEAR, 2);
    auto* next = dynamic_cast<engine::MenuItem*>(s.button(1));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->getOpacity(), 128);
    // A tap on the disabled button must neither reach the screen nor spend one of the four hearts.
    s.doubleTap(1);
    EXPECT_TRUE(s.screen->calls.empty());
    EXPECT_EQ(stat()->getRemainHeart(), 4);
}

TEST(ResultPopup, QuestGoldIsShownTimesTheStarsAndLeftToTheClearThatStoredIt)
{
    ResultStage s;
    PlayWorld::choose(GAMEMODE_QUEST, 0);
    stat()->setGoldCount(1000);
    // With three stars the label must read 100 * 3 = 300, while the stored gold stays at 1000 and
    // does not become 1300.
    g_Data._nResultGold = 100;
    s.open(6, RESULT_STAGE_CLEAR, 3);
    EXPECT_NE(s.world.driver().findLabel("300", s.popup.get()), nullptr);
    EXPECT_EQ(stat()->getGoldCount(), 1000) << "the quest screen paid it with the clear";
}

TEST(ResultPopup, FirstClearGemsComeWithANoticeWhenTheStarsAreInAndWereStoredWithTheClear)
{
    const struct
    {
        const char* what;
        GameMode mode;
        int startKind;
        int gemsAfter;
    } cases[] = {{"hard stage", GAMEMODE_HARD, 1, 1}, {"quest stage", GAMEMODE_QUEST, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop so that each case has its own world, and a notice left from the
        // case before cannot satisfy the label search.
        ResultStage s;
        PlayWorld::choose(c.mode, 0);
        // One gem is stored and five are announced. The count must stay at 1, because adding the
        // five here would make it 6 and pay them twice.
        stat()->setGemCount(1);
        g_Data._nResultGem = 5;
        s.open(c.startKind, RESULT_STAGE_CLEAR, 2);
        EXPECT_EQ(stat()->getGemCount(), c.gemsAfter);
        EXPECT_EQ(g_Data._nResultGem, 0) << "told of once";
        // Built from the same localized format with the same 5 that was put in the result, so the
        // check holds in whichever language is current.
        const std::string notice = StringUtil::getFormatString(KLocalizedString("result_getGems_popup_msg").c_str(), 5);
        EXPECT_NE(s.world.driver().findLabel(notice), nullptr)
            << ::testing::PrintToString(s.world.driver().labelTexts());
    }
}

TEST(ResultPopup, WithoutHeartsTheRefillForThreeGemsLeadsOnToTheRetry)
{
    ResultStage s;
    PlayWorld::choose(GAMEMODE_QUEST, 0);
    stat()->setRemainHeart(0);
    // Exactly the price of the refill, so the count must end at 0.
    stat()->setGemCount(3);
    s.open(6, RESULT_GAME_OVER);
    // With no heart to spend, the retry button brings up the question instead of restarting, so no
    // call may be recorded yet.
    s.doubleTap(0);
    EXPECT_TRUE(s.screen->calls.empty());
    EXPECT_NE(s.popup->getParent(), nullptr) << "the result stays up with the refill question over it";

    ASSERT_TRUE(s.world.driver().tap(s.popupButton(POPUP_RESULT_OK)));
    // Gives the confirmed refill time to run on into the retry. The hearts go from 0 to 6 and then
    // to 5, without a second press on retry.
    s.world.driver().step(1);
    EXPECT_EQ(stat()->getGemCount(), 0);
    EXPECT_EQ(stat()->getRemainHeart(), 5) << "refilled to six, then one spent on the retry";
    EXPECT_EQ(s.screen->calls, (std::vector<std::string>{"set_Life 2", "restartGame false"}));
}

TEST(ResultPopup, RefusedRefillLeavesTheButtonsWorking)
{
    ResultStage s;
    PlayWorld::choose(GAMEMODE_QUEST, 0);
    stat()->setRemainHeart(0);
    stat()->setGemCount(0);
    s.open(6, RESULT_GAME_OVER);
    s.doubleTap(0);
    ASSERT_TRUE(s.world.driver().tap(s.popupButton(POPUP_RESULT_CANCEL)));
    s.world.driver().step(0.5f);
    // After a failed quest index 1 leads home, while after a cleared one home is index 0 and index
    // 1 is next.
    s.doubleTap(1);
    EXPECT_EQ(s.screen->calls, std::vector<std::string>{"mainMenu 3"});
}
