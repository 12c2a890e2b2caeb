/*
 * Checks the tables built from server records (stages and rewards), the fixed item tables, and the
 * player's choice of stage and items. Records are slash-separated texts in the "data" member of
 * JSON elements; the helpers build them and the parse functions fill tables shared by the whole
 * program. Tests therefore parse the table they rely on before asking about it. Progress and
 * choices go through SecurePref, and a second instance on the same folder shows what was really
 * written.
 */
#include "Classes/data/ItemTable.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/SecurePref.h"
#include "DataFolder.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace {

// A syntax error is reported through EXPECT_TRUE, so the test is marked failed but carries on with
// whatever value was parsed. The caller owns what newCharReader returns, hence the unique_ptr.
Json::Value json(const std::string& text)
{
    Json::Value value;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
    return value;
}

/// A raws array of stage records: mission number, kind, grade, stage; the rest fixed.
Json::Value stages(const std::vector<std::string>& heads)
{
    Json::Value raws(Json::arrayValue);
    for (const std::string& head : heads) {
        Json::Value element;
        // The head brings four fields and this tail eleven, which makes the fifteen a record
        // needs.
        element["data"] = head + "/50/1/25/900,600/x/2/3,4/0/0/150,300/120";
        raws.append(element);
    }
    return raws;
}

// The folder comes first so that it exists when the shared store is fetched.
struct DataTables : ::testing::Test
{
    DataFolder folder;
    SecurePref* store = SecurePref::sharedInstance();
};

TEST_F(DataTables, StageRecordFieldsByPosition)
{
    // Kind 1 with grade 2 means normal mode. The 25 serves both as the limit and as the spirit
    // count.
    const auto info = MissionInfo::fromRecord("7/1/2/3/50/1/25/900,600/x/2/3,4/0/0/150,300/120");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getGameMode(), GAMEMODE_NORMAL);
    EXPECT_EQ(info->getMissionNo(), 7);
    EXPECT_EQ(info->getStage(), 3);
    EXPECT_EQ(info->getGem(), 50);
    EXPECT_EQ(info->getLimitMode(), LIMIT_SPIRIT);
    EXPECT_EQ(info->getLimitData(), 25);
    EXPECT_EQ(info->getSpirit(), 25);
    EXPECT_EQ(info->get3StarScore(), 900);
    EXPECT_EQ(info->get2StarScore(), 600);
    EXPECT_EQ(info->getClearType1(), CLEARTYPE_COMBO);
    EXPECT_EQ(info->getClearData1(), "3,4");
    EXPECT_EQ(info->getGold(), 120);
    // Target scores are counted from 1 and come in whole hundreds, rounded down: 150 gives 1 and
    // 300 gives 3. Numbers outside the list give 0.
    EXPECT_EQ(info->getTargetScore(1), 1);
    EXPECT_EQ(info->getTargetScore(2), 3);
    EXPECT_EQ(info->getTargetScore(3), 0);
    EXPECT_EQ(info->getTargetScore(0), 0);
    const auto quest = MissionInfo::fromRecord("9/2/1/1/0/2/60/1,1/x/1/a/0/0/1/10");
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->getGameMode(), GAMEMODE_QUEST) << "kind 2 is quest whatever the grade";
    EXPECT_EQ(quest->getLimitMode(), LIMIT_TIME);
    EXPECT_FALSE(MissionInfo::fromRecord("9/2/1/1/0/2/60/1,1/x/1/a/0/0/1")) << "a field short";
    EXPECT_FALSE(MissionInfo::fromRecord("9/2/1/1/0/2/60//x/1/a/0/0/1/10")) << "an empty field";
}

TEST_F(DataTables, TablesSkipWhatIsNoStageAndGiveNoEntryOutside)
{
    // The third record is a quest despite its grade of 3, because kind 2 settles the mode. That is
    // why the hard table stays empty.
    Json::Value raws = stages({"1/1/1/1", "2/1/1/2", "3/2/3/1", "4/1/9/1"}); // the last has no mode
    raws.append(Json::Value(5));                                             // not an object
    raws.append(json(R"({"data": 17})"));                                    // "data" not a text
    raws.append(json(R"({"data": "1/1/1"})"));                               // fields missing
    MissionInfo::parseMissionInfo(raws);
    EXPECT_EQ(MissionInfo::getAllMissionCount(GAMEMODE_EASY), 2);
    EXPECT_EQ(MissionInfo::getAllMissionCount(GAMEMODE_QUEST), 1);
    EXPECT_EQ(MissionInfo::getAllMissionCount(GAMEMODE_HARD), 0);
    EXPECT_EQ(MissionInfo::getMissionInfo(GAMEMODE_EASY, 1)->getStage(), 2);
    EXPECT_EQ(MissionInfo::getMissionInfo(GAMEMODE_EASY, 2), nullptr);
    EXPECT_EQ(MissionInfo::getMissionInfo(GAMEMODE_EASY, -1), nullptr);
    EXPECT_EQ(MissionInfo::getMissionInfo(static_cast<GameMode>(7), 0), nullptr);
    EXPECT_EQ(MissionInfo::getNextLevelIndex(GAMEMODE_HARD), -1);

    // Input that is no array empties the stage tables, unlike the reward table, which keeps its
    // entries.
    MissionInfo::parseMissionInfo(Json::Value("not an array"));
    EXPECT_EQ(MissionInfo::getAllMissionCount(GAMEMODE_EASY), 0);
}

TEST_F(DataTables, ClearingKeepsTheBestStarsAndTheHighestStage)
{
    std::vector<std::string> heads;
    for (int stage = 1; stage <= 12; ++stage)
        heads.push_back("1/1/1/" + std::to_string(stage));
    MissionInfo::parseMissionInfo(stages(heads));
    // Indexes start at 0 and stages at 1, so index 3 is stage 4, stored under Mission0Level4_Star.
    // The pointer is not used again after the second parse; the entry is looked up afresh.
    MissionInfo* four = MissionInfo::getMissionInfo(GAMEMODE_EASY, 3);
    four->setCleared(3);
    four->setCleared(2);
    EXPECT_EQ(four->getStarCount(), 3);
    EXPECT_EQ(MissionInfo::getMyLevel(GAMEMODE_EASY), 4);
    // Clearing stage 2 after stage 4 must not lower the reached stage.
    MissionInfo::getMissionInfo(GAMEMODE_EASY, 1)->setCleared(1);
    EXPECT_EQ(MissionInfo::getMyLevel(GAMEMODE_EASY), 4);
    EXPECT_TRUE(MissionInfo::getMissionInfo(GAMEMODE_EASY, 3)->isCleard());
    EXPECT_FALSE(MissionInfo::getMissionInfo(GAMEMODE_EASY, 4)->isCleard());

    // Stored and flushed: a fresh parse reads the stars and reached stage back.
    MissionInfo::parseMissionInfo(stages(heads));
    EXPECT_EQ(MissionInfo::getMissionInfo(GAMEMODE_EASY, 3)->getStarCount(), 3);
    EXPECT_EQ(SecurePref(folder.path(), FileOps::standard()).getIntegerForKey("Mission0Level4_Star", 0), 3);

    // The reached stage, counted from 1, is also the index of the next one, so 11 leads to the
    // twelfth entry. At 12 there is no thirteenth, and the index stays at 11.
    MissionInfo::updateMyLevel(GAMEMODE_EASY, 11);
    EXPECT_EQ(MissionInfo::getNextLevelIndex(GAMEMODE_EASY), 11);
    MissionInfo::updateMyLevel(GAMEMODE_EASY, 12);
    EXPECT_EQ(MissionInfo::getNextLevelIndex(GAMEMODE_EASY), 11);
    // updateMyLevel sets the value outright; keeping the highest stage is up to setCleared.
    MissionInfo::updateMyLevel(GAMEMODE_EASY, 2);
    EXPECT_EQ(MissionInfo::getMyLevel(GAMEMODE_EASY), 2) << "the migration may set it down";
}

TEST_F(DataTables, RewardTableRepeatsAndKeepsItsEntriesOnAnEmptyArray)
{
    EXPECT_FALSE(RewardInfo::getRewardInfo(1));
    Json::Value raws(Json::arrayValue);
    for (int day = 1; day <= 5; ++day)
        raws.append(json(R"({"data": ")" + std::to_string(day) + R"(/1/)" + std::to_string(day * 100) + R"("})"));
    // Here "data" is an array and not a text, so the element is skipped and the count stays at 5.
    raws.append(json(R"({"data": ["1/1/1"]})"));
    RewardInfo::updateRewardInfo(raws);
    EXPECT_EQ(RewardInfo::getRewardCount(), 5);
    // Days wrap around the five entries in both directions: 6 is day 1 again and 0 is day 5. In
    // C++ the remainder of -1 by 5 is -1, so day 0 needs care to avoid a negative index.
    EXPECT_EQ(RewardInfo::getRewardInfo(6)->getDay(), 1);
    EXPECT_EQ(RewardInfo::getRewardInfo(5)->getAmount(), 500);
    EXPECT_EQ(RewardInfo::getRewardInfo(0)->getDay(), 5);
    RewardInfo::updateRewardInfo(Json::Value(Json::arrayValue));
    RewardInfo::updateRewardInfo(Json::Value(3));
    EXPECT_EQ(RewardInfo::getRewardCount(), 5);
}

TEST_F(DataTables, ItemTablesAndLevelNames)
{
    EXPECT_EQ(g_Data.GetItemImageID(0), 10);
    EXPECT_EQ(g_Data.GetItemImageID(9), 5);
    // Valid positions run from 0 to 9, and one step beyond either end gives -1 instead of reading
    // outside the table.
    EXPECT_EQ(g_Data.GetItemImageID(10), -1);
    EXPECT_EQ(g_Data.GetItemImageID(-1), -1);
    EXPECT_EQ(g_Data.GetBuyableItem(0), 5);
    EXPECT_EQ(g_Data.GetBuyableItem(9), 7);
    EXPECT_EQ(g_Data.GetBuyableItem(10), -1);
    EXPECT_EQ(g_ItemTable[2].gold, 10000);
    EXPECT_EQ(g_ItemTable[4].uses, 6);
    EXPECT_STREQ(levelString(1), "I");
    EXPECT_STREQ(levelString(20), "XX");
    // Outside 1 to 20 the name is an empty text and not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(levelString(21), "");
    EXPECT_STREQ(levelString(0), "");
}

TEST_F(DataTables, ChanceCountLivesInTheStore)
{
    EXPECT_EQ(g_Data.ChanceGetNum(), 0);
    g_Data.ChanceInit();
    EXPECT_EQ(g_Data.ChanceGetNum(), 3);
    g_Data.ChanceSetNum(1);
    // Read from the store directly, to show that setting the count writes it there.
    EXPECT_EQ(store->getIntegerForKey("ChanceNum", -1), 1);
    EXPECT_EQ(g_Data._nInstantItem, -1);
}

TEST_F(DataTables, ReadyGameChoiceMovesOnAndRoundTrips)
{
    std::vector<std::string> heads;
    for (int stage = 1; stage <= 12; ++stage)
        heads.push_back("1/1/2/" + std::to_string(stage));
    MissionInfo::parseMissionInfo(stages(heads));
    ReadyGameInfo& info = *ReadyGameInfo::sharedInstance();

    // Stage index 2 starts at flat level 2 * 5 + 1 = 11, and two moves make it 13.
    info.selectMissionStage(GAMEMODE_EASY, 2);
    for (int i = 0; i < 2; ++i)
        info.gotoNextLevel();
    EXPECT_EQ(info.getOldLevelValue(), 13);
    // Three more moves go from level 3 to 6, one past the five of a stage. The stage itself does
    // not change in easy mode.
    info.gotoNextLevel();
    info.gotoNextLevel();
    info.gotoNextLevel();
    EXPECT_EQ(info.getLevel(), 6) << "the caller moves on to the next stage";
    EXPECT_EQ(info.getStage(), 2);
    info.selectMissionStage(GAMEMODE_HARD, 0);
    EXPECT_EQ(info.getOldLevelValue(), 61);
    // A hard stage is a single level, so the same call moves the stage on.
    info.gotoNextLevel();
    EXPECT_EQ(info.getStage(), 1);
    EXPECT_TRUE(info.isOneStageMode());
    info.selectMissionStage(GAMEMODE_NORMAL, 11);
    EXPECT_TRUE(info.isLastStage());
    EXPECT_EQ(info.getLevelMovePoint(false), 32);
    EXPECT_EQ(info.getLevelMovePoint(true), 25);

    info.clearChooseItems();
    for (int id : {4, 7, 2})
        info.addChooseItem(id);
    // The argument is a slot, not an item id: slot 1 holds 7, and 2 moves down to close the gap.
    info.removeChooseItem(1);
    EXPECT_EQ(info.getChooseItemId(0), 4);
    EXPECT_EQ(info.getChooseItemId(1), 2);
    EXPECT_EQ(info.getChooseItemId(2), -1);
    // Slot 3 is empty, so nothing changes.
    info.removeChooseItem(3);
    // Items 3 and 0 fill the last two of four slots; 7 finds no room and is dropped, as the saved
    // list shows.
    for (int id : {3, 0, 7})
        info.addChooseItem(id);
    EXPECT_FALSE(info.hasEmptySlot());
    EXPECT_TRUE(info.isChosenItem(0));
    EXPECT_FALSE(info.isChosenItem(-1));
    info.saveData();
    EXPECT_EQ(SecurePref(folder.path(), FileOps::standard()).getStringForKey("V3_RGI_Items", ""), "4,2,3,0");

    // The fifth id has no slot and is ignored.
    store->setStringForKey("V3_RGI_Items", "1,2,3,4,5");
    info.loadData();
    EXPECT_EQ(info.getChooseItemId(3), 4);
    // 12 and -1 are no item ids. They are left out without leaving gaps, so 8 ends up in the first
    // slot.
    store->setStringForKey("V3_RGI_Items", "12,-1,8");
    info.loadData();
    EXPECT_EQ(info.getChooseItemId(0), 8) << "ids outside the table never reach play";
    EXPECT_EQ(info.getChooseItemId(1), -1);
    store->setStringForKey("V3_RGI_Items", "");
    // No mode has the number 9, and loading falls back to easy.
    store->setIntegerForKey("V3_RGI_GameMode", 9);
    info.loadData();
    EXPECT_EQ(info.getChooseItemId(0), -1);
    EXPECT_EQ(info.getGameMode(), GAMEMODE_EASY);
}

TEST_F(DataTables, ClearBonusOnlyOnTheFirstUnclearedStage)
{
    MissionInfo::parseMissionInfo(stages({"1/1/1/1", "2/1/1/2", "3/2/1/1"}));
    ReadyGameInfo& info = *ReadyGameInfo::sharedInstance();
    info.selectMissionStage(GAMEMODE_EASY, 0);
    EXPECT_FALSE(info.getIsClearBonus()) << "level 1 of 5";
    // Four moves reach level 5, the last of the stage, where the bonus applies as long as the
    // stage has not been cleared.
    for (int i = 0; i < 4; ++i)
        info.gotoNextLevel();
    EXPECT_TRUE(info.getIsClearBonus());
    // With stage 1 reached, index 0 counts as cleared and the bonus is gone.
    MissionInfo::updateMyLevel(GAMEMODE_EASY, 1);
    EXPECT_FALSE(info.getIsClearBonus());
    info.selectMissionStage(GAMEMODE_QUEST, 0);
    EXPECT_TRUE(info.getIsClearBonus());
    // The quest table has one entry, so index 5 names no stage. The queries must cope with that
    // and answer false and 0.
    info.selectMissionStage(GAMEMODE_QUEST, 5);
    EXPECT_FALSE(info.getIsClearBonus());
    EXPECT_EQ(info.getLevelMovePoint(true), 0);
}

} // namespace
