// The game's commands against the real server on loopback.

#include "ServerHarness.h"

#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <optional>

namespace tessarion::server::test {
namespace {

// The test clock counts seconds, so this moves it by one day.
constexpr int kDay = 86400;

// Adds to the base without replacing: a key present in both is sent twice, so a base must not
// already hold a field that a case wants to set.
Fields with(Fields base, const Fields& more)
{
    for (const auto& [k, v] : more)
        base.emplace(k, v);
    return base;
}

// Gems come first, then gold, in this helper and in the Sent pairs below.
Fields balance(int gem, int gold)
{
    return {{"gem", std::to_string(gem)}, {"gold", std::to_string(gold)}};
}

Fields purchase(const std::string& order, const std::string& product)
{
    return {{"orderId", order}, {"itemId", product}, {"signedData", "{}"}, {"signature", "sandbox"}};
}

// Plays one member through registering, sign-in, scores and a purchase, restarts the server on the
// same database, and asks for all of it again.
TEST_F(ServerTest, PlayerFindsEverythingAgainAfterARestart)
{
    const std::string me = secretOf(1);
    // The quote and the SQL signs must come back as plain text, both in the stats and on the
    // board. The name has seven characters, within the limit that refuses nine.
    const Json::Value joined = call("RegisterMember", me, {{"nickname", "Rú');--"}});
    ASSERT_EQ(joined["errorCode"].asInt(), 0) << joined;
    EXPECT_EQ(joined["errorMsg"].asString(), "OK");
    const auto uid = joined["body"]["memberUid"].asInt64();
    EXPECT_GT(uid, 0);

    const Json::Value first = call("StartGame", me, levels(3, 1));
    const Json::Value& stats = first["body"]["stats"];
    EXPECT_EQ(stats["nickname"].asString(), "Rú');--");
    // levels(3, 1) reports 3 easy and 1 normal stage, so the level is 3 + 1 + 1 = 5.
    EXPECT_EQ(stats["level"].asInt(), 5) << "one more than the stages reached";
    EXPECT_EQ(stats["gem"].asInt(), 5) << "welcome gift";
    // 5000 gold of the welcome gift and 1000 for day 1.
    EXPECT_EQ(stats["gold"].asInt(), 6000) << "welcome gift and the first day's reward";
    EXPECT_EQ(stats["nowTime"].asInt64(), now());
    EXPECT_EQ(first["body"]["isFirstLogin"].asInt(), 1);
    EXPECT_EQ(first["body"]["loginCnt"].asInt(), 1);
    EXPECT_TRUE(first["body"]["eventList"].isArray() && first["body"]["eventList"].empty());

    const Json::Value scored = call("SetScore", me, {{"high", "4200"}, {"move", "900"}, {"easy", "3"}});
    EXPECT_EQ(scored["body"]["myRanking"]["easyRank"].asInt(), 1);
    // No quest mark was sent, and rank 0 stands for having none.
    EXPECT_EQ(scored["body"]["myRanking"]["questRank"].asInt(), 0);
    // The game sends its own balance with the purchase and the pack is added to that: 5 gems and a
    // pack of 10 give 15.
    const Json::Value bought =
        call("SyncPurchaseInfo", me, with(with(balance(5, 6000), levels(3, 1)), purchase("GPA.0001", "qx_10gems")));
    EXPECT_EQ(bought["body"]["stats"]["gem"].asInt(), 15);

    // Stops the running server and starts another on the same database file; the test clock keeps
    // its time, so it is still day 1.
    startServer();

    const Json::Value board = call("GetRankings", me, {{"type", "2"}});
    EXPECT_EQ(board["body"]["myRank"].asInt(), 1);
    EXPECT_EQ(board["body"]["myScore"].asInt(), 4200);
    ASSERT_EQ(board["body"]["rankList"].size(), 1u);
    EXPECT_EQ(board["body"]["rankList"][0]["nickname"].asString(), "Rú');--");
    EXPECT_EQ(board["body"]["rankList"][0]["nation"].asString(), "kr") << "the flag of the locale's region";
    // Type 2 ranks the "high" mark, type 3 the "move" mark and type 1 the player level, each with
    // its own score for the same member.
    EXPECT_EQ(call("GetRankings", me, {{"type", "3"}})["body"]["myScore"].asInt(), 900);
    EXPECT_EQ(call("GetRankings", me, {{"type", "1"}})["body"]["myScore"].asInt(), 5);
    EXPECT_EQ(call("GetMyRanking", me)["body"]["myRanking"]["easyRank"].asInt(), 1);

    // The secret identifies the member, so another nickname still gives the same uid.
    EXPECT_EQ(call("RegisterMember", me, {{"nickname", "Rúna"}})["body"]["memberUid"].asInt64(), uid);
    const Json::Value again = call("StartGame", me, with(balance(15, 6000), levels(3, 1)));
    EXPECT_EQ(again["body"]["isFirstLogin"].asInt(), 0);
    EXPECT_EQ(again["body"]["stats"]["gem"].asInt(), 15);
    // The balance sent now already holds the 10 gems. The stored answer still says 15, where a
    // second credit would say 25.
    const Json::Value rebought =
        call("SyncPurchaseInfo", me, with(with(balance(15, 6000), levels(3, 1)), purchase("GPA.0001", "qx_10gems")));
    EXPECT_EQ(rebought["body"], bought["body"]) << "the same order gets the same answer and no second credit";
}

// One day of the sign-in calendar: the kind is "gem" or "gold", and the amount is added to the
// balance sent that day.
struct DayReward
{
    int day;
    const char* kind;
    int amount;
};

// Walks one member from day 1 to day 6 with two sign-ins on each later day. The reward table has
// five days, so day 6 starts over with day 1's 1000 gold.
TEST_F(ServerTest, SignInRewardsFollowTheCalendar)
{
    const std::string me = secretOf(2);
    call("RegisterMember", me, {{"nickname", "Day"}});
    // The very first sign-in sends no balance, only the stages reached.
    Json::Value reply = call("StartGame", me, levels(0));
    ASSERT_EQ(reply["body"]["loginCnt"].asInt(), 1);

    // From day 2 the game sends its balance; each day's first sign-in adds that day's reward to it, once. The
    // second sign-in of a day sends what the first one's reply gave, as the game does once it stored the reply.
    for (const DayReward& r : {DayReward{2, "gem", 2}, DayReward{3, "gold", 2000}, DayReward{4, "gem", 3},
                               DayReward{5, "gem", 5}, DayReward{6, "gold", 1000}}) {
        advance(kDay);
        const bool gold = std::string(r.kind) == "gold";
        // On day 3 the game sends 10 gems and 100 gold and must get 10 and 2100 back; on day 5 it
        // must get 15 and 100.
        const int gems = 10 + (gold ? 0 : r.amount), coins = 100 + (gold ? r.amount : 0);
        for (int sameDay = 0; sameDay < 2; ++sameDay) {
            const bool gets = sameDay == 0;
            // The second sign-in already sends the rewarded balance, so an unchanged reply proves
            // that nothing was added twice.
            reply = call("StartGame", me, with(gets ? balance(10, 100) : balance(gems, coins), levels(0)));
            EXPECT_EQ(reply["body"]["isFirstLogin"].asInt(), gets ? 1 : 0) << "day " << r.day;
            EXPECT_EQ(reply["body"]["loginCnt"].asInt(), r.day);
            EXPECT_EQ(reply["body"]["stats"]["gold"].asInt(), coins) << "day " << r.day;
            EXPECT_EQ(reply["body"]["stats"]["gem"].asInt(), gems) << "day " << r.day;
        }
    }
}

// A grant counts as stored once the game sends the granted balance back or makes another request
// than a sign-in. Until then each sign-in gets the grant again on top of what it sends, and
// isFirstLogin stays 1.
TEST_F(ServerTest, WhatASignInGrantsStaysOwedUntilTheGameShowsItStoredTheReply)
{
    // One request of a player, and the sign-in reply it must get (a step with no expectations: another command).
    struct Step
    {
        const char* command;
        // Counted from 1 within each case; it must not go down from one step to the next, as the
        // clock is only moved forward.
        int day;
        std::optional<std::pair<int, int>> sent; // gems and gold; none as on the very first start
        int gems = 0, gold = 0, firstLogin = 0, loginCount = 0;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };
    using Sent = std::pair<int, int>;
    // In the first case a balance of 0 and 0 does not match the granted 5 and 6000, so the grant
    // is repeated. GetMyRanking then settles it, and the next 0 and 0 is believed. In the last
    // case the unsettled gift and day 2's reward add up: 5 + 2 = 7 gems, with 6000 gold.
    const std::vector<Case> cases = {
        {"killed before storing, twice",
         {{"StartGame", 1, {}, 5, 6000, 1, 1},
          {"StartGame", 1, Sent{0, 0}, 5, 6000, 1, 1},
          {"StartGame", 1, Sent{0, 0}, 5, 6000, 1, 1},
          {"StartGame", 1, {}, 5, 6000, 1, 1},
          {"GetMyRanking", 1, {}},
          {"StartGame", 1, Sent{0, 0}, 0, 0, 0, 1}}},
        {"stored, then killed before the next request",
         {{"StartGame", 1, {}, 5, 6000, 1, 1},
          {"StartGame", 1, Sent{5, 6000}, 5, 6000, 0, 1},
          {"StartGame", 1, Sent{0, 0}, 0, 0, 0, 1}}},
        {"stored normally, then spent to nothing",
         {{"StartGame", 1, {}, 5, 6000, 1, 1}, {"GetMyRanking", 1, {}}, {"StartGame", 1, Sent{0, 0}, 0, 0, 0, 1}}},
        {"the day's reward on a later day, killed before storing it",
         {{"StartGame", 1, {}, 5, 6000, 1, 1},
          {"GetMyRanking", 1, {}},
          {"StartGame", 2, Sent{4, 6000}, 6, 6000, 1, 2},
          {"StartGame", 2, Sent{4, 6000}, 6, 6000, 1, 2},
          {"StartGame", 2, Sent{6, 6000}, 6, 6000, 0, 2}}},
        {"killed before storing, back on a later day",
         {{"StartGame", 1, {}, 5, 6000, 1, 1},
          {"StartGame", 2, Sent{0, 0}, 7, 6000, 1, 2},
          {"StartGame", 2, Sent{0, 0}, 7, 6000, 1, 2},
          {"StartGame", 2, Sent{7, 6000}, 7, 6000, 0, 2}}},
    };
    // The cases share one server and database, so each takes a fresh player, from 41 on, to begin
    // with nothing granted.
    int player = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string me = secretOf(++player);
        ASSERT_EQ(call("RegisterMember", me, {{"nickname", "Owed"}})["errorCode"].asInt(), 0);
        int day = 1;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Steps on the same day move the clock by 0. The clock is not set back between cases;
            // a new member's login count starts at 1 whenever it joins.
            advance(std::int64_t{s.day - day} * kDay);
            day = s.day;
            // Without a balance the gem and gold fields are left out altogether, which is not the
            // same request as sending zeros.
            const Fields sent = s.sent ? with(balance(s.sent->first, s.sent->second), levels(0)) : levels(0);
            const Json::Value reply = call(s.command, me, sent);
            ASSERT_EQ(reply["errorCode"].asInt(), 0) << "step " << i << ": " << reply;
            // Other commands are sent for their effect on the grant; their reply only has to be
            // free of an error.
            if (std::string(s.command) != "StartGame")
                continue;
            const Json::Value& body = reply["body"];
            EXPECT_EQ(body["stats"]["gem"].asInt(), s.gems) << "step " << i;
            EXPECT_EQ(body["stats"]["gold"].asInt(), s.gold) << "step " << i;
            EXPECT_EQ(body["isFirstLogin"].asInt(), s.firstLogin) << "step " << i;
            EXPECT_EQ(body["loginCnt"].asInt(), s.loginCount) << "step " << i;
        }
    }
}

// Buys each pack once, repeats each order, and then tries used orders with another member and with
// another pack.
TEST_F(ServerTest, SandboxPacksCreditOncePerOrder)
{
    struct Pack
    {
        const char* product;
        int gold;
        int gem;
    };
    const std::string me = secretOf(3);
    int order = 0;
    for (const Pack& p : {Pack{"qx_3000000gold", 3000000, 0}, Pack{"qx_1000000gold", 1000000, 0},
                          Pack{"qx_300000gold", 300000, 0}, Pack{"qx_100000gold", 100000, 0},
                          Pack{"qx_100gems", 0, 100}, Pack{"qx_30gems", 0, 30}, Pack{"qx_10gems", 0, 10}}) {
        // Each purchase starts from 1 gem and 2 gold, so the largest gold pack must answer 3000002
        // gold and still 1 gem.
        const Fields sent =
            with(with(balance(1, 2), levels(0)), purchase("order-" + std::to_string(++order), p.product));
        const Json::Value first = call("SyncPurchaseInfo", me, sent);
        EXPECT_EQ(first["body"]["stats"]["gold"].asInt(), 2 + p.gold) << p.product;
        EXPECT_EQ(first["body"]["stats"]["gem"].asInt(), 1 + p.gem) << p.product;
        // The whole reply is compared. The test clock stands still between the two calls, so a
        // time in it would not differ either.
        EXPECT_EQ(call("SyncPurchaseInfo", me, sent), first) << p.product;
    }
    const Json::Value stolen = call("SyncPurchaseInfo", secretOf(4),
                                    with(with(balance(0, 0), levels(0)), purchase("order-1", "qx_3000000gold")));
    EXPECT_EQ(stolen["errorCode"].asInt(), 108) << "another member cannot use the order";
    // order-7 was the last one in the loop and bought the pack of 10 gems; naming the pack of 100
    // with it must fail even for its owner.
    const Json::Value swapped =
        call("SyncPurchaseInfo", me, with(with(balance(0, 0), levels(0)), purchase("order-7", "qx_100gems")));
    EXPECT_EQ(swapped["errorCode"].asInt(), 108) << "an order buys one pack";
}

// Covers who a member is: the secret decides, while nicknames may change, repeat among members or
// be blank on sign-in.
TEST_F(ServerTest, UnknownSecretTakesThePlayerInAndRegisteringAgainKeepsTheMember)
{
    // The database was lost: the game still holds its member id and sends its balance with the host's fields.
    const std::string me = secretOf(5);
    // StartGame comes without a registration before it, so the server has to create the member
    // from the fields of this request.
    const Json::Value back = call("StartGame", me, with(with(balance(12, 777), levels(4)), {{"nickname", "Saga"}}));
    ASSERT_EQ(back["errorCode"].asInt(), 0) << back;
    EXPECT_EQ(back["body"]["stats"]["nickname"].asString(), "Saga");
    EXPECT_EQ(back["body"]["stats"]["gem"].asInt(), 12 + 5);
    // The balance sent is kept, and the welcome gift of 5000 and day 1's 1000 come on top, as for
    // any new member.
    EXPECT_EQ(back["body"]["stats"]["gold"].asInt(), 777 + 5000 + 1000);

    const auto uid = call("RegisterMember", me, {{"nickname", "Saga"}})["body"]["memberUid"].asInt64();
    EXPECT_EQ(call("RegisterMember", me, {{"nickname", "Saga"}})["body"]["memberUid"].asInt64(), uid);
    // Two members may share a nickname; another secret gives another uid.
    EXPECT_NE(call("RegisterMember", secretOf(6), {{"nickname", "Saga"}})["body"]["memberUid"].asInt64(), uid);
    // The host's last registered nickname follows the game's own field; the new one counts.
    EXPECT_EQ(call("RegisterMember", me, {{"nickname", "Edda"}, {"nickname", "Saga"}})["errorCode"].asInt(), 0);
    EXPECT_EQ(call("StartGame", me, levels(4))["body"]["stats"]["nickname"].asString(), "Edda");
    // Spaces between letters are a name; a host that kept a name of spaces alone from before still gets in, unnamed.
    EXPECT_EQ(call("RegisterMember", me, {{"nickname", "\u3000Ed da"}})["errorCode"].asInt(), 0);
    const Json::Value blank = call("StartGame", secretOf(7), with(levels(0), {{"nickname", "  "}}));
    EXPECT_EQ(blank["errorCode"].asInt(), 0) << blank;
    EXPECT_EQ(blank["body"]["stats"]["nickname"].asString(), "");

    // Sent with raw because call would add a secret.
    EXPECT_EQ(raw("CheckServer", {{"dataVersion", std::to_string(dataVersion())}})["errorCode"].asInt(), 0)
        << "checking the server needs no secret";
}

// Has two halves: commands with a wrong data version are refused, and the version changes with the
// content of the tables but not with a restart.
TEST_F(ServerTest, DataVersionFollowsTheTables)
{
    const std::string me = secretOf(7);
    for (const char* command : {"CheckServer", "RegisterMember", "StartGame", "GetMyRanking", "GetRankings", "SetScore",
                                "SyncPurchaseInfo"}) {
        // Sent with raw, since call would add the right version beside the wrong one. Some of
        // these requests also lack fields their command needs, so 96 shows that the version is
        // checked first.
        const Json::Value old =
            raw(command, {{"dataVersion", std::to_string(dataVersion() + 1)}, {"secret", me}, {"nickname", "Old"}});
        EXPECT_EQ(old["errorCode"].asInt(), 96) << command;
        // The refusal carries the current version, so a game with an older one learns which to ask
        // for.
        EXPECT_EQ(old["dataVersion"].asInt64(), dataVersion()) << command;
    }

    TempFolder edited;
    // Works on a copy, because the other tests read the original folder.
    for (const auto& entry : std::filesystem::directory_iterator(TESSARION_STAGES_DIR))
        std::filesystem::copy(entry.path(), edited.file(entry.path().filename().string()));
    std::ofstream(edited.file("rewards.tsv"), std::ios::app) << "6\tgold\t50\n";
    // Must be read before the restart, as startServer replaces the version the fixture holds.
    const std::int64_t before = dataVersion();
    startServer(edited.path());
    EXPECT_NE(dataVersion(), before);
    const Json::Value raws = raw("GetRawData", {{"type", "mission,item,reward"}});
    // Five days in the table and the one just appended.
    EXPECT_EQ(raws["body"]["reward"]["raws"].size(), 6u);
    EXPECT_EQ(raws["body"]["mission"]["raws"].size(), 213u);
    EXPECT_EQ(raws["errorMsg"].asString(), "OK");
    startServer();
    EXPECT_EQ(dataVersion(), before) << "the same tables give the same version after a restart";
}

// A request that must be refused with the given code; "what" names it in failure messages.
struct BadRequest
{
    const char* what;
    const char* command;
    Fields fields; // besides the data version, unless the case names its own
    int code;
};

// Fills the database first, then sends requests that are each refused, and compares the stored
// rows after every one.
TEST_F(ServerTest, BadInputIsRefusedWithAMessageAndChangesNothing)
{
    const std::string me = secretOf(8);
    call("RegisterMember", me, {{"nickname", "Keep"}});
    call("StartGame", me, levels(2));
    call("SetScore", me, {{"high", "100"}});
    call("SyncPurchaseInfo", me, with(with(balance(0, 0), levels(2)), purchase("kept", "qx_10gems")));
    // Taken after the four commands above, so the members, marks and purchases tables all hold
    // rows that a bad request could damage.
    const std::string before = databaseSnapshot();

    // Both bases are complete requests without a balance, so each case built on them fails for the
    // field it adds and not for a missing one.
    const Fields start = with(levels(2), {{"secret", me}});
    const Fields sync = with(with(levels(2), purchase("new-order", "qx_10gems")), {{"secret", me}});
    // The pairs of near cases are deliberate. The enormous gold does not fit 64 bits, while
    // 1000000001 fits an int and is refused only by the cap. A missing nickname gets 105 like a
    // bad one, not the 102 of other missing fields. The case without a data version also lacks a
    // secret and still gets 102, so the version is looked at before the secret.
    const std::vector<BadRequest> cases = {
        {"unknown command", "DeleteEverything", {{"secret", me}}, 101},
        {"missing level", "StartGame", {{"secret", me}, {"easy", "1"}, {"normal", "0"}, {"hard", "0"}}, 102},
        {"missing data version", "StartGame", {}, 102},
        {"negative gold", "StartGame", with(start, {{"gold", "-5"}, {"gem", "1"}}), 103},
        {"gold with letters", "StartGame", with(start, {{"gold", "12abc"}}), 103},
        {"enormous gold", "StartGame", with(start, {{"gold", "99999999999999999999999"}}), 103},
        {"gold past the cap", "StartGame", with(start, {{"gold", "1000000001"}}), 103},
        {"empty gem", "StartGame", with(start, {{"gem", ""}}), 103},
        {"gold twice", "StartGame", with(start, {{"gold", "1"}, {"gold", "2"}}), 109},
        {"score in exponent form", "SetScore", {{"secret", me}, {"high", "1e5"}}, 103},
        {"ranking type 4", "GetRankings", {{"secret", me}, {"type", "4"}}, 103},
        {"ranking type missing", "GetRankings", {{"secret", me}}, 102},
        {"empty nickname", "RegisterMember", {{"secret", me}, {"nickname", ""}}, 105},
        {"nine characters", "RegisterMember", {{"secret", me}, {"nickname", "Ninechars"}}, 105},
        {"not UTF-8", "RegisterMember", {{"secret", me}, {"nickname", "\xff\xfe"}}, 105},
        {"overlong UTF-8", "RegisterMember", {{"secret", me}, {"nickname", "\xc0\xaf"}}, 105},
        {"control character", "RegisterMember", {{"secret", me}, {"nickname", "a\x01"}}, 105},
        {"spaces only", "RegisterMember", {{"secret", me}, {"nickname", "   "}}, 105},
        {"ideographic spaces only", "RegisterMember", {{"secret", me}, {"nickname", "\u3000\u3000"}}, 105},
        {"zero-width characters only", "RegisterMember", {{"secret", me}, {"nickname", "\u200b\u200d\ufeff"}}, 105},
        {"blank fillers only", "RegisterMember", {{"secret", me}, {"nickname", "\u3164\u2800\u00a0"}}, 105},
        {"missing nickname", "RegisterMember", {{"secret", me}}, 105},
        {"missing secret", "StartGame", levels(2), 106},
        {"short secret", "GetMyRanking", {{"secret", "short"}}, 106},
        {"secret with quotes", "GetMyRanking", {{"secret", "x'; DROP TABLE members;--"}}, 106},
        {"unknown pack", "SyncPurchaseInfo", with(levels(2), {{"secret", me}, {"orderId", "o"}, {"itemId", "qx_free"}}),
         107},
        {"missing order", "SyncPurchaseInfo", with(levels(2), {{"secret", me}, {"itemId", "qx_10gems"}}), 102},
        {"order with a space", "SyncPurchaseInfo",
         with(levels(2), {{"secret", me}, {"orderId", "a b"}, {"itemId", "qx_10gems"}}), 109},
        {"unknown table", "GetRawData", {{"type", "mission,secrets"}}, 109},
        {"oversized body", "SyncPurchaseInfo", with(sync, {{"signedData", std::string(200000, 'x')}}), 104},
    };
    for (const BadRequest& c : cases) {
        Fields fields = c.fields;
        // The case is found by its text, so renaming it in the table means renaming it here;
        // otherwise the version is added and the missing secret is reported instead.
        if (std::string(c.what) != "missing data version")
            fields.emplace("dataVersion", std::to_string(dataVersion()));
        const Json::Value reply = raw(c.command, fields);
        EXPECT_EQ(reply["errorCode"].asInt(), c.code) << c.what << ": " << reply;
        EXPECT_FALSE(reply["errorMsg"].asString().empty()) << c.what;
        EXPECT_NE(reply["errorMsg"].asString(), "OK") << c.what;
        // Compared after each request, so a change is blamed on the case that made it.
        EXPECT_EQ(databaseSnapshot(), before) << c.what;
    }
}

// Checks the event list in the sign-in reply, then fetches a banner over HTTP the way a game
// would.
TEST_F(ServerTest, EventsAndTheirBannersComeFromTheEventsFolder)
{
    TempFolder events;
    // Not a real picture: the test compares only the bytes served.
    events.write("spring.png", "\x89PNG banner bytes");
    // The file opens with a remark before its header, and "-" in the link column must reach the
    // game as an empty string.
    events.write("events.tsv", "# notices\nid\ttype\tbanner\tlink\n7\t1\tspring.png\thttps://example.org/spring\n"
                               "8\t0\tspring.png\t-\n");
    // The server started by SetUp knows nothing of this folder, so another one is started with it.
    startServer(TESSARION_STAGES_DIR, events.path());

    const Json::Value list = call("StartGame", secretOf(9), levels(0))["body"]["eventList"];
    ASSERT_EQ(list.size(), 2u);
    // The table holds a bare file name; the server must turn it into a full address with the port
    // it listens on.
    const std::string banner = "http://127.0.0.1:" + std::to_string(port()) + "/banners/spring.png";
    EXPECT_EQ(list[0]["eventUid"].asInt(), 7);
    EXPECT_EQ(list[0]["type"].asInt(), 1);
    EXPECT_EQ(list[0]["banner"].asString(), banner);
    EXPECT_EQ(list[0]["link"].asString(), "https://example.org/spring");
    EXPECT_EQ(list[1]["link"].asString(), "") << "no link button";

    httplib::Client client("127.0.0.1", port());
    auto picture = client.Get("/banners/spring.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body, "\x89PNG banner bytes");
    // The table lies in the same folder but is not a banner, the second path tries to step up
    // through an encoded slash, and the third names a file that does not exist.
    for (const char* other : {"/banners/events.tsv", "/banners/..%2Fevents.tsv", "/banners/summer.png"}) {
        auto refused = client.Get(other);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 404) << other;
    }
}

} // namespace
} // namespace tessarion::server::test
