/*
 * Checks account data against a real preference folder: login replies, hearts, quest opening,
 * ranks and the day code. JSON text is parsed and handed to the shared LoginInfo, which updates
 * its GameStat. The tests then read the result from the getters, from the fake host, or from a
 * second SecurePref opened on the same folder, which shows what reached the file. LoginInfo and
 * its GameStat are shared objects, so a test that depends on their values sets them up first.
 */
#include "Classes/data/LoginInfo.h"
#include "Classes/data/SecurePref.h"
#include "DataFolder.h"
#include "TestHost.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace {

Json::Value json(const std::string& text)
{
    Json::Value value;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // A parse failure is reported with the text but does not stop the test. The caller then goes
    // on with whatever value holds, so a typo in a literal shows up here first.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) << text;
    return value;
}

struct DataAccount : ::testing::Test
{
    DataFolder folder;
    TestHost host;
    // Members are built in order, so the folder is already the writable one when the shared store
    // is asked for. Declared above the folder, this pointer would belong to the folder in use
    // before.
    SecurePref* store = SecurePref::sharedInstance();

    /// Statistics from a reply whose server clock reads `now`, taken at the host's current tick.
    GameStat& statsAt(int now)
    {
        // The server time is tied to the host's tick at this call. Moving host.tick afterwards
        // moves serverNow() by the same amount, without another reply.
        LoginInfo::sharedInstance()->updateGameStat(
            json(R"({"nickname":"Rune","level":3,"gem":10,"gold":20,"nowTime":)" + std::to_string(now) + "}"));
        return *LoginInfo::sharedInstance()->getGameStat();
    }
};

TEST_F(DataAccount, DayCodeOfALocalDate)
{
    std::tm march5{};
    march5.tm_year = 114;
    march5.tm_mon = 2;
    march5.tm_mday = 5;
    // tm_mon counts from 0 and tm_year from 1900, so 5 March 2014 gives 62 + 41724 + 5 = 41791.
    // Weights of 31 and 366 keep the codes of different dates apart.
    EXPECT_EQ(LoginInfo::dayCodeOf(march5), 2 * 31 + 114 * 366 + 5);
    LoginInfo::sharedInstance()->updateCurrentDay();
    EXPECT_FALSE(LoginInfo::sharedInstance()->needRestart());
    EXPECT_EQ(SecurePref(folder.path(), FileOps::standard()).getIntegerForKey("V3_CurrentDay", 0),
              LoginInfo::dayCodeOf(std::time(nullptr)));
}

TEST_F(DataAccount, HeartsRefillOnTheServerClock)
{
    GameStat& stat = statsAt(50000);
    ASSERT_EQ(stat.getRemainHeart(), 6);
    EXPECT_EQ(stat.checkChargeTime(), -1);
    EXPECT_TRUE(stat.decreaseHeart());
    EXPECT_EQ(stat.getRemainHeart(), 5);
    // The first heart taken from a full six starts the clock: 50000 + 1200 = 51200.
    EXPECT_EQ(stat.getChargeTime(), 51200);
    host.tick += 100;
    EXPECT_TRUE(stat.decreaseHeart());
    EXPECT_EQ(stat.getRemainHeart(), 4);
    EXPECT_EQ(stat.getChargeTime(), 51200) << "a running charge time is kept";

    stat.setRemainHeart(3);
    stat.setChargeTime(stat.serverNow() + 100);
    const int charge = stat.getChargeTime();
    host.tick += 2000;
    // The charge time was 100 ahead and 2000 have passed, so it is 1900 overdue. One heart falls
    // due at once and another 1200 later, taking 3 to 5. The next is due at charge + 2400, which
    // is 500 from now.
    EXPECT_EQ(stat.checkChargeTime(), 500);
    EXPECT_EQ(stat.getRemainHeart(), 5);
    EXPECT_EQ(stat.getChargeTime(), charge + 2400);

    host.tick += 100000;
    EXPECT_EQ(stat.checkChargeTime(), -1);
    EXPECT_EQ(stat.getRemainHeart(), 6) << "never above 6";

    stat.setRemainHeart(0);
    stat.setChargeTime(stat.serverNow() + 500);
    EXPECT_FALSE(stat.decreaseHeart());
    EXPECT_EQ(stat.getRemainHeart(), 0);
    host.tick -= 5000; // a clock that goes back only delays the refill
    // The charge time was 500 ahead, and going back 5000 makes the wait 5500. No heart is given or
    // taken for the jump.
    EXPECT_EQ(stat.checkChargeTime(), 5500);
    EXPECT_EQ(stat.getRemainHeart(), 0);
}

TEST_F(DataAccount, AChargeTimeFarAheadIsPulledBack)
{
    store->setIntegerForKey("ST_ChargeTime", 15000);
    store->setIntegerForKey("ST_RemainHeart", 9);
    // The count is read from the store on each reply, which is why changing ST_RemainHeart and
    // calling statsAt again is enough below.
    EXPECT_EQ(statsAt(10000).getRemainHeart(), 6) << "a damaged count is held to 0..6";
    store->setIntegerForKey("ST_RemainHeart", 2);
    GameStat& stat = statsAt(10000);
    // A charge time may be at most one heart's period ahead of the server: 10000 + 1200 = 11200,
    // not the 15000 stored.
    EXPECT_EQ(stat.getChargeTime(), 11200);
    EXPECT_EQ(stat.getRemainHeart(), 2);
    EXPECT_EQ(stat.getNickname(), "Rune");
}

TEST_F(DataAccount, RepliesOfTheWrongShapeLeaveTheStatisticsAlone)
{
    GameStat& before = statsAt(1000);
    before.setGemCount(77);
    // The bodies cover an absent gem, a gem that is text or a fraction, stats that are no object,
    // and replies that are no object at all. A valid gold beside a bad gem must not be enough for
    // an update.
    for (const char* body :
         {R"({"stats":{}})", R"({"stats":{"gem":"lots","gold":5}})", R"({"stats":{"gold":5}})",
          R"({"stats":{"gem":1.5,"gold":5}})", R"({"stats":[1,2]})", R"({"stats":"x"})",
          R"({"isFirstLogin":"1","loginCnt":[],"messageList":{},"eventList":5})", R"([])", R"("text")"}) {
        LoginInfo::sharedInstance()->updateLoginInfo(json(body));
        EXPECT_EQ(LoginInfo::sharedInstance()->getGameStat()->getGemCount(), 77) << body;
    }
    EXPECT_EQ(LoginInfo::sharedInstance()->getFirstLogin(), 0);
    EXPECT_EQ(LoginInfo::sharedInstance()->getEventCount(), 0);
    // A new store on the same folder reads the file, so this shows that 77 was saved as well as
    // held in memory.
    EXPECT_EQ(SecurePref(folder.path(), FileOps::standard()).getIntegerForKey("ST_Gem", 0), 77);
}

TEST_F(DataAccount, BeginGameReplyFillsLoginAndLists)
{
    LoginInfo& info = *LoginInfo::sharedInstance();
    // One reply mixes good and bad fields: the valid gem and gold let the statistics through,
    // while nickname and level fall back to empty and 0. The second message has an unreadable id
    // and is still kept, with id 0.
    info.updateLoginInfo(json(R"({"isFirstLogin":2,"loginCnt":9,
        "stats":{"nickname":7,"level":"x","gem":5,"gold":6,"nowTime":100},
        "messageList":[{"messageUid":1,"type":2,"message":"hi"},{"messageUid":"bad"}],
        "eventList":[{"eventUid":3,"type":1,"banner":"b.png","link":"http://x"}]})"));
    EXPECT_EQ(info.getFirstLogin(), 0) << "only 1 marks the first login of the day";
    EXPECT_EQ(info.getLoginCount(), 9);
    EXPECT_EQ(info.getGameStat()->getGemCount(), 5);
    EXPECT_EQ(info.getGameStat()->getNickname(), "") << "a nickname of the wrong type is absent";
    EXPECT_EQ(info.getGameStat()->getLevel(), 0);
    ASSERT_EQ(info.getMessages().size(), 2u);
    EXPECT_EQ(info.getMessages()[0].getMessage(), "hi");
    EXPECT_EQ(info.getMessages()[1].getMessageUid(), 0);
    ASSERT_EQ(info.getEventCount(), 1);
    EXPECT_EQ(info.getEventItem(0)->getLinkUrl(), "http://x");
    EXPECT_EQ(info.getEventItem(1), nullptr);
    info.updateLoginInfo(json(R"({"isFirstLogin":1})"));
    EXPECT_EQ(info.getFirstLogin(), 1);
    EXPECT_EQ(info.getEventCount(), 0) << "each list is emptied before it is filled";
}

TEST_F(DataAccount, MemberIdGoesToTheStoreAndTheHost)
{
    LoginInfo& info = *LoginInfo::sharedInstance();
    EXPECT_EQ(host.memberUid, "") << "not registered";
    info.login(4242);
    EXPECT_EQ(host.memberUid, "4242");
    // The host receives the id as text and the store keeps it as a number, so both forms are
    // checked.
    EXPECT_EQ(store->getIntegerForKey("QXMemberUid", 0), 4242);
}

TEST_F(DataAccount, QuestOpeningIsDecidedOnce)
{
    store->setIntegerForKey("MyMissionLevel_0", 3);
    store->setIntegerForKey("MyMissionLevel_3", 0);
    EXPECT_FALSE(GameStat::checkQuestOpen());
    store->setIntegerForKey("MyMissionLevel_3", 5);
    // The first call saw level 0 and settled the answer. Later mission levels are not consulted,
    // and only setQuestOpened changes it.
    EXPECT_FALSE(GameStat::checkQuestOpen()) << "once decided it stays";
    LoginInfo::sharedInstance()->getGameStat()->setQuestOpened(true);
    EXPECT_TRUE(GameStat::checkQuestOpen());
}

TEST_F(DataAccount, WeeklyRanks)
{
    GameStat& stat = *LoginInfo::sharedInstance()->getGameStat();
    // A rank that is not a number counts as 0 without spoiling the others. The quest rank is
    // checked through the file, under ST_Rank3.
    stat.updateGameRank(json(R"({"easyRank":4,"normalRank":"x","hardRank":9,"questRank":1})"));
    EXPECT_EQ(stat.getGameRank(GAMEMODE_EASY), 4);
    EXPECT_EQ(stat.getGameRank(GAMEMODE_NORMAL), 0);
    EXPECT_EQ(stat.getGameRank(GAMEMODE_HARD), 9);
    EXPECT_EQ(SecurePref(folder.path(), FileOps::standard()).getIntegerForKey("ST_Rank3", 0), 1);
}

} // namespace
