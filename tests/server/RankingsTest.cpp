// Weekly rankings: the top hundred, the ranks by mode, and the turn of the week.

#include "ServerHarness.h"

#include <ctime>
#include <regex>

namespace tessarion::server::test {
namespace {

/// The week as the game counts it for its own marks.
std::int64_t gameWeek(std::int64_t seconds)
{
    const std::time_t t = seconds;
    std::tm utc{};
    // gmtime_r gives UTC fields and mktime reads them as local time. SetUp sets the zone to UTC,
    // so the two cancel out; in another zone the week would shift by its offset.
    gmtime_r(&t, &utc);
    // 378000 seconds are 4 days and 9 hours. The epoch began on a Thursday, so the number goes up
    // on Saturdays at 15:00 UTC.
    return (static_cast<std::int64_t>(std::mktime(&utc)) + 378000) / 604800;
}

TEST_F(ServerTest, WeeklyBoardListsTheTopHundredAndNoMore)
{
    // Scores 1000, 999, 999, 997, ... 903 for players 0 to 97; five share 100 at place 99; one more at 50 is 104th.
    auto scoreOf = [](int player) { return player < 98 ? 1000 - player + (player == 2) : player < 103 ? 100 : 50; };
    // The test clock stands still in this loop, so players 1 and 2 reach 999 in the same second
    // and the order of arrival has to decide who is listed first.
    for (int player = 0; player < 104; ++player) {
        const Json::Value r =
            call("SetScore", secretOf(player),
                 {{"high", std::to_string(scoreOf(player))}, {"nickname", "P" + std::to_string(player)}});
        ASSERT_EQ(r["errorCode"].asInt(), 0) << r;
    }

    const Json::Value board = call("GetRankings", secretOf(2), {{"type", "2"}})["body"];
    // Equal marks share a rank: players 1 and 2 both have 999 behind a single 1000, so both are
    // second.
    EXPECT_EQ(board["myRank"].asInt(), 2);
    EXPECT_EQ(board["myScore"].asInt(), 999);
    const Json::Value& list = board["rankList"];
    ASSERT_EQ(list.size(), 100u) << "a tie at the last place does not stretch the list";
    EXPECT_EQ(list[0]["nickname"].asString(), "P0");
    EXPECT_EQ(list[1]["nickname"].asString(), "P1") << "of equal marks, the first to reach it leads";
    EXPECT_EQ(list[2]["nickname"].asString(), "P2");
    for (unsigned i = 1; i < list.size(); ++i)
        EXPECT_GE(list[i - 1]["score"].asInt(), list[i]["score"].asInt());
    // Of the five at 100 only the first two to arrive fit on the list.
    EXPECT_EQ(list[98]["nickname"].asString(), "P98");
    EXPECT_EQ(list[99]["nickname"].asString(), "P99");
    // Player 100 is not on the list but still gets its rank: 98 better marks make it 99th, like
    // the other four.
    EXPECT_EQ(call("GetRankings", secretOf(100), {{"type", "2"}})["body"]["myRank"].asInt(), 99);
    EXPECT_EQ(call("GetRankings", secretOf(103), {{"type", "2"}})["body"]["myRank"].asInt(), 104);
    EXPECT_EQ(call("GetRankings", secretOf(0), {{"type", "3"}})["body"]["myRank"].asInt(), 0) << "no turn mark";
    // On the level board all 104 share level 1.
    const Json::Value levelBoard = call("GetRankings", secretOf(103), {{"type", "1"}})["body"];
    EXPECT_EQ(levelBoard["myRank"].asInt(), 1);
    EXPECT_EQ(levelBoard["rankList"].size(), 100u);

    const std::regex shortDate(R"(\d\d/\d\d)");
    EXPECT_TRUE(std::regex_match(board["beginDate"].asString(), shortDate)) << board["beginDate"];
    EXPECT_TRUE(std::regex_match(board["endDate"].asString(), shortDate)) << board["endDate"];

    // A lower mark later in the week changes nothing.
    call("SetScore", secretOf(0), {{"high", "5"}});
    EXPECT_EQ(call("GetRankings", secretOf(0), {{"type", "2"}})["body"]["myScore"].asInt(), 1000);
}

// Moves the clock to the last second of the week, then one second further, and expects the boards
// to empty exactly there.
TEST_F(ServerTest, WeekTurnsWhenTheGamesMarksDo)
{
    call("SetScore", secretOf(1), {{"high", "300"}, {"move", "40"}, {"quest", "4"}, {"nickname", "Ari"}});
    const std::int64_t week = gameWeek(now());
    // Goes by the hour while the week still has more than an hour left, then by the second.
    // SetUp's clock is 75 hours before the turn, which makes 74 jumps and 3599 single steps, and
    // it stops when one more second would change the week.
    while (gameWeek(now() + 1) == week)
        advance(1 + (gameWeek(now() + 3600) == week ? 3599 : 0));

    Json::Value body = call("GetRankings", secretOf(1), {{"type", "2"}})["body"];
    EXPECT_EQ(body["myRank"].asInt(), 1) << "the last second of the week";
    const std::string lastDay = body["endDate"].asString();
    advance(1);
    body = call("GetRankings", secretOf(1), {{"type", "2"}})["body"];
    EXPECT_EQ(body["myRank"].asInt(), 0);
    EXPECT_TRUE(body["rankList"].empty());
    EXPECT_EQ(body["beginDate"].asString(), lastDay) << "the new week starts on the day the old one ended";
    EXPECT_EQ(call("GetMyRanking", secretOf(1))["body"]["myRanking"]["questRank"].asInt(), 0);
}

// Each mode is ranked by its own mark, and a member without a mark in a mode has rank 0 there.
TEST_F(ServerTest, ModeRanksCountThatModesLevelsOnly)
{
    struct Player
    {
        int id;
        Fields marks;
        std::array<int, 4> ranks; // easy, normal, hard, quest
    };
    // On easy, 7 leads and the two fives share rank 2. Player 4's quest mark must not lift it
    // above player 1, and the equal quest marks share rank 1.
    const std::vector<Player> players = {
        {1, {{"easy", "5"}}, {2, 0, 0, 0}},
        {2, {{"easy", "7"}, {"quest", "2"}}, {1, 0, 0, 1}},
        {3, {{"hard", "1"}, {"high", "900"}}, {0, 0, 1, 0}},
        {4, {{"easy", "5"}, {"quest", "2"}}, {2, 0, 0, 1}},
    };
    for (const Player& p : players)
        call("SetScore", secretOf(p.id), p.marks);
    const char* names[] = {"easyRank", "normalRank", "hardRank", "questRank"};
    for (const Player& p : players) {
        const Json::Value ranks = call("GetMyRanking", secretOf(p.id))["body"]["myRanking"];
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_EQ(ranks[names[mode]].asInt(), p.ranks[mode]) << "player " << p.id << " " << names[mode];
    }

    // The level board ranks the player level of everyone who played this week: one more than the stages reached.
    call("StartGame", secretOf(3), levels(10, 10, 3, 20));
    call("StartGame", secretOf(5), levels(30, 30, 13, 180)); // signed in, but reported nothing this week
    const Json::Value levelBoard = call("GetRankings", secretOf(3), {{"type", "1"}})["body"];
    EXPECT_EQ(levelBoard["myRank"].asInt(), 1);
    // 10 + 10 + 3 + 20 stages and one more. Player 5 would stand at 254 and lead if signing in
    // were enough to be listed.
    EXPECT_EQ(levelBoard["myScore"].asInt(), 44);
    EXPECT_EQ(levelBoard["rankList"].size(), 4u);
    // The other three sent marks but never signed in with their stages, so they stay at level 1
    // whatever their marks say.
    EXPECT_EQ(levelBoard["rankList"][1]["score"].asInt(), 1);
}

} // namespace
} // namespace tessarion::server::test
