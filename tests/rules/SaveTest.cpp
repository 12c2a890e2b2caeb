#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/rules/KQuestLevelManager.h"
#include "Classes/rules/ePZMSG.h"
#include "RulesBot.h"
#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>

namespace {
using rulestest::RulesBot;
using rulestest::RulesWorld;

bool sameMessages(const std::vector<tagLogicMsg>& a, const std::vector<tagLogicMsg>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const tagLogicMsg& x, const tagLogicMsg& y) {
        return x.op == y.op && x.sub == y.sub && x.p1 == y.p1 && x.p2 == y.p2;
    });
}

/// A played game: the messages after the save point and the record at its end.
struct Outcome
{
    std::vector<tagLogicMsg> after;
    stPuzzleBody end;
    int draw = 0; ///< the next number of the game's rand() stream
};

constexpr unsigned kResumeSrand = 4242;

/// Plays `before` turns, optionally saves and resumes into a new body, then plays `after` turns.
template <class Body> Outcome play(std::uint32_t seed, int before, int after, bool resume, int questStage = -1)
{
    Outcome out;
    // The manager draws the shape arguments from a clock-seeded generator; both runs get the same ones.
    auto makeStage = [&] {
        const MissionInfo* info = MissionInfo::getMissionInfo(GAMEMODE_QUEST, questStage);
        KQuestLevelData* stage = g_Data._questLevelManager.gameStart(info);
        for (std::size_t i = 0; i < stage->m_nShapeArg.size(); ++i)
            stage->m_nShapeArg[i] = static_cast<std::int32_t>(seed * 31 + i);
        g_Data._questLevelManager.loadShapeMission(info);
        return stage;
    };
    g_Data.ChanceInit();
    auto first = std::make_unique<Body>();
    RulesBot<Body> bot(*first, seed);
    if constexpr (RulesBot<Body>::kQuest)
        bot.startQuest(seed, makeStage());
    else
        bot.startClassic(seed);
    for (int t = 0; t < before && !bot.finished(); ++t)
        bot.playTurn();
    bot.settle();
    std::unique_ptr<Body> second;
    Body* playing = first.get();
    if (resume) {
        stPuzzleBody record;
        first->m_sState = first->m_sState == PZSTATE_SELECTED ? PZSTATE_IDLE : first->m_sState;
        first->Save(record);
        EXPECT_TRUE(record.isUsable());
        second = std::make_unique<Body>();
        second->M__Init(5, 7);
        if constexpr (RulesBot<Body>::kQuest) {
            second->m_pLevelData = makeStage();
            second->Load(record);
            g_Data._questLevelManager.loadShapeMission(MissionInfo::getMissionInfo(GAMEMODE_QUEST, questStage));
            second->AttachGoalShapes();
            second->GetShapeMatcher().gotoShape();
        } else {
            second->Load(record);
        }
        second->m_nPlayType = 1;
        first.reset();
        playing = second.get();
    } else {
        first->m_sState = first->m_sState == PZSTATE_SELECTED ? PZSTATE_IDLE : first->m_sState;
    }
    RulesBot<Body> rest(*playing, seed + 1);
    rest.keepLog = true;
    std::srand(kResumeSrand);
    for (int t = 0; t < after && !rest.finished(); ++t)
        rest.playTurn();
    out.after = rest.log;
    playing->Save(out.end);
    out.draw = std::rand();
    return out;
}

/// The offset of the first byte in which two records differ, or -1.
long firstDifference(const stPuzzleBody& a, const stPuzzleBody& b)
{
    const auto at = std::mismatch(a.bytes.begin(), a.bytes.end(), b.bytes.begin());
    return at.first == a.bytes.end() ? -1 : at.first - a.bytes.begin();
}

struct Save : ::testing::Test
{
    RulesWorld world;
};

TEST_F(Save, ClassicGameGoesOnAfterResumeExactlyAsWithout)
{
    for (std::uint32_t seed : {3u, 17u, 99u, 1234u, 777777u}) {
        RulesWorld::choose(GAMEMODE_NORMAL, 1, 2);
        const Outcome straight = play<KPuzzleBody_SinglePlay>(seed, 6, 40, false);
        RulesWorld::choose(GAMEMODE_NORMAL, 1, 2);
        const Outcome resumed = play<KPuzzleBody_SinglePlay>(seed, 6, 40, true);
        EXPECT_GT(straight.after.size(), 50u);
        EXPECT_TRUE(sameMessages(straight.after, resumed.after)) << "seed " << seed;
        EXPECT_EQ(firstDifference(straight.end, resumed.end), -1) << "seed " << seed;
        EXPECT_EQ(straight.draw, resumed.draw) << "seed " << seed;
    }
}

TEST_F(Save, QuestGameGoesOnAfterResumeExactlyAsWithout)
{
    for (int stage = 0; stage < RulesWorld::kQuestStages; ++stage)
        for (std::uint32_t seed : {5u, 4001u}) {
            RulesWorld::choose(GAMEMODE_QUEST, stage);
            const Outcome straight = play<KPuzzleBody_Quest>(seed, 4, 30, false, stage);
            RulesWorld::choose(GAMEMODE_QUEST, stage);
            const Outcome resumed = play<KPuzzleBody_Quest>(seed, 4, 30, true, stage);
            EXPECT_TRUE(sameMessages(straight.after, resumed.after)) << "stage " << stage << " seed " << seed;
            EXPECT_EQ(firstDifference(straight.end, resumed.end), -1) << "stage " << stage << " seed " << seed;
        }
}

TEST_F(Save, RecordLayout)
{
    RulesWorld::choose(GAMEMODE_EASY, 1);
    KPuzzleBody_SinglePlay body;
    RulesBot<KPuzzleBody_SinglePlay> bot(body, 11);
    bot.startClassic(2024);
    body.m_sMovePoint = 12;
    body.m_fCurLevelMana = 37;
    body.m_fBestMana = 6.9f;
    body.m_nMoveCount = 4;
    body.m_Item[1] = {ITEM_CRASH, 3, 1};
    body.m_sItemCount = 1;
    body.m_Effect[0] = {ITEM_DOUBLEMANA, 2};
    body.m_sEffectCount = 1;
    body.m_nContinueCount = 1;
    stPuzzleBody r;
    body.Save(r);
    EXPECT_EQ(r.u32(0x000), body.m_nFlags);
    EXPECT_EQ(r.i16(0x014), 12);
    EXPECT_EQ(r.i16(0x016), 9999);
    EXPECT_EQ(r.i16(0x022), PZSTATE_IDLE);
    EXPECT_EQ(r.u8(0x020), PZRESULT_PLAYING);
    EXPECT_EQ(r.i16(0x026), 1);
    EXPECT_EQ(r.i16(0x028), 5);
    EXPECT_EQ(r.i32(0x02C), 37);
    EXPECT_EQ(r.i32(0x030), 6);
    EXPECT_EQ(r.i32(0x034), 4);
    EXPECT_EQ(r.i32(0x04C), 3);
    EXPECT_EQ(r.i16(0x060 + 4), ITEM_CRASH);
    EXPECT_EQ(r.i8(0x060 + 6), 3);
    EXPECT_EQ(r.i16(0x070), ITEM_DOUBLEMANA);
    EXPECT_EQ(r.i16(0x072), 2);
    EXPECT_EQ(r.i16(0x098), 1);
    EXPECT_EQ(r.u32(0x09C), body.m_Random.getSeed());
    EXPECT_EQ(r.u32(0x0C4), body.m_PuzzleData.m_Random.getSeed());
    EXPECT_EQ(r.i32(0x2F0), 1);

    r.put16(0x014, static_cast<std::uint16_t>(-5));
    KPuzzleBody_SinglePlay back;
    back.M__Init(5, 7);
    back.Load(r);
    EXPECT_EQ(back.getMovePoint(), 0) << "a negative move count reads back as 0";
    EXPECT_EQ(back.m_Item[1].m_sID, ITEM_CRASH);
    EXPECT_EQ(back.m_fBestMana, 6.0f);
}

TEST_F(Save, QuestRecordHoldsTheIdsOfTheShapesHandedOver)
{
    // The eight goal-shape ids sit at 0x300: the shapes handed to the body in goal order, then what the stage
    // object holds in the places left: 0 in a new stage, -1 in one whose list was rebuilt on resuming.
    constexpr std::size_t kIds = stPuzzleBody::kOffQuest + 0x08;
    const struct
    {
        const char* what;
        int stage;
        bool rebuilt;
        std::array<int, 8> ids;
    } cases[] = {
        {"new stage with two shapes", RulesWorld::kQuestShapesAndCombo, false, {1, 15, 0, 0, 0, 0, 0, 0}},
        {"new stage without shapes", RulesWorld::kQuestNoGoals, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"resumed stage with two shapes", RulesWorld::kQuestShapesAndCombo, true, {1, 15, -1, -1, -1, -1, -1, -1}},
        {"resumed stage with three shapes", RulesWorld::kQuestTimedShapes, true, {70, 33, 51, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RulesWorld::choose(GAMEMODE_QUEST, c.stage);
        const MissionInfo* info = MissionInfo::getMissionInfo(GAMEMODE_QUEST, c.stage);
        KPuzzleBody_Quest body;
        RulesBot<KPuzzleBody_Quest> bot(body, 7);
        bot.startQuest(31, g_Data._questLevelManager.gameStart(info));
        stPuzzleBody record;
        body.Save(record);
        KPuzzleBody_Quest resumed;
        if (c.rebuilt) {
            resumed.M__Init(5, 7);
            resumed.m_pLevelData = g_Data._questLevelManager.gameStart(info);
            resumed.Load(record);
            g_Data._questLevelManager.loadShapeMission(info);
            resumed.AttachGoalShapes();
            resumed.Save(record);
        }
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(record.i16(kIds + 2 * i), c.ids[i]) << "place " << i;
        EXPECT_EQ(record.i16(stPuzzleBody::kOffQuest + 0x18),
                  std::count_if(c.ids.begin(), c.ids.end(), [](int id) { return id > 0; }))
            << "shape count";
        EXPECT_TRUE(record.isUsable());
    }
}

TEST_F(Save, RecordSavedWhileWaitingForTheScreenGoesOnAfterLoad)
{
    // A shuffle before the first swap waits in state 13 for a redraw that a resumed game never shows.
    RulesWorld::choose(GAMEMODE_EASY, 0);
    KPuzzleBody_SinglePlay body;
    RulesBot<KPuzzleBody_SinglePlay> bot(body, 3);
    bot.startClassic(77);
    g_Data._bFreeItemUse = 1;
    body.doUseItem(ITEM_WINDOFCHANGE);
    g_Data._bFreeItemUse = 0;
    ASSERT_EQ(body.m_sState, PZSTATE_ITEMWAIT);
    ASSERT_EQ(body.m_fChangeTime, 0.0f);
    stPuzzleBody record;
    body.Save(record);

    KPuzzleBody_SinglePlay resumed;
    resumed.M__Init(5, 7);
    resumed.Load(record);
    resumed.m_nPlayType = 1;
    RulesWorld::drain();
    for (int frame = 0; frame < 50 && resumed.m_sState == PZSTATE_ITEMWAIT; ++frame)
        resumed.GD__ACT_Match(0.016f); // no screen writes the wait
    EXPECT_NE(resumed.m_sState, PZSTATE_ITEMWAIT);
}

TEST_F(Save, UnusableRecordsAreRefused)
{
    RulesWorld::choose(GAMEMODE_EASY, 0);
    KPuzzleBody_SinglePlay body;
    RulesBot<KPuzzleBody_SinglePlay> bot(body, 3);
    bot.startClassic(91);
    body.m_Effect[0] = {ITEM_DOUBLEMANA, 1};
    body.m_sEffectCount = 1;
    stPuzzleBody good;
    body.Save(good);
    ASSERT_TRUE(good.isUsable());

    struct Damage
    {
        const char* what;
        std::size_t at;
        int size;
        std::uint32_t value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Damage cases[] = {
        {"state", 0x022, 2, 15},
        {"result state", 0x020, 1, 9},
        {"item id", 0x060, 2, 10},
        {"item count", 0x098, 2, 3},
        {"effect count", 0x09A, 2, 11},
        {"effect item", 0x070, 2, 12},
        {"selection column", 0x054, 2, 5},
        {"swap row", 0x05E, 2, static_cast<std::uint16_t>(-1)},
        {"lives", 0x04C, 4, static_cast<std::uint32_t>(-1)},
        {"cell colour", 0x0C4 + 74 + 2, 2, 5},
        {"cell colour bit", 0x0C4 + 74, 2, PZCELL_COLOR0 | PZCELL_COLOR1},
        {"record count", 0x0C4 + 72, 2, 21},
        {"mission kind", 0x2F8 + 0x20, 4, 15},
        {"goal shape id", 0x2F8 + 0x1A, 2, 82},
        {"elapsed seconds", 0x2F8 + 0x38, 4, std::bit_cast<std::uint32_t>(nan)},
        {"swap wait", 0x004, 4, std::bit_cast<std::uint32_t>(nan)},
    };
    for (const Damage& d : cases) {
        stPuzzleBody bad = good;
        if (d.size == 1)
            bad.put8(d.at, d.value);
        else if (d.size == 2)
            bad.put16(d.at, d.value);
        else
            bad.put32(d.at, d.value);
        EXPECT_FALSE(bad.isUsable()) << d.what;
    }
}

} // namespace
