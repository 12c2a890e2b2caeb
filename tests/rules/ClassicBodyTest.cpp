/*
 * Drives the classic game body through its control and rule calls and checks its state, its score
 * and the messages it posts. A test starts a game from a fixed seed, often paints a known board
 * over the dealt one, acts, and then drains the message queue or reads the bot's log. Messages
 * left in the queue would be taken for those of the next action, so the queue is emptied at the
 * start and between the steps that compare it. Stage, level, progress and free item use live in
 * global data: tests choose a stage before starting and put the switches back afterwards.
 */
#include "BoardText.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/ePZMSG.h"
#include "RulesBot.h"
#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using rulestest::RulesBot;
using rulestest::RulesWorld;

struct Classic : ::testing::Test
{
    RulesWorld world;
    KPuzzleBody_SinglePlay body;
    // Built from the body, so it must stay declared after it.
    RulesBot<KPuzzleBody_SinglePlay> bot{body, 1};

    // Deals a 5 by 7 board from the seed and starts play. It may be called again within a test for
    // a new game on the same body. The last line throws away the opening messages, so a test sees
    // only those it causes.
    void start(std::uint32_t seed)
    {
        body.M__Init(5, 7);
        body.m_nPlayType = 1;
        body.M__PrepareForGame(seed, seed);
        body.StartGame_EnterStage();
        body.M__StartGame();
        RulesWorld::drain();
    }
    // Keeps only the message codes, in order, for tests that don't look at the arguments.
    std::vector<std::uint16_t> ops(const std::vector<tagLogicMsg>& msgs)
    {
        std::vector<std::uint16_t> out;
        out.reserve(msgs.size());
        for (const tagLogicMsg& m : msgs)
            out.push_back(m.op);
        return out;
    }
};

TEST_F(Classic, KnownBoardAndItsThreeStepCombo)
{
    start(1335337326);
    EXPECT_EQ(rulestest::boardText(body.m_PuzzleData.m_Board), "12410/32443/00044/11410/04413/31334/24343");
    // A diagonal swap: the 0 at (4, 3) goes to (3, 2) and turns row 2 from 00044 into 00004, a run
    // of four. The other two steps come from what falls afterwards.
    ASSERT_TRUE(bot.swap(4, 3, 3, 2));
    ASSERT_TRUE(bot.settle());
    EXPECT_EQ(body.m_PuzzleData.m_bCombo, 3);
    EXPECT_EQ(body.getCurLevelMana(), 33);
    // One move was made, so the mana of the move and of the level are the same.
    EXPECT_EQ(body.m_PuzzleData.m_nMoveMana, 33);
}

TEST_F(Classic, EachRecordIsShownBeforeTheCrash)
{
    start(1335337326);
    ASSERT_TRUE(bot.swap(4, 3, 3, 2));
    bot.keepLog = true;
    // Per step: the records found, then what was posted until the crash began.
    std::vector<int> records, effects;
    // Ticks one at a time, because settling in one go would hide when the state changes between
    // messages.
    while (!bot.waitingForPlayer() && !bot.waitingForDecision()) {
        const std::int16_t before = body.m_sState;
        bot.tick();
        // Counts a step only on entering the state, so further ticks spent in it don't open
        // another one. This must come before the log is read: the effects of the same tick are
        // added to the entry pushed here.
        if (body.m_sState == PZSTATE_SHOWRECORDS && before != PZSTATE_SHOWRECORDS) {
            records.push_back(body.m_PuzzleData.m_nRecordCount);
            effects.push_back(0);
        }
        for (const tagLogicMsg& m : bot.log) {
            if (m.op == PZMSG_MATCHEFFECT)
                ++effects.back();
            if (m.op == PZMSG_CRASHSTART) {
                EXPECT_EQ(effects.back(), records.back() + 1) << "one show per record, and one more";
            }
        }
        bot.log.clear();
    }
    // One entry per combo step, matching the combo of 3 that this seed and swap give.
    EXPECT_EQ(records.size(), 3u);
}

TEST_F(Classic, SeedWhoseGeneratorWouldStallDealsABoard)
{
    // Four draws from this seed the board generator would reach 0 and stay there: every later rune
    // one colour, and no board without lines could ever be dealt.
    start(1803614643);
    const std::string board = rulestest::boardText(body.m_PuzzleData.m_Board);
    // The board has 35 cells, so colour 0 must appear but must not fill it.
    EXPECT_GE(std::count(board.begin(), board.end(), '0'), 1);
    EXPECT_LT(std::count(board.begin(), board.end(), '0'), 35);
    EXPECT_FALSE(body.hasAnyLine(body.m_PuzzleData));
}

TEST_F(Classic, TutorialOperations)
{
    start(99);
    rulestest::setBoard(body.m_PuzzleData.m_Board, "01234/23401/40123/12340/34012/01234/23401");
    body.m_nTutorialIndex = 1;
    // With the tutorial index and step set, the random spirit call goes to a scripted cell.
    body.m_nTutorialStep = 7;
    body.GD__MakeSpiritToCellByRandom(kSpiritTurns);
    EXPECT_TRUE(body.m_PuzzleData.m_Board.at(4, 4).has(PZCELL_SPIRIT)) << "step 7 puts its spirit on (4, 4)";
    EXPECT_EQ(body.m_PuzzleData.m_Board.at(4, 4).m_bCount, kSpiritTurns);
    body.m_nTutorialStep = 5;
    const std::uint32_t seed = body.m_Random.getSeed();
    body.tutorialMakeSpirit(-1, -1);
    // The draw keeps the random sequence in step whether or not a cell is scripted.
    EXPECT_NE(body.m_Random.getSeed(), seed) << "a draw is made even when no cell is scripted";
    body.tutorialRuneChange(0, 0, 1, 0);
    EXPECT_EQ(rulestest::boardText(body.m_PuzzleData.m_Board).substr(0, 5), "10234");
    body.tutorialRegenerate_AllRune(1335337326);
    // The same seed deals the same board as a normal start does, so the tutorial's board is fixed.
    EXPECT_EQ(rulestest::boardText(body.m_PuzzleData.m_Board), "12410/32443/00044/11410/04413/31334/24343");
    EXPECT_EQ(body.GetNeedExpToNextLevel(), 777);
}

// Each cell is (x + 2y) % 5, so (3, 4) holds 11 % 5 = 1. Neighbours differ in all four directions,
// so there is no run until a test paints one.
constexpr const char* kQuiet = "01234/23401/40123/12340/34012/01234/23401";

TEST_F(Classic, TouchesSelectDeselectAndSwap)
{
    start(99);
    rulestest::setBoard(body.m_PuzzleData.m_Board, kQuiet);
    struct Touch
    {
        int x, y;
        std::vector<std::uint16_t> posted;
        std::int16_t state;
    };
    // The rows build on each other: each touch meets the selection left by the one before. The
    // last works because (3, 3) became the selected cell, and (4, 4) is its diagonal neighbour.
    const Touch touches[] = {
        {1, 1, {PZMSG_SELECTRUNE}, PZSTATE_SELECTED},
        {1, 1, {PZMSG_DESELECTRUNE}, PZSTATE_IDLE},
        {1, 1, {PZMSG_SELECTRUNE}, PZSTATE_SELECTED},
        {3, 3, {PZMSG_SELECTRUNE}, PZSTATE_SELECTED}, // too far: the selection moves
        {4, 4, {PZMSG_DESELECTRUNE, PZMSG_CHANGESTART}, PZSTATE_SWAPWAIT},
    };
    const int moves = body.getMovePoint();
    for (const Touch& t : touches) {
        // A touch that only takes back the selection is accepted too. False is kept for touches
        // that are refused.
        EXPECT_TRUE(body.CTRL_SelectRune(static_cast<unsigned short>(t.x), static_cast<unsigned short>(t.y)));
        EXPECT_EQ(ops(RulesWorld::drain()), t.posted) << t.x << "," << t.y;
        EXPECT_EQ(body.m_sState, t.state);
    }
    EXPECT_EQ(body.getMovePoint(), moves - 1) << "the diagonal swap took a move";
    EXPECT_FALSE(body.CTRL_SelectRune(0, 0)) << "locked while the swap runs";
    for (int frame = 0; frame < 20; ++frame)
        body.GD__ACT_Match(1.0f);
    EXPECT_EQ(body.m_sState, PZSTATE_SWAPWAIT) << "only the screen ends the swap wait";
}

TEST_F(Classic, JumpSwapAndNoMovesLeft)
{
    start(99);
    rulestest::setBoard(body.m_PuzzleData.m_Board, kQuiet);
    body.CTRL_SelectRune(0, 0);
    // Two cells away is too far for a plain swap, so (2, 2) becomes the selection. With the jump
    // swap active the same distance, back to (0, 0), is accepted.
    body.CTRL_SelectRune(2, 2);
    EXPECT_EQ(body.m_sState, PZSTATE_SELECTED);
    // With free use on, the argument is an item's ID and no slot has to hold it. The switch is
    // global, so it is turned off again at once.
    g_Data._bFreeItemUse = 1;
    body.doUseItem(ITEM_JUMPSWAP);
    g_Data._bFreeItemUse = 0;
    body.CTRL_SelectRune(0, 0);
    EXPECT_EQ(body.m_sState, PZSTATE_SWAPWAIT) << "two cells away with the jump swap";

    start(99);
    body.setMovePoint(0);
    body.CTRL_SelectRune(1, 1);
    body.CTRL_SelectRune(1, 2);
    // Without moves left a neighbour is not swapped. It becomes the new selection instead, which
    // the row of 2 shows.
    EXPECT_EQ(body.m_sState, PZSTATE_SELECTED);
    EXPECT_EQ(body.m_sSelectY, 2);
}

TEST_F(Classic, AMoveWithoutALineStillCosts)
{
    start(99);
    rulestest::setBoard(body.m_PuzzleData.m_Board, kQuiet);
    const int moves = body.getMovePoint();
    // Row 0 becomes 10234, which makes no run, yet the move is spent and the turn runs through its
    // usual messages.
    ASSERT_TRUE(bot.swap(0, 0, 1, 0));
    bot.keepLog = true;
    ASSERT_TRUE(bot.settle());
    EXPECT_EQ(body.getMovePoint(), moves - 1);
    EXPECT_EQ(body.m_nMoveCount, 1);
    const std::vector<std::uint16_t> expected = {PZMSG_CHANGEEND, PZMSG_MATCHSTEP, PZMSG_MATCHSTEPEND, PZMSG_MOVERESULT,
                                                 PZMSG_ENDOFTURN};
    EXPECT_EQ(ops(bot.log), expected);
}

TEST_F(Classic, LinePowerGivesMana)
{
    struct Case
    {
        const char* row4; ///< board row 4, or null to keep it
        int column4;      ///< cells of fire painted in column 4 from the top
        bool plus5AndDouble;
        float mana;
        int tuples;
    };
    // Runs of four, five, six and seven give 1, 2, 4 and 8 mana. A row and a column of four in one
    // step give 4 and post one tuple message. With both items a run of four gives (1 + 5) * 2 =
    // 12, so the bonus is added before the doubling.
    const Case cases[] = {{"33330", 0, false, 1, 0}, {"33333", 0, false, 2, 0}, {nullptr, 6, false, 4, 0},
                          {nullptr, 7, false, 8, 0}, {"33330", 4, false, 4, 1}, {"33330", 0, true, 12, 0}};
    for (const Case& c : cases) {
        start(99);
        rulestest::setBoard(body.m_PuzzleData.m_Board, kQuiet);
        for (int x = 0; c.row4 && x < 5; ++x)
            body.m_PuzzleData.m_Board.at(x, 4).setColor(c.row4[x] - '0');
        for (int y = 0; y < c.column4; ++y)
            body.m_PuzzleData.m_Board.at(4, y).setColor(3);
        if (c.plus5AndDouble) {
            g_Data._bFreeItemUse = 1;
            body.doUseItem(ITEM_MANAPLUS5);
            body.doUseItem(ITEM_DOUBLEMANA);
            g_Data._bFreeItemUse = 0;
        }
        // Using the items may post messages, which must not mix with those of the match.
        RulesWorld::drain();
        body.m_PuzzleData.MatchAll_Begin();
        const std::string what = std::string(c.row4 ? c.row4 : "-") + " column " + std::to_string(c.column4);
        ASSERT_TRUE(body.IsMatchShape_OneStep(body.m_PuzzleData)) << what;
        // Index 3 is fire, the colour painted in each case.
        EXPECT_EQ(body.m_PuzzleData.m_fMana[3], c.mana) << what;
        const auto posted = RulesWorld::drain();
        EXPECT_EQ(std::count_if(posted.begin(), posted.end(), [](const tagLogicMsg& m) { return m.op == PZMSG_TUPLE; }),
                  c.tuples)
            << what;
    }
}

TEST_F(Classic, RandomItemTakesTheFirstEmptySlot)
{
    start(99);
    body.m_Item[0] = {ITEM_DOUBLEMANA, 1, 1};
    body.m_Item[1] = {ITEM_PAINT, 2, 1};
    body.m_Item[2] = {ITEM_GATHERSPIRIT, 2, 1};
    body.m_Item[3] = {-1, -1, 1};
    // The count is kept beside the slots and has to be set by hand to agree with the three filled
    // ones.
    body.m_sItemCount = 3;
    body.doUseItem(0); // its last use empties slot 0
    ASSERT_EQ(body.m_Item[0].m_sID, -1);
    ASSERT_EQ(body.m_sItemCount, 2);
    // Slots 0 and 3 are both empty now. The lower one is filled, and the count goes back from 2 to
    // 3.
    body.GD__MakeItemByRandom();
    EXPECT_NE(body.m_Item[0].m_sID, -1);
    EXPECT_EQ(body.m_Item[0].m_cUses, 1);
    EXPECT_EQ(body.m_Item[1].m_sID, ITEM_PAINT) << "a held item is never overwritten";
    EXPECT_EQ(body.m_Item[2].m_sID, ITEM_GATHERSPIRIT);
    EXPECT_EQ(body.m_Item[3].m_sID, -1);
    EXPECT_EQ(body.m_sItemCount, 3);
}

TEST_F(Classic, ItemRefusals)
{
    start(99);
    g_Data._bFreeItemUse = 1;
    struct Case
    {
        int active, tried, result;
    };
    for (const Case& c :
         {Case{ITEM_CRASH, ITEM_PAINT, USEITEM_CRASHACTIVE}, Case{ITEM_PAINT, ITEM_JUMPSWAP, USEITEM_PAINTACTIVE},
          Case{ITEM_DOUBLEMANA, ITEM_DOUBLEMANA, USEITEM_ALREADYACTIVE},
          Case{ITEM_JUMPSWAP, ITEM_CRASH, USEITEM_JUMPACTIVE}, Case{ITEM_PAINT, ITEM_WINDOFCHANGE, USEITEM_OK}}) {
        // Drops the effect of the case before, so that just one item is active when the next is
        // tried.
        body.m_sEffectCount = 0;
        body.doUseItem(c.active);
        EXPECT_EQ(body.tryUseItem(c.tried), c.result) << c.active << " then " << c.tried;
    }
    // From here the argument is a slot number again, so 7 and -1 are slots that don't exist.
    g_Data._bFreeItemUse = 0;
    body.m_nFlags |= PZBODY_LOCKED;
    EXPECT_EQ(body.tryUseItem(0), USEITEM_LOCKED);
    body.m_nFlags &= ~PZBODY_LOCKED;
    EXPECT_EQ(body.tryUseItem(7), USEITEM_NOITEM);
    EXPECT_EQ(body.tryUseItem(-1), USEITEM_NOITEM);
}

TEST_F(Classic, PaintPathColoursItsCells)
{
    start(99);
    rulestest::setBoard(body.m_PuzzleData.m_Board, kQuiet);
    g_Data._bFreeItemUse = 1;
    body.doUseItem(ITEM_PAINT);
    g_Data._bFreeItemUse = 0;
    // The return value is the length of the path so far. A point that can't be added leaves it
    // unchanged, and touching the last point again shortens it by one.
    EXPECT_EQ(body.CTRL_PaintPoint(0, 0), 1);
    EXPECT_EQ(body.CTRL_PaintPoint(2, 0), 1) << "not a neighbour of the last point";
    EXPECT_EQ(body.CTRL_PaintPoint(1, 1), 2);
    EXPECT_EQ(body.CTRL_PaintPoint(0, 0), 2) << "an earlier point does nothing";
    EXPECT_EQ(body.CTRL_PaintPoint(1, 1), 1) << "the last point is taken back";
    EXPECT_EQ(body.CTRL_PaintPoint(1, 1), 2);
    EXPECT_EQ(body.CTRL_PaintPoint(2, 1), 3);
    body.GD__DoPaint();
    EXPECT_EQ(body.m_sState, PZSTATE_ITEMWAIT);
    // The path (0, 0), (1, 1), (2, 1) takes colour 0, that of its first point, so row 1 goes from
    // 23401 to 20001. The 0 at (3, 1) was there before.
    EXPECT_EQ(rulestest::boardText(body.m_PuzzleData.m_Board).substr(0, 11), "01234/20001");
    EXPECT_FALSE(body.CheckEffect(ITEM_PAINT));
}

TEST_F(Classic, LevelEndsAndGold)
{
    struct Case
    {
        int stage, level;
        bool clearedBefore;
        int gold;
    };
    for (const Case& c :
         {Case{2, 1, false, 75}, Case{2, 4, false, 338}, Case{2, 5, false, 4500}, Case{2, 5, true, 600}}) {
        RulesWorld::choose(GAMEMODE_EASY, c.stage, c.level);
        // Progress of 3 marks stage 2 as cleared already, and then finishing level 5 pays 600
        // instead of 4500.
        MissionInfo::updateMyLevel(GAMEMODE_EASY, c.clearedBefore ? 3 : 0);
        start(99);
        // Exactly the needed mana is enough. The level ends when the move finds no further match,
        // and no end-of-turn message follows.
        body.setCurLevelMana(body.GetNeedExpToNextLevel());
        bot.keepLog = true;
        bot.log.clear();
        body.M__MatchFailed(body.m_PuzzleData);
        bot.pump();
        EXPECT_EQ(ops(bot.log), (std::vector<std::uint16_t>{PZMSG_MOVERESULT, PZMSG_LEVELUP}));
        EXPECT_EQ(g_Data._nResultGold, c.gold) << "stage " << c.stage << " level " << c.level;
        EXPECT_EQ(body.m_sState, PZSTATE_LEVELCHANGE);
        // Level 5 is the last of a stage, so only there is the stage marked as cleared.
        EXPECT_EQ(static_cast<bool>(body.m_nFlags & PZBODY_CLEARED), c.level == 5);
    }
    MissionInfo::updateMyLevel(GAMEMODE_EASY, 0);
}

TEST_F(Classic, HardModeStarsAndIceStormMove)
{
    RulesWorld::choose(GAMEMODE_HARD, 0);
    start(99);
    EXPECT_EQ(body.GetMoveNumForIceStorm(), 90);
    // The mission keeps its best result. The first round earns 3 stars with 29 moves, and the
    // slower rounds after it must not lower them, so the order of the rounds matters.
    for (auto [moves, stars] : {std::pair{29, 3}, std::pair{59, 2}, std::pair{60, 1}}) {
        start(99);
        body.m_nMoveCount = moves;
        body.setCurLevelMana(90);
        body.GD__LevelUp();
        EXPECT_EQ(MissionInfo::getMissionInfo(GAMEMODE_HARD, 0)->getStarCount(), std::max(stars, 3)) << moves;
    }
    // No new start is needed: the move number follows the stage and level chosen at the time of
    // the call.
    RulesWorld::choose(GAMEMODE_EASY, 0, 2);
    EXPECT_EQ(body.GetMoveNumForIceStorm(), 50) << "levels below 6";
    RulesWorld::choose(GAMEMODE_EASY, 1, 4);
    EXPECT_EQ(body.GetMoveNumForIceStorm(), 60) << "target 50, plus 10 in easy mode";
}

TEST_F(Classic, LastLifeEndsTheGame)
{
    start(99);
    body.m_nLife = 1;
    // Losing the last life takes the count from 1 to 0, posts a single message and leaves the body
    // waiting.
    body._GameOver();
    EXPECT_EQ(body.m_nLife, 0);
    EXPECT_EQ(body.m_sState, PZSTATE_GAMEOVERWAIT);
    EXPECT_EQ(ops(RulesWorld::drain()), std::vector<std::uint16_t>{PZMSG_GAMEOVER});
}

} // namespace
