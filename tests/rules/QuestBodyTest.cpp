/*
 * Runs the quest rules without a screen and checks stage parsing, missions, the clock, poison,
 * goal shapes and item slots. Most tests load a stage with start(), then either play a whole move
 * through the bot or write fields of the body and stage directly and call one rule method, which
 * isolates that rule from the cascade. Messages reach bot.log only when the bot pumps the global
 * queue, so a direct rule call needs bot.pump() before the log is checked. Two tests skip start()
 * and work on bare KQuestLevelData objects, where stage is still null.
 */
#include "BoardText.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/rules/KQuestLevelManager.h"
#include "Classes/rules/KRunePuzzleShape_Abstract.h"
#include "Classes/rules/ePZMSG.h"
#include "RulesBot.h"
#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using rulestest::RulesBot;
using rulestest::RulesWorld;

int count(const std::vector<tagLogicMsg>& msgs, std::uint16_t op)
{
    return static_cast<int>(std::count_if(msgs.begin(), msgs.end(), [op](const tagLogicMsg& m) { return m.op == op; }));
}

// Member order matters: world fills the global tables and empties the message queue before body
// exists, and bot keeps a reference to body. Destruction runs in reverse, so the queue is reset
// last.
struct Quest : ::testing::Test
{
    RulesWorld world;
    KPuzzleBody_Quest body;
    RulesBot<KPuzzleBody_Quest> bot{body, 5};
    KQuestLevelData* stage = nullptr;

    // index counts the quest records of the stage table from 0, so 1 is the second of them.
    // Logging starts only after startQuest, so the log holds nothing from the set-up and counts
    // begin at the first move. Calling start() again within a test sets the same body up anew and
    // points stage at the new game.
    void start(int index, std::uint32_t seed = 1234)
    {
        RulesWorld::choose(GAMEMODE_QUEST, index);
        stage = g_Data._questLevelManager.gameStart(MissionInfo::getMissionInfo(GAMEMODE_QUEST, index));
        ASSERT_NE(stage, nullptr);
        bot.startQuest(seed, stage);
        bot.keepLog = true;
        bot.log.clear();
    }
    /// Any swap the hint search finds, played to the end of its move.
    void playOneMove()
    {
        stHintArray hint;
        ASSERT_TRUE(body.MakeHint(hint));
        ASSERT_TRUE(bot.swap(hint.entry[0].x1, hint.entry[0].y1, hint.entry[0].x2, hint.entry[0].y2));
        // settle() also returns when the body waits for a decision, so the move may end in a
        // cleared stage or a continue offer and not in an idle board.
        ASSERT_TRUE(bot.settle());
    }
};

TEST_F(Quest, StageObjectsFromTheTable)
{
    start(RulesWorld::kQuestTimedIce);
    EXPECT_FALSE(stage->isMoveLimited());
    // The record reads limit mode 2, limit 60, goals "4,2" and "2,1", target 2000. The target is
    // held in hundreds, so 2000 becomes 20, and a timed stage shows a single move.
    EXPECT_EQ(stage->m_fLimit, 60.0f);
    EXPECT_EQ(stage->m_nMoves, 1);
    EXPECT_EQ(stage->m_sTargetScore, 20);
    EXPECT_EQ(stage->m_Mission[0].m_nKind, QMISSION_ICE);
    EXPECT_EQ(stage->m_Mission[0].m_sTarget, 4);
    EXPECT_EQ(stage->m_Mission[0].m_sBatch, 2);
    EXPECT_EQ(stage->m_Mission[1].m_nKind, QMISSION_TUPLE2);
    EXPECT_EQ(stage->m_Mission[1].m_sTarget, 1);
    EXPECT_EQ(body.getMovePoint(), 1);

    start(RulesWorld::kQuestShapesAndCombo);
    EXPECT_TRUE(stage->isMoveLimited());
    EXPECT_EQ(body.getMovePoint(), 27) << "the stage's 20 moves and 7 bonus moves";
    // The shape goal comes first in the record, yet the combo goal lands in place 0.
    EXPECT_EQ(stage->m_Mission[0].m_nKind, QMISSION_COMBO2) << "goal shapes take no mission place";
    EXPECT_EQ(stage->shapeCount(), 2u);
    EXPECT_EQ(stage->m_sFirstShapeId, 1);

    start(RulesWorld::kQuestShapesWithHoles);
    ASSERT_EQ(stage->shapeCount(), 2u) << "0 and ids without a shape are skipped";
    EXPECT_EQ(stage->shape(0)->getID(), 5);
    EXPECT_EQ(stage->shape(1)->getID(), 7);
}

TEST_F(Quest, MissionKindsAndFields)
{
    struct Kind
    {
        int clearType;
        const char* data;
        int kind;
    };
    // For clear type 2 the first field is one less than the combo length: 3 gives QMISSION_COMBO4.
    // For type 3 it is the tuple size itself: 2 gives QMISSION_TUPLE2. Lengths without a kind,
    // such as 6 and 7 here, and the clear type 8 give 0.
    for (const Kind& k : {Kind{1, "12,0,7", QMISSION_SHAPE}, Kind{2, "3,15", QMISSION_COMBO4}, Kind{2, "6,1", 0},
                          Kind{3, "2,5", QMISSION_TUPLE2}, Kind{3, "7,1", 0}, Kind{4, "6,3", QMISSION_ICE},
                          Kind{5, "", QMISSION_POISON}, Kind{6, "4,2", QMISSION_RUNESTORE}, Kind{8, "1", 0}})
        EXPECT_EQ(KQuestLevelManager::getMissionTypeConvert(k.clearType, k.data), k.kind) << k.clearType << k.data;

    KQuestLevelManager& manager = g_Data._questLevelManager;
    KQuestLevelData level;
    // The result is the next free mission place, or 0 when the data is refused. Filling place 0
    // gives 1 and place 1 gives 2.
    EXPECT_EQ(manager.addLevelDataMission(0, &level, QMISSION_COMBO4, "3"), 0) << "a combo needs its target field";
    EXPECT_EQ(manager.addLevelDataMission(0, &level, QMISSION_COMBO4, "3,15"), 1);
    EXPECT_EQ(level.m_Mission[0].m_sTarget, 15);
    EXPECT_EQ(manager.addLevelDataMission(1, &level, QMISSION_ICE, "6,3"), 2);
    EXPECT_EQ(level.m_Mission[1].m_sTarget, 6);
    EXPECT_EQ(level.m_Mission[1].m_sBatch, 3);
    // Shapes go to the level's shape list, so place 2 comes back unused. The 0 in "12,0,7" is
    // dropped, which leaves two shapes with 12 as the first.
    EXPECT_EQ(manager.addLevelDataMission(2, &level, QMISSION_SHAPE, "12,0,7"), 2);
    EXPECT_EQ(level.shapeCount(), 2u);
    EXPECT_EQ(level.m_sFirstShapeId, 12);
}

TEST_F(Quest, GoalRateHasARatioForEveryStage)
{
    // Both goals stand at half, 500 of 1000 and 2 of 4, so 0.5 is right whether the rate is an
    // average or a minimum.
    KQuestLevelData level;
    level.m_sTargetScore = 1000;
    level.m_sScore = 500;
    level.m_Mission[0] = {QMISSION_COMBO2, 2, 4, 0, 0};
    EXPECT_FLOAT_EQ(level.getClearGoalRate(nullptr), 0.5f);

    KQuestLevelData empty;
    EXPECT_FLOAT_EQ(empty.getClearGoalRate(nullptr), 1.0f) << "a stage without goals is met";
    KQuestLevelData zeroTarget;
    // Current and target are both 0; a plain division would be 0/0 and give no usable ratio.
    zeroTarget.m_Mission[1] = {QMISSION_TUPLE2, 0, 0, 0, 0};
    EXPECT_FLOAT_EQ(zeroTarget.getClearGoalRate(nullptr), 1.0f) << "a mission asking for nothing is met";
}

TEST_F(Quest, TimeOutDuringASwapWaitsForTheEndOfTheMove)
{
    start(RulesWorld::kQuestTimedIce);
    stHintArray hint;
    ASSERT_TRUE(body.MakeHint(hint));
    ASSERT_TRUE(bot.swap(hint.entry[0].x1, hint.entry[0].y1, hint.entry[0].x2, hint.entry[0].y2));
    stage->m_fElapsed = 61; // the clock ran out while the swap animates
    ASSERT_TRUE(bot.settle());
    // settle() stops at the offer because PZRESULT_CONTINUE counts as waiting for a decision,
    // whatever state the body is in.
    EXPECT_EQ(count(bot.log, PZMSG_OUTOFSPIRIT), 1);
    EXPECT_EQ(count(bot.log, PZMSG_LEVELUP), 0);
    EXPECT_GT(count(bot.log, PZMSG_MATCHEFFECT), 0) << "the move was played out";
    EXPECT_EQ(body.m_sResultState, PZRESULT_CONTINUE);
    EXPECT_TRUE(body.m_nFlags & PZBODY_LOCKED) << "the board stays locked under the offer";
    EXPECT_FALSE(body.CTRL_SelectRune(0, 0));
}

TEST_F(Quest, TimeOutWhileIdleOffersAContinueOnce)
{
    start(RulesWorld::kQuestTimedIce);
    stage->m_fElapsed = 59.9f;
    bot.tick(0.5f);
    // 59.9 + 0.5 would be 60.4; the clock is held at the stage's limit.
    EXPECT_EQ(stage->m_fElapsed, 60.0f);
    EXPECT_EQ(count(bot.log, PZMSG_OUTOFSPIRIT), 1);
    body.m_nReturnMode = 3; // a continue was bought; the screen has not reset the mode yet
    body.m_sResultState = PZRESULT_PLAYING;
    body.m_nFlags &= ~PZBODY_LOCKED;
    // The clock is past the limit again, but while the return mode is 3 no second offer is posted,
    // so the count stays at 1 and the body stays idle.
    stage->m_fElapsed = 70;
    bot.tick(0.5f);
    EXPECT_EQ(count(bot.log, PZMSG_OUTOFSPIRIT), 1);
    EXPECT_EQ(body.m_sState, PZSTATE_IDLE);
    body.m_nFlags |= PZBODY_CLOCKPAUSE;
    // Read after the previous tick, which may itself have changed the clock, so the comparison
    // covers the paused tick alone.
    const float paused = stage->m_fElapsed;
    bot.tick(0.5f);
    EXPECT_EQ(stage->m_fElapsed, paused);
}

TEST_F(Quest, ComboAndTupleMissions)
{
    start(RulesWorld::kQuestNoGoals);
    // The stage has no missions of its own, so both places are free. A combo of 3 counts once for
    // the combo-of-3 mission and once for the combo-of-2 mission: longer combos also serve the
    // shorter goals.
    stage->m_Mission[0] = {QMISSION_COMBO3, 0, 5, 0, 0};
    stage->m_Mission[1] = {QMISSION_COMBO2, 0, 5, 0, 0};
    body.m_PuzzleData.m_bCombo = 3;
    body.GD__OneMoveOperation();
    EXPECT_EQ(stage->m_Mission[0].m_sCurrent, 1);
    EXPECT_EQ(stage->m_Mission[1].m_sCurrent, 1);
    body.m_PuzzleData.m_bCombo = 1;
    body.GD__OneMoveOperation();
    EXPECT_EQ(stage->m_Mission[1].m_sCurrent, 1) << "a single step is no combo";

    stage->m_Mission[0] = {QMISSION_TUPLE2, 0, 5, 0, 0};
    stage->m_Mission[1] = {QMISSION_TUPLE3, 0, 5, 0, 0};
    // Three lines in one entry and none in the others make one tuple of 3. It advances both the
    // tuple-of-2 and the tuple-of-3 mission but posts a single message, whose p1 is the size.
    body.m_PuzzleData.m_bLineCount = {0, 3, 0, 0, 0};
    bot.log.clear();
    body.GD__CrossMatchCheck(body.m_PuzzleData);
    bot.pump();
    EXPECT_EQ(stage->m_Mission[0].m_sCurrent, 1);
    EXPECT_EQ(stage->m_Mission[1].m_sCurrent, 1);
    ASSERT_EQ(count(bot.log, PZMSG_TUPLE), 1);
    EXPECT_EQ(bot.log[0].p1, 3u);
}

TEST_F(Quest, StoneMissionsReleaseBatches)
{
    start(RulesWorld::kQuestNoGoals);
    // The fields are kind, current, target, released and batch: 6 ice wanted, handed out 3 at a
    // time.
    stage->m_Mission[0] = {QMISSION_ICE, 0, 6, 0, 3};
    stage->m_sTargetScore = 500;
    KPuzzleData& data = body.m_PuzzleData;
    body.M__MatchFailed(data);
    EXPECT_EQ(data.m_bQuestIce, 0) << "nothing before the stage's first line";
    // The first completed line opens the release; with a total of 0 the call before it handed out
    // nothing.
    body.m_nLineTotal = 1;
    body.M__MatchFailed(data);
    EXPECT_EQ(data.m_bQuestIce, 3);
    EXPECT_EQ(stage->m_Mission[0].m_sReleased, 3);
    // Stands in for the board refill: the pending count drops to 0 and three ice cells appear in
    // the bottom row. With 3 released and 3 still on the board, none counts as destroyed.
    data.m_bQuestIce = 0; // all three made...
    for (int x = 0; x < 3; ++x)
        data.m_Board.at(x, 6).set(PZCELL_ICE);
    body.M__MatchFailed(data);
    EXPECT_EQ(stage->m_Mission[0].m_sCurrent, 0);
    for (int x = 0; x < 3; ++x) // ...and destroyed
        data.m_Board.at(x, 6).clear(PZCELL_ICE);
    body.M__MatchFailed(data);
    // With the board free of ice and none pending, the 3 released count as done. The second batch
    // then brings the released total to the target of 6.
    EXPECT_EQ(stage->m_Mission[0].m_sCurrent, 3);
    EXPECT_EQ(stage->m_Mission[0].m_sReleased, 6) << "only then the next batch";
    EXPECT_EQ(data.m_bQuestIce, 3);
}

TEST_F(Quest, FreshPoisonIsSparedOnceFromTheBottomUp)
{
    start(RulesWorld::kQuestNoGoals);
    KPuzzleBoard& board = body.m_PuzzleData.m_Board;
    board.at(3, 6).set(PZCELL_POISON);
    board.at(1, 2).set(PZCELL_POISON);
    // One poison is fresh. The scan starts at the bottom row, so (3, 6) uses up the exemption and
    // (1, 2) hits: the message carries x = 1 and y = 2, and one move is lost.
    body.m_nFreshPoison = 1;
    const int moves = body.getMovePoint();
    bot.log.clear();
    body.GD__PoisonPuzzleBoardCheck();
    bot.pump();
    ASSERT_EQ(count(bot.log, PZMSG_POISONHIT), 1);
    EXPECT_EQ(bot.log[0].p1, 1u);
    EXPECT_EQ(bot.log[0].p2, 2u);
    EXPECT_EQ(body.getMovePoint(), moves - 1);
}

TEST_F(Quest, TimedStageSpiritsGiveSecondsAndSwapsAreFree)
{
    start(RulesWorld::kQuestTimedIce);
    stage->m_fElapsed = 10;
    body.m_PuzzleData.m_Board.at(2, 2).set(PZCELL_SPIRIT);
    // On a timed stage a spirit takes a second off the elapsed time, 10 to 9, and leaves the move
    // count alone.
    body._GatherSpiritByItem();
    EXPECT_EQ(stage->m_fElapsed, 9.0f);
    EXPECT_EQ(body.getMovePoint(), 1);
    playOneMove();
    EXPECT_EQ(body.getMovePoint(), 1);
}

TEST_F(Quest, GoalShapesComeFirstAndHoldTheClear)
{
    start(RulesWorld::kQuestShapesAndCombo);
    // 1000 mana and 99 combos far exceed the targets of 30 and 2, so the two goal shapes are the
    // only goals left open.
    body.setCurLevelMana(1000);
    stage->m_Mission[0].m_sCurrent = 99;
    body.GD__LevelComplete();
    EXPECT_NE(body.m_sState, PZSTATE_LEVELCHANGE) << "not cleared while a goal shape remains";

    start(RulesWorld::kQuestNoGoals);
    playOneMove();
    EXPECT_EQ(body.m_sState, PZSTATE_LEVELCHANGE) << "a stage without goals is won by its first move";
    EXPECT_EQ(body.m_sResultState, PZRESULT_CLEARED);
    EXPECT_EQ(count(bot.log, PZMSG_LEVELUP), 1);
    // The whole 150 depends on RulesWorld having reset the reached stage and the stars; the
    // preference store would otherwise carry a clear over from an earlier test.
    EXPECT_EQ(g_Data._nResultGold, 150) << "a first clear gets the whole gold";
}

TEST_F(Quest, AGoalShapeStepMatchesOnlyTheShapeAndIsNoCombo)
{
    start(RulesWorld::kQuestShapesAndCombo);
    KPuzzleData& data = body.m_PuzzleData;
    // Row 0 holds a run of four; the first goal shape is drawn on the bottom rows.
    rulestest::setBoard(data.m_Board, "22220/23401/40123/12340/34012/01234/23401");
    KRunePuzzleShape_Abstract* goal = body.GetShapeMatcher().current();
    ASSERT_NE(goal, nullptr);
    // Shape rows count upward, so r = 0 falls on board row 6. Negative cells are not part of the
    // shape and keep the board's colour.
    for (int c = 0; c < goal->getWidth(); ++c)
        for (int r = 0; r < goal->getHeight(); ++r)
            if (goal->GetCell(c, r) >= 0)
                data.m_Board.at(c, 6 - r).setColor(goal->m_nColor);
    data.MatchAll_Begin();
    // Starting from 1 makes a wrongly counted step visible as 2.
    data.m_bCombo = 1; // a line step came before in this cascade
    ASSERT_TRUE(body.IsMatchShape_OneStep(data));
    ASSERT_EQ(data.m_nRecordCount, 1);
    EXPECT_EQ(data.m_Record[0].kind(), MATCH_SHAPE);
    EXPECT_FALSE(data.m_Board.at(0, 0).has(PZCELL_MATCHED)) << "the run waits for the next step";
    EXPECT_EQ(data.m_bCombo, 1) << "a shape is not a combo step";
    EXPECT_EQ(body.GetShapeMatcher().current()->getID(), 15) << "the next goal shape is current";
    // Power is the number of cells beyond three, so a shape of five cells would add 2 to its
    // colour.
    const int power = goal->cellCount() - 3;
    EXPECT_EQ(data.m_bLinePower[static_cast<std::size_t>(goal->m_nColor)], power);
}

TEST_F(Quest, ItemsFillFourSlots)
{
    start(RulesWorld::kQuestNoGoals);
    // Starting a game through the bot picks random items, so the slots must be emptied before they
    // are counted.
    body._ClearAllItem();
    // The repeated item 1 takes a slot of its own and is not merged. InsertItem gives 0 when it
    // finds a slot and -1 for the fifth item, which leaves the count at 4.
    for (short item : {1, 1, 5, 9})
        EXPECT_EQ(body.InsertItem(item, 2), 0);
    EXPECT_EQ(body.InsertItem(4, 2), -1);
    EXPECT_EQ(body.m_sItemCount, 4);
    body.doUseItem(0);
    body.doUseItem(0);
    // One use more than the slot was filled with: the count stops at 0 and does not go negative.
    body.doUseItem(0);
    EXPECT_EQ(body.m_Item[0].m_cUses, 0) << "a quest slot stays in place at 0 uses";
    EXPECT_EQ(body.m_Item[0].m_sID, 1);
}

} // namespace
