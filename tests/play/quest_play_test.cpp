/*
 * Drives the quest screen through a headless-style game world and checks what a player would
 * notice: the start popup, touches, pauses, goal panels, retry, resume and bonuses. The tests pick
 * a stage by its record string, run the quest scene, and mostly call startPlay to get past the
 * reveal and popup before looking at the body. Time moves only when the driver steps, so a check
 * made without a step sees the immediate effect of the call before it. Running a scene again
 * replaces the screen, so layer and level pointers have to be fetched anew afterwards.
 */
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/MissionInfoLayer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/QuestMissionLayer.h"
#include "Classes/rules/KQuestLevelData.h"
#include "PlayWorld.h"
#include "QuestSteps.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using playtest::PlayWorld;
using playtest::questCellView;
using playtest::stepToMissionPopup;

namespace {

// The slash-separated record gives a limit mode of 1 (moves) with a limit of 20, star marks at 900
// and 600, no first goal, a second goal of kind 2 with data 1,2, a target score of 3000 and 150
// gold.
const char* const kMoveStage = "1/2/1/1/3/1/20/900,600/x/0/0/2/1,2/3000/150";

// Looks the screen up at the moment of the call, so a test that has run a second scene gets the
// new one rather than a stale pointer.
PuzzleLayer_Quest* screen()
{
    return playtest::questScreen();
}

bool startPlay(PlayWorld& world)
{
    return playtest::startQuestPlay(world);
}

} // namespace

// The hint supplies a legal swap for whatever board was dealt, so the test relies on no particular
// layout. Tapping its two cells in turn goes through the same touch path a player uses.
TEST(QuestPlay, StartsOnlyWhenTheMissionPopupIsTappedAwayAndThenTakesASwap)
{
    PlayWorld world;
    PlayWorld::chooseQuestStage(kMoveStage);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    PuzzleLayer_Quest* layer = screen();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->levelLabel()->getString(), "Level 1");

    ASSERT_NE(stepToMissionPopup(world), nullptr) << "the begin reveal ends in the mission popup";
    // Three seconds pass without a tap to show that the popup does not time out: play stays off
    // and the board stays locked until startPlay taps it away.
    world.driver().step(3);
    EXPECT_FALSE(layer->body()->m_bPlaying) << "nothing runs while the popup is up";
    EXPECT_TRUE(layer->body()->m_nFlags & PZBODY_LOCKED);
    world.driver().screenshot(world.shotPath("quest_mission_popup.png"));

    ASSERT_TRUE(startPlay(world));
    EXPECT_EQ(world.driver().find<MissionInfoLayer>(), nullptr);
    const int moves = layer->body()->getMovePoint();
    EXPECT_EQ(moves, 27) << "a stage of 20 moves gives 7 more";
    EXPECT_EQ(layer->moveLabel()->getString(), std::to_string(moves));
    world.driver().screenshot(world.shotPath("quest_play.png"));

    stHintArray hint;
    ASSERT_TRUE(layer->body()->MakeHint(hint));
    world.driver().tap(questCellView(hint.entry[0].x1, hint.entry[0].y1));
    world.driver().tap(questCellView(hint.entry[0].x2, hint.entry[0].y2));
    // The swap has to play out, matches and falls included, before the move count and the save
    // flag are read.
    world.driver().step(6);
    EXPECT_EQ(layer->body()->getMovePoint(), moves - 1) << "a swap on the quest board's cells spends a move";
    EXPECT_EQ(g_Data._bExistSaveGame, 1) << "the finished move is saved";
}

// Both screens hand out the starting items of a stage one after another, each faded into its slot: two, and
// a third in 3 cases of 10.
TEST(QuestPlay, BothScreensStartAStageWithTwoOrThreeItemsEachFadedIntoItsSlot)
{
    // ASSERT_TRUE inside the lambda returns from the lambda only, so after a missing button the
    // test itself carries on. The lambda must return void for that macro to compile.
    const auto expectItems = [](int held, const MenuLayerOnGameBase* bar) {
        EXPECT_TRUE(held == 2 || held == 3) << held << " items";
        for (int slot = 0; slot < held; ++slot) {
            const engine::MenuItemSprite* button = bar->getItemButton(slot);
            ASSERT_TRUE(button);
            EXPECT_TRUE(testsupport::Driver::isShown(button)) << "slot " << slot;
            EXPECT_EQ(button->getOpacity(), 255) << "slot " << slot;
        }
    };
    // Either count of items is accepted, so the test need not know which one a seed draws; several
    // seeds merely give both counts a chance to turn up.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        PlayWorld world;
        PuzzleLayer* classic = world.startClassic(); // easy mode, stage 0, level 1
        ASSERT_TRUE(classic);
        // Allows half a second for each of up to three items, after 1.2 seconds of lead-in and
        // with 0.2 to spare: 2.9 seconds in all. A shorter step could catch the last button still
        // fading, below opacity 255.
        world.driver().step(1.2f + 3 * 0.5f + 0.2f);
        expectItems(classic->body()->m_sItemCount, classic->_pMenuOnGame);

        PlayWorld::chooseQuestStage(kMoveStage);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(startPlay(world));
        world.driver().step(3 * 0.5f + 0.2f);
        expectItems(screen()->body()->m_sItemCount, screen()->_pMenuOnGame);
    }
}

TEST(QuestPlay, TouchesAboveOrLeftOfTheBoardOrOnALockedBoardSelectNothing)
{
    PlayWorld world;
    PlayWorld::chooseQuestStage(kMoveStage);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    // Locked: the reveal and the popup are still running.
    world.driver().tap(questCellView(2, 3));
    world.driver().step(0.2f);
    EXPECT_FALSE(screen()->body()->m_nFlags & PZBODY_SELECTED);
    ASSERT_TRUE(startPlay(world));
    // The first point lies left of the board and the second above it. Together with the accepted
    // tap at y 110 below, the rejected one at y 101 pins the top edge to a band of nine points.
    for (const engine::Vec2 view : {engine::Vec2{44, 200}, engine::Vec2{100, 101}}) {
        world.driver().tap(view);
        world.driver().step(0.2f);
        EXPECT_FALSE(screen()->body()->m_nFlags & PZBODY_SELECTED) << view.x << "," << view.y;
    }
    // The top row of the quest board lies 17 points lower than the classic one.
    world.driver().tap({71, 110});
    world.driver().step(0.2f);
    EXPECT_TRUE(screen()->body()->m_nFlags & PZBODY_SELECTED);
}

// busy() stays nonzero while at least one pause reason is set, and lifting one reason must leave
// the others standing. A single shared flag would fail here, because the spirit's end would open
// the gate under the help pages.
TEST(QuestPlay, TheGateHoldsMessagesAndTheClockWhileAPopupIsUpEvenWhenASpiritSetsOff)
{
    PlayWorld world;
    PlayWorld::chooseQuestStage(kMoveStage);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(startPlay(world));
    PuzzleLayer_Quest* layer = screen();
    layer->popupHelp();
    EXPECT_NE(layer->busy(), 0);
    // A spirit that sets off behind the help pages lifts only its own reason.
    layer->setPause(PLAY_PAUSE_SPIRIT, true);
    layer->setPause(PLAY_PAUSE_SPIRIT, false);
    // The message is only a probe: still being queued after half a second shows the gate is shut,
    // and being gone a tenth of a second after the help closes shows it has opened.
    g_MsgManager.Send(PZMSG_DESELECTRUNE, 0, 0, 0);
    world.driver().step(0.5f);
    EXPECT_FALSE(g_MsgManager.IsEmpty()) << "the message waits behind the gate";
    layer->helpPagesClosed();
    world.driver().step(0.1f);
    EXPECT_TRUE(g_MsgManager.IsEmpty());
    EXPECT_EQ(layer->busy(), 0);

    // So does the notice that saves are failing.
    layer->setPause(PLAY_PAUSE_NOTICE, true);
    layer->setPause(PLAY_PAUSE_SPIRIT, true);
    layer->setPause(PLAY_PAUSE_SPIRIT, false);
    EXPECT_NE(layer->busy(), 0) << "a spirit's end lifted the notice's reason";
    layer->setPause(PLAY_PAUSE_NOTICE, false);
    EXPECT_EQ(layer->busy(), 0);
}

// In the expected kinds, 15 is the score, 1 the shapes, and 0 an empty slot. The last record has a
// target of 3000, a first goal of 1 and a second of 2, which gives 15, 1, 2 in that order.
TEST(QuestPlay, GoalPanelsTakeTheLayoutOfTheirKinds)
{
    const struct
    {
        const char* what;
        const char* record;
        int layout;
        std::array<int, 3> kinds;
    } cases[] = {
        {"one mission", "1/2/1/1/3/1/20/900,600/x/0/0/2/1,2/0/150", 0, {2, 0, 0}},
        {"a score and a mission", "1/2/1/1/3/1/20/900,600/x/0/0/2/1,2/3000/150", 1, {15, 2, 0}},
        {"shapes and a mission", "1/2/1/1/3/1/20/900,600/x/1/1,15/2/1,2/0/150", 2, {1, 2, 0}},
        {"a score, shapes and a mission", "1/2/1/1/3/2/60/900,600/x/1/1,15/2/1,2/3000/150", 3, {15, 1, 2}},
    };
    PlayWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld::chooseQuestStage(c.record);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        PuzzleLayer_Quest* layer = screen();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->panelLayout(), c.layout);
        EXPECT_EQ(layer->missionKinds(), c.kinds);
        int panels = 0;
        for (int i = 0; i < 3; ++i)
            panels += layer->scorePanel()->getChildByTag(PuzzleLayer_Quest::kTagPanel + i) != nullptr;
        // Empty slots must have no panel node. For kinds 15, 2, 0 there is one zero, so two panels
        // are expected.
        EXPECT_EQ(panels, 3 - static_cast<int>(std::count(c.kinds.begin(), c.kinds.end(), 0)));
        EXPECT_NE(layer->scorePanel()->getChildByTag(PuzzleLayer_Quest::kTagPanelBack), nullptr);
        world.driver().step(4);
        world.driver().screenshot(world.shotPath("quest_panels_" + std::to_string(c.layout) + ".png"));
    }
}

TEST(QuestPlay, ARetryStartsWithOneStarAndNoScore)
{
    PlayWorld world;
    PlayWorld::chooseQuestStage(kMoveStage);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(startPlay(world));
    PuzzleLayer_Quest* layer = screen();
    const int moves = layer->body()->getMovePoint();
    // Stars and score are set to values a fresh stage would not have, so the checks after the
    // restart cannot pass on leftovers. The moves must equal the starting count again, not be
    // added to it.
    layer->body()->m_nStar = 3;
    layer->body()->m_pLevelData->m_sScore = 2500;
    layer->set_Life(2);
    layer->restartGame(false);
    EXPECT_EQ(layer->body()->m_nStar, 1);
    EXPECT_EQ(layer->body()->m_pLevelData->m_sScore, 0);
    EXPECT_EQ(layer->body()->getMovePoint(), moves);
    EXPECT_TRUE(startPlay(world)) << "the retried stage reveals, shows its missions and plays again";
}

TEST(QuestPlay, AResumedStageGoesOnFromItsSavedMovesAndGoalShape)
{
    const char* const kShapeStage = "1/2/1/1/3/1/20/900,600/x/1/3,15/2/1,2/0/150";
    const struct
    {
        const char* what;
        bool allMatched;
    } cases[] = {{"part-way through the shapes", false}, {"every shape matched", true}};
    PlayWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld::chooseQuestStage(kShapeStage);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(startPlay(world));
        PuzzleLayer_Quest* layer = screen();
        KQuestLevelData* level = layer->body()->m_pLevelData;
        ASSERT_GE(level->shapeCount(), 2u);
        // Stand for the matches: the matcher moves on to the second shape, or past the last.
        const std::int16_t firstId = level->m_sFirstShapeId;
        // gotoShape takes its starting shape from this field, so the field is changed just for the
        // call, with 0 meaning no shape is left. It is put back before saving, so that the resumed
        // position has to come from the matcher's own progress.
        level->m_sFirstShapeId = c.allMatched ? 0 : level->m_sShapeId[1];
        layer->body()->GetShapeMatcher().gotoShape();
        level->m_sFirstShapeId = firstId;
        // Copied out now because level belongs to the screen that the resume replaces. The 0
        // matches what the later check uses when the matcher has no current shape.
        const int expectedId = c.allMatched ? 0 : level->m_sShapeId[1];
        // Eleven differs from the 27 moves a 20-move stage starts with, so a resume that dealt a
        // fresh stage would be noticed.
        layer->body()->setMovePoint(11);
        layer->SaveGame(false);

        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_RESUME));
        layer = screen();
        ASSERT_NE(layer, nullptr);
        world.driver().step(4);
        EXPECT_EQ(world.driver().find<MissionInfoLayer>(), nullptr) << "a resumed stage shows no mission popup";
        EXPECT_EQ(layer->body()->getMovePoint(), 11);
        const KRunePuzzleShape_Abstract* current = layer->body()->GetShapeMatcher().current();
        EXPECT_EQ(current ? current->getID() : 0, expectedId);
        EXPECT_TRUE(layer->body()->m_bPlaying);
        EXPECT_FALSE(layer->body()->m_nFlags & PZBODY_LOCKED);
    }
}

// A time bonus first takes seconds off the elapsed time, and only the excess lengthens the limit,
// with fractions dropped. So 12.4 elapsed less 5 leaves 7 and the limit stays 60, while 3.6 less
// 10 leaves 0 and the missing 6.4 raises the limit to 66.
TEST(QuestPlay, AChanceBonusAddsMovesOrSecondsAndLengthensTheLimitByWhatExceedsTheElapsedTime)
{
    const struct
    {
        const char* what;
        const char* record;
        float elapsed;
        int amount;
        float elapsedAfter;
        float limitAfter;
    } cases[] = {
        {"seconds within the elapsed time", "1/2/1/1/3/2/60/900,600/x/0/0/2/1,2/0/150", 12.4f, 5, 7, 60},
        {"seconds beyond the elapsed time", "1/2/1/1/3/2/60/900,600/x/0/0/2/1,2/0/150", 3.6f, 10, 0, 66},
    };
    PlayWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld::chooseQuestStage(c.record);
        world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_TRUE(startPlay(world));
        PuzzleLayer_Quest* layer = screen();
        KQuestLevelData* level = layer->body()->m_pLevelData;
        ASSERT_FALSE(level->isMoveLimited());
        level->m_fElapsed = c.elapsed;
        layer->chanceAddBonus(2, c.amount);
        EXPECT_FLOAT_EQ(level->m_fElapsed, c.elapsedAfter);
        EXPECT_FLOAT_EQ(level->m_fLimit, c.limitAfter);
        // The label shows the time remaining: 60 less 7 gives 53, shown as 0:53, and 66 less 0
        // gives 1:06. No step comes between the bonus and this check, so the call itself must
        // refresh the label.
        const int seconds = static_cast<int>(c.limitAfter - c.elapsedAfter);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%d:%02d", seconds / 60, seconds % 60);
        EXPECT_EQ(layer->moveLabel()->getString(), clock) << "the clock shows the new time at once";
    }
    // A move stage takes the amount as moves.
    PlayWorld::chooseQuestStage(kMoveStage);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(startPlay(world));
    const int moves = screen()->body()->getMovePoint();
    screen()->chanceAddBonus(1, 5);
    EXPECT_EQ(screen()->body()->getMovePoint(), moves + 5);
    EXPECT_EQ(screen()->moveLabel()->getString(), std::to_string(moves + 5));
}
