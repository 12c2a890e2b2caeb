/*
 * Plays the server to the game's commands: a test executes one, reads the request that the
 * recording host caught, answers it and checks what follows, be it another request, a popup or a
 * call to the delegate. With no tables loaded, a command first sends GetRawData and holds its own
 * request back until the tables arrive. Tests that are not about that fetch therefore get it out
 * of the way beforehand. The version of the loaded tables is kept in SecurePref and goes out with
 * later commands as dataVersion.
 */
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/services/NativeEntries.h"
#include "Classes/services/ProtocolCheckServer.h"
#include "Classes/services/ProtocolGetRankings.h"
#include "Classes/services/ProtocolRegisterMember.h"
#include "Classes/services/ProtocolSetScore.h"
#include "ServicesFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

const char* const kStage = "1/1/1/1/0/0/0/100,50/x/1/1/1/1/1/10"; // one easy stage record

// Builds a GetRawData reply with one stage and no rewards or items. The stage text is pasted in
// unescaped, so it must not contain quotes or backslashes.
std::string rawData(int version, const std::string& stage = kStage)
{
    return R"({"errorCode":0,"errorMsg":"OK","dataVersion":)" + std::to_string(version) +
           R"(,"body":{"mission":{"raws":[{"data":")" + stage + R"("}]},"reward":{"raws":[]},"item":{}}})";
}

/// Stands in for the caller of a command.
class Caller : public engine::Ref
{
public:
    // Counts successful ends only; a command that fails leaves it alone.
    int done = 0;
    void onDone(ProtocolBase*) { ++done; }
};

class Protocol : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        scene.reset(engine::Scene::create());
        layer.reset(engine::Layer::create());
        scene->addChild(layer.get());
        engine::Director::instance().runWithScene(scene.get());
        step(0.02f);
    }
    /// Answers the last request as the host would, then lets the poll see it.
    void answer(const std::string& reply)
    {
        // Reaches only the newest request of the fixture's own host. A test that answers an older
        // request or installs another host has to call httpCommandCompleted itself.
        nativeentry::httpCommandCompleted(host.last().id, reply);
        step(0.02f);
    }
    /// Runs one command through the first fetch, so that the tables are cached and loaded.
    void primeTables()
    {
        // With no layer and no delegate, priming leaves the caller's count and the loading
        // counters as they were, which later checks for exact numbers rely on.
        ProtocolCheckServer::create(nullptr)->execute();
        answer(rawData(3));
        // The first answer was for GetRawData; this one is for the CheckServer request that the
        // fetch had held back.
        answer(R"({"errorCode":0,"errorMsg":"OK"})");
        ASSERT_EQ(version(), 3);
    }
    // Takes what follows the last slash: ".../api/CheckServer" gives "CheckServer".
    std::string command(const RecordingHost::Session& s) const { return s.url.substr(s.url.rfind('/') + 1); }
    int version() { return SecurePref::sharedInstance()->getIntegerForKey("DataVersion_1", 0); }

    // Keeps no reference to the command, so the tests configure and execute it before they step.
    template <class T> T* make(engine::Node* parent)
    {
        T* c = T::create(parent);
        c->setResultDelegate(caller.get(), &Caller::onDone);
        return c;
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<Caller> caller = engine::make_ref<Caller>();
};

TEST_F(Protocol, TheFirstCommandFetchesTheTablesThenSendsItself)
{
    make<ProtocolCheckServer>(layer.get())->execute();
    EXPECT_EQ(command(host.last()), "GetRawData");
    EXPECT_EQ(host.param(host.last(), "type"), "mission,item,reward");
    answer(rawData(7));
    EXPECT_EQ(version(), 7);
    EXPECT_EQ(MissionInfo::getAllMissionCount(GAMEMODE_EASY), 1);
    EXPECT_EQ(command(host.last()), "CheckServer");
    EXPECT_EQ(host.param(host.last(), "dataVersion"), "7");
    answer(R"({"errorCode":0,"errorMsg":"OK"})");
    // The fetch and the command make two requests but one result, so the delegate hears once.
    EXPECT_EQ(caller->done, 1);
    EXPECT_TRUE(popups.notices.empty());
    // However often the loading sign was shown across the two requests, it must have been hidden
    // as often, or it would stay on screen.
    EXPECT_EQ(popups.loadingShown, popups.loadingHidden);
}

TEST_F(Protocol, ACommandWithATypeOfItsOwnStillFetchesEveryTableFirst)
{
    // The rankings' own "type" is the ranking kind; it must not replace the tables the fetch asks for.
    ProtocolGetRankings* rankings = make<ProtocolGetRankings>(layer.get());
    rankings->setRankingType(2);
    rankings->execute();
    EXPECT_EQ(command(host.last()), "GetRawData");
    EXPECT_EQ(host.param(host.last(), "type"), "mission,item,reward");
    answer(rawData(4));
    EXPECT_EQ(command(host.last()), "GetRankings");
    EXPECT_EQ(host.param(host.last(), "type"), "2");
}

TEST_F(Protocol, AVersionChangeFetchesTheTablesAgainOnceThenOffersARetry)
{
    make<ProtocolCheckServer>(layer.get())->execute();
    answer(rawData(7));
    answer(R"({"errorCode":0,"errorMsg":"OK"})");
    // The tables are loaded now, so this command goes out directly, and code 96 is the answer to
    // the command itself.
    make<ProtocolCheckServer>(layer.get())->execute();
    answer(R"({"errorCode":96,"errorMsg":"new data"})");
    EXPECT_EQ(command(host.last()), "GetRawData");
    answer(rawData(8));
    EXPECT_EQ(host.param(host.last(), "dataVersion"), "8");
    // The server says "changed" again straight after the fresh fetch: no more fetching, the player decides.
    const size_t sent = host.sessions.size();
    answer(R"({"errorCode":96,"errorMsg":"new data"})");
    // Gives a wrongly repeated fetch time to show up before the requests are counted.
    step(1.0f);
    EXPECT_EQ(host.sessions.size(), sent);
    ASSERT_EQ(popups.notices.size(), 1u);
    EXPECT_EQ(popups.notices[0].button, KLocalizedString("protocol_popup_retry.png"));
    // Closing the notice stands for the player pressing retry, and sends exactly one request.
    popups.closeLast();
    EXPECT_EQ(host.sessions.size(), sent + 1);
    answer(R"({"errorCode":0,"errorMsg":"OK"})");
    // One call for each of the two commands, however many requests the second one needed.
    EXPECT_EQ(caller->done, 2);
}

TEST_F(Protocol, UnusableTablesEndInTheRetryPopupAndKeepWhatWasLoaded)
{
    // Starts from no stored version, so that the check for 0 below shows that no case stored one.
    SecurePref::sharedInstance()->setIntegerForKey("DataVersion_1", 0);
    // After the first case come raws that are text instead of a list, a usable stage whose version
    // is the text "9", and a version without a body.
    for (const std::string& reply :
         {std::string(R"({"errorCode":0,"body":{"mission":{"raws":[{"data":"1/1"}]}}})"), // no version, bad stage
          std::string(R"({"errorCode":0,"dataVersion":9,"body":{"mission":{"raws":"x"}}})"),
          std::string(R"({"errorCode":0,"dataVersion":"9","body":{"mission":{"raws":[{"data":")") + kStage +
              R"("}]}}})",
          std::string(R"({"errorCode":0,"dataVersion":9})")}) {
        SCOPED_TRACE(reply);
        popups.notices.clear();
        const size_t sent = host.sessions.size();
        make<ProtocolCheckServer>(layer.get())->execute();
        answer(reply);
        step(1.0f);
        EXPECT_EQ(host.sessions.size(), sent + 1) << "no second request";
        ASSERT_EQ(popups.notices.size(), 1u);
        EXPECT_EQ(popups.notices[0].message, KLocalizedString("alert_connection"));
        // Storing 9 here would mark tables that were never loaded as current.
        EXPECT_EQ(version(), 0);
    }
    EXPECT_EQ(caller->done, 0);
}

TEST_F(Protocol, ServerAndTransportErrorsShowTheirPopups)
{
    struct Case
    {
        std::string reply;
        bool retry;
        std::string message;
    };
    const std::string connection = KLocalizedString("alert_connection");
    // Primed by hand with the delegate set, so this success is the first of the two counted at the
    // end.
    make<ProtocolCheckServer>(layer.get())->execute();
    answer(rawData(3));
    answer(R"({"errorCode":0,"errorMsg":"OK"})");
    // Code 98 and the transport failures offer a retry; code 5 shows the server's text without a
    // button. Code 0 with a message other than "OK" shows that message and still counts as a
    // success.
    for (const Case& c : {Case{R"({"errorCode":98,"errorMsg":"busy"})", true, "busy"}, Case{"", true, connection},
                          Case{"<html>", true, connection},
                          Case{R"({"errorCode":5,"errorMsg":"no such player"})", false, "no such player"},
                          Case{R"({"errorCode":0,"errorMsg":"Welcome back"})", false, "Welcome back"}}) {
        SCOPED_TRACE(c.reply);
        // Notices pile up across the cases, so they are cleared for the count of one to hold each
        // time.
        popups.notices.clear();
        make<ProtocolCheckServer>(layer.get())->execute();
        answer(c.reply);
        ASSERT_EQ(popups.notices.size(), 1u);
        EXPECT_EQ(popups.notices[0].message, c.message);
        EXPECT_EQ(!popups.notices[0].button.empty(), c.retry);
    }
    EXPECT_EQ(caller->done, 2); // the two successes; errors never call the delegate
}

TEST_F(Protocol, ATooOldClientStoresTheUpdateAddressAndLeavesThroughTheStore)
{
    // Records the order of the two calls, since the link has to be opened before the program
    // quits.
    struct QuitHost : RecordingHost
    {
        std::vector<std::string> calls;
        void openUpdateLink() override { calls.push_back("update"); }
        void quitApplication() override { calls.push_back("quit"); }
    } quitting;
    primeTables();
    // Swapped only after priming, because the priming answers look up their request in the
    // fixture's host.
    setHost(&quitting);
    make<ProtocolCheckServer>(layer.get())->execute();
    nativeentry::httpCommandCompleted(quitting.last().id,
                                      R"({"errorCode":97,"errorMsg":"update","updateUrl":"https://example.org/u"})");
    step(0.02f);
    // The address is stored as soon as the reply is handled, before the player closes the notice.
    EXPECT_EQ(SecurePref::sharedInstance()->getStringForKey("V3_UpdateUrl", ""), "https://example.org/u");
    ASSERT_EQ(popups.notices.size(), 1u);
    popups.closeLast();
    EXPECT_EQ(quitting.calls, (std::vector<std::string>{"update", "quit"}));
    // The local host dies with this test, so the fixture's one is put back while both still exist.
    setHost(&host);
}

TEST_F(Protocol, AMinimumDelayIsWaitedOutInWholeSecondsOfTheTick)
{
    primeTables();
    // The delay is 2 seconds. With the tick 1 ahead, 1 second is left: the 0.9 step is too short
    // and the further 0.2 completes it. With the tick 2 ahead nothing is left, and the result
    // arrives with the answer.
    for (int advanced : {1, 2}) {
        SCOPED_TRACE(advanced);
        caller->done = 0;
        ProtocolCheckServer* c = make<ProtocolCheckServer>(layer.get());
        c->setMinDelayTime(2.0f);
        c->execute();
        // Elapsed time is taken from the host's tick, which the test moves by hand.
        host.tick += advanced;
        answer(R"({"errorCode":0,"errorMsg":"OK"})");
        EXPECT_EQ(caller->done, advanced >= 2 ? 1 : 0);
        step(0.9f);
        EXPECT_EQ(caller->done, advanced >= 2 ? 1 : 0);
        step(0.2f);
        EXPECT_EQ(caller->done, 1);
    }
}

TEST_F(Protocol, ALayerOrDelegateThatHasGoneIsNotTouched)
{
    primeTables();
    {
        auto doomed = engine::RefPtr<engine::Layer>(engine::Layer::create());
        auto leaving = engine::make_ref<Caller>();
        ProtocolCheckServer* c = ProtocolCheckServer::create(doomed.get());
        c->setResultDelegate(leaving.get(), &Caller::onDone);
        c->execute();
        // Lets the frame's pool drop what it holds, so the end of the block really destroys the
        // layer and the delegate.
        step(0.02f);
    }
    // With a layer this code brings up the retry popup, so it would expose any use of the
    // destroyed one.
    answer(R"({"errorCode":98,"errorMsg":"busy"})");
    EXPECT_TRUE(popups.notices.empty());
    EXPECT_EQ(popups.loadingHidden, 0);
    const size_t sent = host.sessions.size();
    step(1.0f);
    EXPECT_EQ(host.sessions.size(), sent) << "no retry without a layer to ask on";
}

TEST_F(Protocol, ARegistrationWithoutAMemberIdIsAFailure)
{
    primeTables();
    // No id, an id given as text, an id of 0 and a body that is not an object. The replies
    // themselves say success, so the failure has to come from the registration's own check of the
    // body.
    for (const char* body : {R"({})", R"({"memberUid":"12"})", R"({"memberUid":0})", R"(5)"}) {
        SCOPED_TRACE(body);
        popups.notices.clear();
        ProtocolRegisterMember* c = make<ProtocolRegisterMember>(layer.get());
        c->setNickname("Rune");
        c->execute();
        EXPECT_EQ(host.param(host.last(), "nickname"), "Rune");
        answer(std::string(R"({"errorCode":0,"errorMsg":"OK","body":)") + body + "}");
        EXPECT_EQ(popups.notices.size(), 1u);
        EXPECT_EQ(LoginInfo::sharedInstance()->getMemberUid(), 0);
    }
    EXPECT_EQ(caller->done, 0);
    make<ProtocolRegisterMember>(layer.get())->execute();
    answer(R"({"errorCode":0,"errorMsg":"OK","body":{"memberUid":41}})");
    EXPECT_EQ(caller->done, 1);
    EXPECT_EQ(LoginInfo::sharedInstance()->getMemberUid(), 41);
}

} // namespace

namespace {

TEST_F(Protocol, ARunReplacedByALaterOneIsNotHandledTwice)
{
    primeTables();
    ProtocolCheckServer* c = make<ProtocolCheckServer>(layer.get());
    c->execute();
    // Kept now, because the second execute opens a new session and host.last() then refers to that
    // one.
    const std::string first = host.last().id;
    c->execute();
    answer(R"({"errorCode":0,"errorMsg":"OK"})");
    // The replaced run's reply arrives after the newer one was handled, and must not call the
    // delegate again.
    nativeentry::httpCommandCompleted(first, R"({"errorCode":0,"errorMsg":"OK"})");
    step(0.02f);
    EXPECT_EQ(caller->done, 1);
}

TEST_F(Protocol, AWaitingResultStillEndsWhenTheLayerLeaves)
{
    primeTables();
    ProtocolCheckServer* c = make<ProtocolCheckServer>(layer.get());
    c->setMinDelayTime(2.0f);
    c->execute();
    // The tick has not moved, so the whole delay of 2 seconds is still to run when the layer goes.
    answer(R"({"errorCode":0,"errorMsg":"OK"})");
    layer->removeFromParent();
    layer = nullptr;
    step(2.1f);
    // The delegate outlives the layer here, so it still gets its result.
    EXPECT_EQ(caller->done, 1);
    EXPECT_TRUE(popups.notices.empty());
}

} // namespace

namespace {

class WeeklyReport : public Protocol
{
protected:
    /// Reports a result and gives the "SetScore" request it sent, or nothing.
    const RecordingHost::Session* report(GameMode mode, int score, int turnScore, int level)
    {
        // A report that holds no new best sends nothing, which shows as an unchanged session
        // count. The returned pointer refers to the host's own record, so the tests read it before
        // they report again.
        const size_t before = host.sessions.size();
        ProtocolSetScore::reportScore(mode, score, turnScore, level);
        if (host.sessions.size() == before)
            return nullptr;
        return &host.last();
    }
    // The default of -7 equals none of the expected marks, so a key that was never stored cannot
    // pass for a real value.
    int mark(const std::string& key) { return SecurePref::sharedInstance()->getIntegerForKey(key, -7); }
};

TEST_F(WeeklyReport, OnlyNewBestsAreSentAndStored)
{
    primeTables();
    SecurePref::sharedInstance()->setStringForKey("V3_LastWeek", "1"); // an old week: every mark starts again
    // Left in force, this mark would hold back the 500 below; the report goes out only because the
    // week changed.
    SecurePref::sharedInstance()->setIntegerForKey("V3_LastScore", 99999);
    const auto* first = report(GAMEMODE_EASY, 500, 20, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(command(*first), "SetScore");
    EXPECT_EQ(host.param(*first, "high"), "500");
    EXPECT_EQ(host.param(*first, "move"), "20");
    EXPECT_EQ(host.param(*first, "easy"), "3");
    EXPECT_EQ(SecurePref::sharedInstance()->getStringForKey("V3_LastWeek", ""),
              std::to_string(ProtocolSetScore::weekOf(std::time(nullptr))));

    // 400 is under the stored 500 and level 3 is equal, so only the turn score, 25 over 20, is
    // sent.
    const auto* turnOnly = report(GAMEMODE_EASY, 400, 25, 3);
    ASSERT_TRUE(turnOnly);
    EXPECT_EQ(host.param(*turnOnly, "high"), "<absent>");
    EXPECT_EQ(host.param(*turnOnly, "move"), "25");
    EXPECT_EQ(host.param(*turnOnly, "easy"), "<absent>");
    // The lower score of the second report must not overwrite the best.
    EXPECT_EQ(mark("V3_LastScore"), 500);
    EXPECT_EQ(mark("V3_LastTurnScore"), 25);

    EXPECT_FALSE(report(GAMEMODE_EASY, 500, 25, 3)) << "equal values are no record";

    // Scores of 0 beat nothing, so the level alone triggers this report. Level marks are kept per
    // mode, so hard level 1 is new although easy stands at 3.
    const auto* otherMode = report(GAMEMODE_HARD, 0, 0, 1);
    ASSERT_TRUE(otherMode) << "the easy level mark does not hold back a hard one";
    EXPECT_EQ(host.param(*otherMode, "hard"), "1");
    EXPECT_EQ(mark("V3_LastLevel_0"), 3);
    EXPECT_EQ(mark("V3_LastLevel_2"), 1);
}

} // namespace
