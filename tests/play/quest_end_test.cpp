#include "Classes/data/GameStat.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/play/ContinuePopLayer_Quest.h"
#include "Classes/play/GameResult.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/ui/LayerPopup.h"
#include "PlayWorld.h"
#include "QuestSteps.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>

using playtest::PlayWorld;
using playtest::questScreen;

namespace {

// Stages without goals: the first move clears them. Stars: the moves or seconds left for three, then two.
// No gems are won, so that no notice covers the result popup's buttons.
const char* const kMoveStage = "1/2/1/1/0/1/8/14,7/x/0/0/0/0/0/150";
const char* const kTimeStage = "1/2/1/1/0/2/60/40,20/x/0/0/0/0/0/150";
// A stage whose goal (a score no first moves reach) keeps it going until the time runs out.
const char* const kLongTimeStage = "1/2/1/1/3/2/20/40,20/x/0/0/0/0/30000/150";

GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

bool played(PlayWorld& world, const std::string& file)
{
    const auto sounds = world.driver().soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

/// Steps until `done` holds or `seconds` have passed.
bool stepUntil(PlayWorld& world, const std::function<bool()>& done, float seconds)
{
    for (float t = 0; t < seconds; t += 0.1f) {
        if (done())
            return true;
        world.driver().step(0.1f);
    }
    return done();
}

/// A stage table kept from an earlier game of the process holds no stars for the first two quest stages, and no
/// quest stage counts as cleared.
void forgetStars()
{
    MissionInfo::updateMyLevel(GAMEMODE_QUEST, 0);
    for (int stage : {0, 1})
        SecurePref::sharedInstance()->setIntegerForKey(
            "Mission" + std::to_string(GAMEMODE_QUEST) + "Level" + std::to_string(stage) + "_Star", 0);
}

/// The stars the stage table keeps for the first quest stage, as a fresh read of it shows.
int storedStars(const char* record)
{
    PlayWorld::chooseQuestStage(record);
    const MissionInfo* info = MissionInfo::getMissionInfo(GAMEMODE_QUEST, 0);
    return info ? info->getStarCount() : -1;
}

/// Plays the first move of a stage without goals and steps, a frame at a time, until the body has cleared it: the
/// screen has not yet heard of the clear.
bool clearByOneMove(PlayWorld& world)
{
    if (!playtest::startQuestPlay(world) || !playtest::playQuestHintMove(world))
        return false;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        if (questScreen()->body()->m_sResultState == PZRESULT_CLEARED)
            return true;
        world.driver().frames(1);
    }
    return false;
}

ResultLayer* stepToResult(PlayWorld& world, float seconds = 30)
{
    stepUntil(
        world, [&world] { return world.driver().find<ResultLayer>() != nullptr; }, seconds);
    return world.driver().find<ResultLayer>();
}

/// Taps a button of the result popup once its buttons show.
bool tapResultButton(PlayWorld& world, std::size_t index)
{
    ResultLayer* result = world.driver().find<ResultLayer>();
    if (!result)
        return false;
    const auto shown = [result, index] {
        const auto& buttons = result->getButtonMenu()->getChildren();
        return index < buttons.size() && testsupport::Driver::isShown(buttons[index].get());
    };
    if (!stepUntil(world, shown, 10))
        return false;
    world.driver().step(0.5f);
    return world.driver().tap(result->getButtonMenu()->getChildren()[index].get());
}

} // namespace

TEST(QuestEnd, AMoveAndATimeStageAreClearedByTouchesAndTheirStarsStored)
{
    const struct
    {
        const char* what;
        const char* record;
    } cases[] = {{"move stage", kMoveStage}, {"time stage", kTimeStage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld world;
        forgetStars();
        PlayWorld::chooseQuestStage(c.record);
        stat()->setGoldCount(1000);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(clearByOneMove(world));
        PuzzleLayer_Quest* layer = questScreen();
        // The clear is stored once the screen hears of it, before its countdown: the three stars the moves or
        // seconds left are going to light, the first clear's gold times those stars, and no game to resume.
        ASSERT_TRUE(stepUntil(
            world, [] { return g_MsgManager.IsEmpty(); }, 5));
        world.driver().frames(1);
        EXPECT_EQ(g_Data._bExistSaveGame, 0) << "no game is left to resume after a clear";
        EXPECT_EQ(stat()->getGoldCount(), 1000 + 3 * 150);
        EXPECT_LT(layer->shownStars(), 3) << "the countdown has not yet begun";
        EXPECT_EQ(SecurePref::sharedInstance()->getIntegerForKey(
                      "Mission" + std::to_string(GAMEMODE_QUEST) + "Level1_Star", 0),
                  3);
        // Well over the three-star count is left: the countdown fills the bar to its end.
        ResultLayer* result = stepToResult(world);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(layer->shownStars(), 3);
        EXPECT_EQ(layer->body()->m_nStar, 3);
        EXPECT_EQ(layer->getChildByTag(TAG_RESULT_LAYER), result);
        EXPECT_EQ(g_Data._bExistSaveGame, 0);
        for (const char* sound : {"wavLevelClear.ogg", "complete.ogg"})
            EXPECT_TRUE(played(world, sound)) << sound;
        world.driver().step(3);
        EXPECT_NE(world.driver().findLabel("450", result), nullptr) << "the popup shows the gold paid";
        EXPECT_EQ(stat()->getGoldCount(), 1000 + 3 * 150) << "and pays nothing more";
        world.driver().screenshot(
            world.shotPath(std::string("quest_result_") + (c.record == kMoveStage ? "move" : "time") + ".png"));
        EXPECT_EQ(storedStars(c.record), 3);
    }
}

TEST(QuestEnd, EachMoveLeftAtTheClearCountsAndExactlyTheStarCountsEarnTheirStar)
{
    // 14 steps of 0.5 / 14 added up in floats stop just short of the full bar.
    const struct
    {
        const char* record;
        int movesLeft;
        int starsAtClear;
        int stars;
    } cases[] = {
        {kMoveStage, 0, 1, 1},
        {kMoveStage, 6, 1, 1},
        {kMoveStage, 7, 1, 2},
        {kMoveStage, 13, 1, 2},
        {kMoveStage, 14, 1, 3},
        // A three-star count of 0 counts as 1; with a two-star count of 0 the goals alone earn two stars.
        {"1/2/1/1/0/1/8/0,0/x/0/0/0/0/0/150", 1, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << " with " << c.movesLeft << " moves left");
        PlayWorld world;
        forgetStars();
        PlayWorld::chooseQuestStage(c.record);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(clearByOneMove(world));
        PuzzleLayer_Quest* layer = questScreen();
        EXPECT_EQ(layer->body()->m_nStar, c.starsAtClear) << "the goals met light the first star";
        // The countdown starts 2.5 s after the clear, from what is left then.
        layer->body()->setMovePoint(c.movesLeft);
        if (c.movesLeft == 7 && c.record == kMoveStage) {
            world.driver().step(2.5f + 0.35f);
            world.driver().screenshot(world.shotPath("quest_star_bar_countdown.png"));
        }
        ASSERT_NE(stepToResult(world), nullptr);
        EXPECT_EQ(layer->body()->m_nStar, c.stars);
        EXPECT_EQ(layer->body()->getMovePoint(), 0);
        EXPECT_LE(layer->expBar()->getContentSize().width, layer->star(2)->getPosition().x + 1)
            << "the bar never grows past its end";
        EXPECT_EQ(storedStars(c.record), c.stars);
    }
}

TEST(QuestEnd, TheCountdownSpendsAPartOfASecondLeftAsATickOfItsOwn)
{
    // 40 seconds left for three stars, 20 for two; each star pays the stage's 150 gold once more.
    const struct
    {
        float secondsLeft;
        int ticks;
        int stars;
    } cases[] = {
        {39.5f, 40, 3}, {40.0f, 40, 3}, {19.5f, 20, 2}, {20.0f, 20, 2}, {0.4f, 1, 1}, {0.0f, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondsLeft << " s left");
        PlayWorld world;
        forgetStars();
        PlayWorld::chooseQuestStage(kTimeStage);
        stat()->setGoldCount(1000);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(clearByOneMove(world));
        PuzzleLayer_Quest* layer = questScreen();
        KQuestLevelData* level = layer->body()->m_pLevelData;
        level->m_fElapsed = level->m_fLimit - c.secondsLeft;
        ASSERT_NE(stepToResult(world), nullptr);
        EXPECT_EQ(layer->body()->m_nStar, c.stars);
        EXPECT_EQ(stat()->getGoldCount(), 1000 + 150 * c.stars) << "the gold paid goes with the stars stored";
        const float full = layer->star(2)->getPosition().x;
        EXPECT_NEAR(layer->expBar()->getContentSize().width, full * (0.5f + 0.5f * c.ticks / 40.0f), 1.0f)
            << "the bar has taken one step a tick";
        EXPECT_GE(level->m_fElapsed, level->m_fLimit) << "the clock has reached its limit";
        EXPECT_EQ(layer->moveLabel()->getString(), "0:00");
        EXPECT_EQ(storedStars(kTimeStage), c.stars);
    }
}

TEST(QuestEnd, QuestionStonesStayQuestionStonesAsTheClearedBoardFades)
{
    PlayWorld world;
    forgetStars();
    PlayWorld::chooseQuestStage(kMoveStage);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(clearByOneMove(world));
    PuzzleLayer_Quest* layer = questScreen();
    KPuzzleBoard& board = layer->body()->m_PuzzleData.m_Board;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            board.at(x, y).set(PZCELL_RUNESTORE);
    ASSERT_TRUE(stepUntil(
        world, [layer] { return layer->scorePanel()->getNumberOfRunningActions() > 0; }, 30))
        << "the board's ending fade begins as the panel slides out";
    world.driver().step(1);
    world.driver().screenshot(world.shotPath("quest_clear_fade.png"));
    engine::SpriteFrame* stone =
        engine::SpriteFrameCache::instance().getSpriteFrameByName("puzzle_quest_question_stone.png");
    ASSERT_NE(stone, nullptr);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_TRUE(layer->boardView()->rune(x, y)->isFrameDisplayed(stone)) << "cell " << x << "," << y;
}

TEST(QuestEnd, TimeRunsOutAContinueBoughtGivesItsSecondsAndARefusalEndsTheGame)
{
    PlayWorld world;
    forgetStars();
    PlayWorld::chooseQuestStage(kLongTimeStage);
    stat()->setGemCount(1);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(playtest::startQuestPlay(world));
    PuzzleLayer_Quest* layer = questScreen();
    KQuestLevelData* level = layer->body()->m_pLevelData;

    ASSERT_TRUE(stepUntil(
        world, [&world] { return world.driver().find<ContinuePopLayer_Quest>() != nullptr; }, 30));
    EXPECT_EQ(layer->moveLabel()->getString(), "0:00");
    EXPECT_TRUE(layer->isBodyLocked());
    // The player thinks it over for half a minute: the clock holds meanwhile.
    world.driver().step(30);
    auto* offer = world.driver().find<ContinuePopLayer_Quest>();
    ASSERT_NE(offer, nullptr);
    world.driver().screenshot(world.shotPath("quest_continue_offer.png"));
    ASSERT_TRUE(world.driver().tap(offer->getYesButton()));
    world.driver().step(0.5f);
    EXPECT_EQ(stat()->getGemCount(), 0);
    EXPECT_FALSE(layer->isBodyLocked());
    EXPECT_NEAR(level->m_fLimit - level->m_fElapsed, 15, 0.6f) << "the bought seconds are all there";
    EXPECT_EQ(g_Data._bExistSaveGame, 1) << "a bought continue keeps the saved game";

    // The second time out: refused, down to the game over.
    ASSERT_TRUE(stepUntil(
        world, [&world] { return world.driver().find<ContinuePopLayer_Quest>() != nullptr; }, 30));
    ASSERT_TRUE(world.driver().tap(world.driver().find<ContinuePopLayer_Quest>()->getNoButton()));
    ResultLayer* result = stepToResult(world, 10);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(g_Data._bExistSaveGame, 0) << "a game over drops the saved game";
    EXPECT_TRUE(played(world, "wavLevelFailed.ogg"));
    EXPECT_EQ(storedStars(kLongTimeStage), 0);
}

TEST(QuestEnd, RetryAndNextEachCostAHeartAndWithoutOneOfferTheRefill)
{
    PlayWorld world;
    const char* const kTwoStages[] = {kMoveStage, "2/2/1/2/0/1/10/14,7/x/0/0/0/0/0/150"};
    Json::Value raws(Json::arrayValue);
    for (const char* record : kTwoStages) {
        Json::Value stage;
        stage["data"] = record;
        raws.append(stage);
    }
    MissionInfo::parseMissionInfo(raws);
    PlayWorld::choose(GAMEMODE_QUEST, 0);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(clearByOneMove(world));
    ASSERT_NE(stepToResult(world), nullptr);

    // Next, with a heart: the page turns to the second stage.
    stat()->setRemainHeart(3);
    ASSERT_TRUE(tapResultButton(world, 1));
    PuzzleLayer_Quest* layer = questScreen();
    ASSERT_TRUE(stepUntil(
        world, [layer] { return layer->pageTurnTexture() && layer->pageTurnTexture()->isVisible(); }, 5));
    world.driver().step(0.25f);
    world.driver().screenshot(world.shotPath("quest_page_turn.png"));
    EXPECT_EQ(stat()->getRemainHeart(), 2);
    ASSERT_NE(playtest::stepToMissionPopup(world), nullptr) << "the next stage begins with its missions";
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), 1);
    EXPECT_EQ(layer->levelLabel()->getString(), "Level 2");
    EXPECT_EQ(layer->body()->m_nStar, 1) << "no star is inherited from the stage before";
    EXPECT_EQ(layer->shownStars(), 1) << "a stage without goals has met them all";
    EXPECT_EQ(layer->body()->getMovePoint(), 17);

    // The second stage runs out of moves with no chance left: game over, then a retry.
    ASSERT_TRUE(playtest::startQuestPlay(world));
    g_Data.ChanceSetNum(0);
    layer->body()->setMovePoint(1);
    layer->body()->m_pLevelData->m_sTargetScore = 30000;
    layer->body()->m_nTargetScore = 30000;
    ASSERT_TRUE(playtest::playQuestHintMove(world));
    ASSERT_NE(stepToResult(world), nullptr);
    ASSERT_TRUE(tapResultButton(world, 0));
    world.driver().step(1);
    EXPECT_EQ(stat()->getRemainHeart(), 1);
    ASSERT_NE(playtest::stepToMissionPopup(world), nullptr) << "the retried stage begins again";
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), 1);
    EXPECT_EQ(g_Data.ChanceGetNum(), 3);
    EXPECT_EQ(layer->body()->m_sItemCount, 0) << "a retry starts with an empty item bar";

    // Without a heart, a retry offers the refill and does nothing else.
    ASSERT_TRUE(playtest::startQuestPlay(world));
    g_Data.ChanceSetNum(0);
    stat()->setRemainHeart(0);
    layer->body()->setMovePoint(1);
    layer->body()->m_pLevelData->m_sTargetScore = 30000;
    layer->body()->m_nTargetScore = 30000;
    ASSERT_TRUE(playtest::playQuestHintMove(world));
    ASSERT_NE(stepToResult(world), nullptr);
    ASSERT_TRUE(tapResultButton(world, 0));
    world.driver().step(1);
    EXPECT_NE(world.driver().find<LayerPopup>(), nullptr) << "the refill is offered";
    EXPECT_NE(world.driver().find<ResultLayer>(), nullptr) << "the result stays";
    EXPECT_EQ(stat()->getRemainHeart(), 0);
}

TEST(QuestEnd, ARecordResumedInTheContinueOfferAsksAgainAndOneResumedAsClearedEndsAsCleared)
{
    {
        SCOPED_TRACE("saved in the continue offer");
        PlayWorld world;
        PlayWorld::chooseQuestStage(kLongTimeStage);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(playtest::startQuestPlay(world));
        ASSERT_TRUE(stepUntil(
            world, [&world] { return world.driver().find<ContinuePopLayer_Quest>() != nullptr; }, 30));
        ASSERT_EQ(g_Data._bExistSaveGame, 1);

        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_RESUME));
        PuzzleLayer_Quest* layer = questScreen();
        world.driver().step(0.5f);
        EXPECT_TRUE(layer->isBodyLocked()) << "the board takes no touch while the offer comes back";
        ASSERT_TRUE(stepUntil(
            world, [&world] { return world.driver().find<ContinuePopLayer_Quest>() != nullptr; }, 5));
        world.driver().step(3);
        EXPECT_TRUE(layer->isBodyLocked());
    }
    {
        // The game no longer saves a cleared stage (the clear ends the saved game); earlier ones did, and such a
        // record still ends as cleared, paid as a repeat clear: a tenth of the stage's gold.
        SCOPED_TRACE("saved as cleared");
        PlayWorld world;
        forgetStars();
        PlayWorld::chooseQuestStage(kMoveStage);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(clearByOneMove(world));
        questScreen()->SaveGame(false);
        ASSERT_EQ(g_Data._bExistSaveGame, 1);
        stat()->setGoldCount(1000);

        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_RESUME));
        PuzzleLayer_Quest* layer = questScreen();
        ResultLayer* result = stepToResult(world);
        ASSERT_NE(result, nullptr) << "the clear runs again a second after the resume";
        EXPECT_EQ(layer->body()->m_nStar, 3);
        EXPECT_EQ(storedStars(kMoveStage), 3);
        EXPECT_EQ(g_Data._bExistSaveGame, 0);
        EXPECT_EQ(stat()->getGoldCount(), 1000 + 3 * 15);
        world.driver().step(3);
        EXPECT_NE(world.driver().findLabel("45", result), nullptr);
    }
}
