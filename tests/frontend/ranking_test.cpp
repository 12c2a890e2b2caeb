// The rankings against the real stand-in server: other players' marks posted to it, the player's own line, ties,
// the tabs, a failing request, and replies with missing members.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/RankingLayer.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/SoundManager.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopServices.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "server/StandInServer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/OverParent.h"

#include <curl/curl.h>
#include <json/json.h>

#include <algorithm>
#include <sstream>

namespace {

using frontendtest::FrontendTest;

// Tab buttons in view coordinates.
constexpr engine::Vec2 kLevelTab{52, 130}, kScoreTab{121, 130};

// Runs the layer against a local server with the player "Rune" registered. Marks of others go to
// the server by a plain HTTP call, past the game's own request code, while the layer fetches its
// lists through QXHttpRequest. Tests therefore call settle() before reading rows().
class Ranking : public FrontendTest
{
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        startServer();
        registerPlayer("Rune");
        LoginInfo::sharedInstance()->getGameStat()->setNickname("Rune");
    }
    /// Posts a mark for another player straight to the server, as that player's game would.
    void postMark(const std::string& secret, const std::string& nickname, const std::string& region,
                  const std::string& field, long value)
    {
        // Secret and nickname are escaped because nicknames here hold characters such as "|" or
        // Japanese letters; the region goes in as it is and must be a plain code or empty.
        const std::string common = "secret=" + escape(secret) + "&region=" + region + "&nickname=" + escape(nickname) +
                                   "&" + field + "=" + std::to_string(value);
        // A wrong data version is answered with the right one.
        const long version = parse(post("SetScore", "dataVersion=0"))["dataVersion"].asInt();
        const Json::Value reply = parse(post("SetScore", common + "&dataVersion=" + std::to_string(version)));
        // A failed assertion leaves this method only; the calling test goes on.
        ASSERT_EQ(reply["errorCode"].asInt(), 0) << reply.toStyledString();
    }
    // Blocks until the transfer is over and gives the reply's body. No frame of the game runs
    // meanwhile.
    std::string post(const std::string& command, const std::string& form) const
    {
        std::string body;
        CURL* curl = curl_easy_init();
        const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + "/api/" + command;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // curl keeps the pointer without copying the text, so `form` must outlive the transfer,
        // which it does as the caller's argument. Setting it also makes the request a POST.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
        // Bypasses a proxy named in the environment, which could not reach this machine's loopback
        // address.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        // The plus turns the lambda into a plain function pointer; curl_easy_setopt takes variable
        // arguments and would not convert it. The callback may run several times for one body, so
        // it appends, and it must return the full byte count or curl aborts the transfer.
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
                static_cast<std::string*>(out)->append(data, size * count);
                return size * count;
            });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return body;
    }
    static std::string escape(const std::string& text)
    {
        // curl allocates the escaped text, so it is copied and then released with curl_free(). For
        // example, "Hrafn|x" becomes "Hrafn%7Cx".
        char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
        std::string out = escaped;
        curl_free(escaped);
        return out;
    }
    static Json::Value parse(const std::string& text)
    {
        Json::Value value;
        std::istringstream in(text);
        Json::parseFromStream(Json::CharReaderBuilder(), in, &value, nullptr);
        return value;
    }
    RankingLayer* open()
    {
        // The layer asks for its first list when it opens, so settle() has to come before the rows
        // can be read.
        RankingLayer* ranking = frontendtest::openOverParent(
            d, [] { return RankingLayer::create(); }, LAYER_ANIM_LEFT);
        settle();
        return ranking;
    }
    /// No request runs and no loading overlay is left, not even one fading out: that one still swallows taps.
    bool idle() const { return QXHttpRequest::inFlightCount() == 0 && d.find<LayerWait>() == nullptr; }
    /// Until no request has run for half a second: a command may fetch the tables first, with a pause between.
    void settle()
    {
        // One quiet moment is not enough: if a follow-up request starts within the half second,
        // the second idle() fails and the next round waits for that one as well. Twenty rounds
        // bound the wait.
        for (int round = 0; round < 20; ++round) {
            ASSERT_TRUE(stepUntil([this] { return idle(); }));
            d.step(0.5f);
            if (idle())
                return;
        }
        FAIL() << "the requests never settled";
    }
    /// The rows shown, top first: rank, nickname and value texts, and whether a flag and a line go with each.
    struct Row
    {
        std::string rank, nickname, value;
        bool flag, line;
        // Compares the five members, which lets whole lists be checked with one EXPECT_EQ.
        bool operator==(const Row&) const = default;
    };
    // Rebuilds the list from the nodes on screen instead of asking the layer, so it checks what a
    // player would see.
    std::vector<Row> rows() const
    {
        std::vector<std::pair<float, Row>> found;
        for (engine::Node* content : d.nodes())
            if (content->getTag() == RankingLayer::kCellContentTag && testsupport::Driver::isShown(content)) {
                Row row{};
                for (engine::Node* child : d.nodes(content)) {
                    if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
                        // The column tells what a label is: x below 100 is the rank, below 200 the
                        // nickname, beyond that the value. A sprite at exactly x 290 is the flag
                        // and another one the line, so moving the columns means changing these
                        // numbers.
                        const float x = label->getPosition().x;
                        (x < 100 ? row.rank : x < 200 ? row.nickname : row.value) = label->getString();
                    } else if (dynamic_cast<engine::Sprite*>(child)) {
                        (child->getPosition().x == 290 ? row.flag : row.line) = true;
                    }
                }
                // Nodes need not come in screen order, so the view y is kept with the row for
                // sorting.
                found.emplace_back(testsupport::Driver::centreOf(content).y, row);
            }
        // View y grows downward, so ascending order puts the top row first. The comparison looks
        // at y alone, as Row has no order of its own.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Row> out;
        out.reserve(found.size());
        for (auto& [y, row] : found)
            out.push_back(row);
        return out;
    }
};

TEST_F(Ranking, TheServersOrderTopDownWithSharedRanksForEqualScores)
{
    postMark("aaaaaaaaaaaaaaaa01", "Astrid", "KR", "high", 12345);
    postMark("aaaaaaaaaaaaaaaa02", "Bjorn", "ZZ", "high", 12345);
    postMark("aaaaaaaaaaaaaaaa03", "Canute", "", "high", 900);
    open();
    EXPECT_TRUE(shows("Rune: "));
    EXPECT_TRUE(shows(KLocalizedString("no_record")));
    d.tap(kScoreTab);
    settle();
    // Two equal scores share rank 1 and the next is 3, not 2. The unknown region "ZZ" and the
    // empty one show no flag, and the last row has no line below it.
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "Astrid", "12,345", true, true},
                                        {"1", "Bjorn", "12,345", false, true},
                                        {"3", "Canute", "900", false, false}}));
    shot("ranking_score.png");
}

TEST_F(Ranking, TheOwnLineShowsTheRankAndTheLevelTabWritesLevels)
{
    // Posted under the player's own secret, so the server counts the mark as Rune's and not as
    // that of a namesake.
    postMark(services->host().identity().secret(), "Rune", "US", "high", 5000);
    postMark("aaaaaaaaaaaaaaaa04", "Dagny", "", "high", 7000);
    open();
    const std::vector<Row> level = rows();
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0].value, "Level 1");
    // The player's own level is written in the own line as the rows write it.
    const auto own = std::find_if(level.begin(), level.end(), [](const Row& row) { return row.nickname == "Rune"; });
    ASSERT_NE(own, level.end());
    EXPECT_TRUE(shows(" (" + own->value + ")")) << own->value;
    d.tap(kScoreTab);
    settle();
    // 5,000 against Dagny's 7,000 gives the second place.
    EXPECT_TRUE(shows(StringUtil::getFormatString(KLocalizedString("format_weekly_ranking_short").c_str(), "2")));
    EXPECT_TRUE(shows(" (" + StringUtil::getFormatString(KLocalizedString("format_score_str").c_str(), "5,000") + ")"));
}

TEST_F(Ranking, TheTabShownAsksNothingAndAFailedRequestKeepsTheList)
{
    postMark("aaaaaaaaaaaaaaaa05", "Eira", "", "high", 300);
    RankingLayer* ranking = open();
    d.clearSounds();
    d.tap(kLevelTab);
    d.frames(2);
    EXPECT_EQ(QXHttpRequest::inFlightCount(), 0u);
    // The tap is heard, yet no request follows, because the level tab is the one already shown.
    EXPECT_EQ(d.soundsPlayed(), std::vector<std::string>{SoundManager::fileName(WAV_TOUCH_01)});

    const std::vector<Row> before = rows();
    server->stop();
    d.tap(kScoreTab);
    ASSERT_TRUE(stepUntil([this] { return topPopup() != nullptr; }));
    // The tab changes although the request failed, while the rows stay those of the level list
    // taken before.
    EXPECT_EQ(ranking->getCurrentTab(), RankingLayer::kTabScore);
    EXPECT_EQ(rows(), before);
}

TEST_F(Ranking, RepliesWithMissingMembersShowBlanksAndZeros)
{
    RankingLayer* ranking = open();
    // Each member is wrong in its own way: a rank that is text, a nickname that is a number, an
    // entry that is no object, an unknown nation. They must come out as blanks or zeros.
    Json::Value body = parse(R"({"myRank": "x", "rankList": [{"nickname": 7}, 5, {"score": 40, "nation": "??"}]})");
    ranking->updateRanking(body);
    d.frames(2);
    EXPECT_TRUE(shows(KLocalizedString("no_record")));
    EXPECT_TRUE(shows("(~)"));
    // The two entries without a score count as equal zeros and share rank 1. The 40 after them
    // differs and gets its position, 3: ranks follow the order of the reply, which is not sorted
    // again.
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "", "Level 0", false, true},
                                        {"1", "", "Level 0", false, true},
                                        {"3", "", "Level 40", false, false}}));
    // A reply that is no object empties the list, unlike a failed request, which keeps it.
    ranking->updateRanking(Json::Value("not an object"));
    d.frames(2);
    EXPECT_TRUE(rows().empty());
}

TEST(RankingRanks, EqualValuesShareTheRankOfTheFirst)
{
    struct Case
    {
        std::vector<int> scores, ranks;
    };
    // A rank is the position of the first entry with the same value: 90, 80, 80, 70 gives 1, 2, 2,
    // 4, with 3 skipped. An empty list stays empty, and zeros are ranked like other values.
    for (const Case& c :
         {Case{{90, 80, 80, 70}, {1, 2, 2, 4}}, Case{{100, 100, 90}, {1, 1, 3}}, Case{{}, {}}, Case{{0, 0}, {1, 1}}}) {
        Json::Value list(Json::arrayValue);
        for (int score : c.scores) {
            Json::Value entry(Json::objectValue);
            entry["score"] = score;
            list.append(entry);
        }
        RankingLayer::assignRanks(list);
        std::vector<int> ranks;
        // The ranks are written into the entries passed in, as a new member "ranking".
        for (const Json::Value& entry : list)
            ranks.push_back(entry["ranking"].asInt());
        EXPECT_EQ(ranks, c.ranks);
    }
}

class RankingLook : public Ranking, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        Ranking::SetUp();
        engine::setCurrentLanguage(GetParam());
    }
};

TEST_P(RankingLook, EveryTab)
{
    postMark(services->host().identity().secret(), "Rune", "US", "high", 123456);
    postMark("aaaaaaaaaaaaaaaa06", "ルーンの王", "JP", "high", 2345678);
    postMark("aaaaaaaaaaaaaaaa07", "Hrafn|x", "DE", "move", 999);
    open();
    shot(std::string("ranking_level_") + GetParam() + ".png");
    d.tap(kScoreTab);
    settle();
    shot(std::string("ranking_score_") + GetParam() + ".png");
    // The third player has only a "move" mark and so is missing from the score list, which leaves
    // two rows.
    EXPECT_EQ(rows().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Languages, RankingLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
