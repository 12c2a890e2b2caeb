/*
 * Drives QXHttpRequest against a recording host, with the test itself in the server's place.
 * Executing a request opens a session at the host; the reply is handed in under that session's id
 * through nativeentry::httpCommandCompleted, and a later step lets the poll deliver it to the
 * owner's callback. That order matters, because an id exists only after execute and a reply is
 * seen only after a step. The expectations cover reply codes, the timeout, stray replies and the
 * names that a download may be saved under.
 */
#include "Classes/data/KDataBase.h"
#include "Classes/services/AsyncCallHandler.h"
#include "Classes/services/NativeEntries.h"
#include "Classes/services/QXHttpRequest.h"
#include "ServicesFixture.h"

#include <fstream>

namespace {

/// The owner of a request: records each callback with what the request held at that moment.
class Owner : public engine::Ref
{
public:
    // Holds copies taken inside the callback, so the checks do not depend on the request still
    // being alive afterwards.
    struct Seen
    {
        int code;
        std::string message;
        bool registered;
    };
    std::vector<Seen> seen;
    void onResult(QXHttpRequest* request)
    {
        seen.push_back({request->getErrorCode(), request->getErrorMsg(), !request->getSessionId().empty()});
    }
};

class HttpRequest : public ServicesFixture
{
protected:
    /// Sends a command and answers it with `reply` as the host would, on the host's side of the queue.
    Owner::Seen roundTrip(const std::optional<std::string>& reply)
    {
        auto owner = engine::make_ref<Owner>();
        QXHttpRequest* request = QXHttpRequest::create("StartGame", owner.get(), &Owner::onResult);
        request->execute();
        // The reply goes in between execute, which opened the session it is filed under, and the
        // step, which polls for it.
        nativeentry::httpCommandCompleted(host.last().id, reply);
        step(0.02f);
        EXPECT_EQ(owner->seen.size(), 1u);
        // EXPECT_EQ does not end the helper, so a missing callback has to be caught here: front()
        // on an empty vector is undefined.
        return owner->seen.empty() ? Owner::Seen{99, "", false} : owner->seen.front();
    }
};

TEST_F(HttpRequest, ACommandIsSentToTheServerWithItsParameters)
{
    QXHttpRequest::setServerBaseUrl("http://127.0.0.1:9/");
    auto owner = engine::make_ref<Owner>();
    QXHttpRequest* request = QXHttpRequest::create("RegisterMember", owner.get(), &Owner::onResult);
    request->addPostParam("nickname", "first");
    request->addPostParam("dataVersion", "3");
    // Adding a name again replaces its value in place: nickname stays ahead of dataVersion and
    // only "second" is sent.
    request->addPostParam("nickname", "second");
    request->execute();
    const auto& session = host.last();
    // The base address ends in a slash, and the joined one still has a single slash before "api".
    EXPECT_EQ(session.url, "http://127.0.0.1:9/api/RegisterMember");
    // An empty local path goes with a command; a download gives the host its target file here.
    EXPECT_EQ(session.localPath, "");
    EXPECT_TRUE(session.executed);
    EXPECT_EQ(session.params,
              (std::vector<std::pair<std::string, std::string>>{{"nickname", "second"}, {"dataVersion", "3"}}));
    nativeentry::httpCommandCompleted(session.id, R"({"errorCode":0,"errorMsg":"OK"})");
    step(0.02f);
    ASSERT_EQ(owner->seen.size(), 1u);
    EXPECT_TRUE(owner->seen[0].registered); // the owner reads the reply while the request is still registered
    EXPECT_TRUE(host.last().deleted);
}

TEST_F(HttpRequest, EveryReplyTextGivesTheRightCode)
{
    struct Case
    {
        std::optional<std::string> reply;
        int code;
        std::string message;
    };
    const std::string connection = KLocalizedString("alert_connection");
    // The brackets balance, so the text is well formed; only its 5000 levels of nesting could make
    // a reader throw or exhaust the stack.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // A missing errorCode counts as 0 and a missing errorMsg as empty, so {"body":{}} is a
    // success. Empty, null and "FILE" replies count as no reply to a command. Text that is not a
    // JSON object of the right types is a bad reply, 1e40 included, since it does not fit an int.
    // Both failures carry the game's own connection message instead of text from the reply.
    const Case cases[] = {
        {R"({"errorCode":0,"errorMsg":"OK"})", 0, "OK"},
        {R"({"errorCode":98,"errorMsg":"busy"})", 98, "busy"},
        {R"({"body":{}})", 0, ""},
        {"<html><body>502 Bad Gateway</body></html>", QXHttpRequest::kErrorBadReply, connection},
        {"", QXHttpRequest::kErrorNoReply, connection},
        {std::nullopt, QXHttpRequest::kErrorNoReply, connection},
        {"FILE", QXHttpRequest::kErrorNoReply, connection},
        // JSON of the wrong shapes, on which a careless read would throw.
        {"[1]", QXHttpRequest::kErrorBadReply, connection},
        {"5", QXHttpRequest::kErrorBadReply, connection},
        {R"({"errorCode":"x"})", QXHttpRequest::kErrorBadReply, connection},
        {R"({"errorCode":1e40})", QXHttpRequest::kErrorBadReply, connection},
        {R"({"errorMsg":{}})", QXHttpRequest::kErrorBadReply, connection},
        {deep, QXHttpRequest::kErrorBadReply, connection},
        {R"({"errorCode":0,"errorMsg":"OK"} trailing)", QXHttpRequest::kErrorBadReply, connection},
    };
    for (const Case& c : cases) {
        // A null reply has no text to show, and the cut to 60 characters keeps the 10,000 brackets
        // out of the trace.
        SCOPED_TRACE(c.reply.value_or("<null>").substr(0, 60));
        const Owner::Seen seen = roundTrip(c.reply);
        EXPECT_EQ(seen.code, c.code);
        EXPECT_EQ(seen.message, c.message);
    }
}

TEST_F(HttpRequest, ARequestWithNoAnswerEndsAfterThirtySecondsAndItsLateReplyIsDropped)
{
    auto owner = engine::make_ref<Owner>();
    QXHttpRequest::create("StartGame", owner.get(), &Owner::onResult)->execute();
    const std::string id = host.last().id;
    // Stops just short of the limit; the next 0.2 seconds bring the total to 30.1 and end the
    // request.
    step(29.9f, 0.1f);
    EXPECT_TRUE(owner->seen.empty());
    step(0.2f, 0.1f);
    ASSERT_EQ(owner->seen.size(), 1u);
    EXPECT_EQ(owner->seen[0].code, QXHttpRequest::kErrorNoReply);
    EXPECT_TRUE(host.find(id).deleted);

    // The late reply is dropped, and the next request never reads it, even at the same address.
    nativeentry::httpCommandCompleted(id, R"({"errorCode":0})");
    EXPECT_FALSE(AsyncCallHandler::sharedInstance()->hasAsyncCall(id));
    QXHttpRequest::create("StartGame", owner.get(), &Owner::onResult)->execute();
    EXPECT_NE(host.last().id, id);
    // A full second of polling without a reply: had the new request picked up the late one, the
    // count would reach 2.
    step(1.0f);
    EXPECT_EQ(owner->seen.size(), 1u);
}

TEST_F(HttpRequest, RepliesThatNoRequestWaitsForAreDroppedAtOnce)
{
    auto owner = engine::make_ref<Owner>();
    QXHttpRequest::create("StartGame", owner.get(), &Owner::onResult)->execute();
    const std::string timedOut = host.last().id;
    step(QXHttpRequest::kReplyTimeout + 0.1f, 0.1f);
    ASSERT_EQ(owner->seen.size(), 1u);

    // Many requests later, each answered in its time; then one more that is still waiting.
    for (int i = 0; i < 1500; ++i) {
        QXHttpRequest::create("StartGame", owner.get(), &Owner::onResult)->execute();
        nativeentry::httpCommandCompleted(host.last().id, R"({"errorCode":0})");
        step(0.01f);
    }
    // One callback from the timeout and 1500 from the answered requests.
    ASSERT_EQ(owner->seen.size(), 1501u);
    QXHttpRequest::create("StartGame", owner.get(), &Owner::onResult)->execute();
    const std::string waiting = host.last().id;

    // Replies under ids that nobody asked for, the late one of the request that timed out among them, and the
    // answered ones' ids again: none of them stays in the queue.
    auto* queue = AsyncCallHandler::sharedInstance();
    const std::string kilobyte(1024, 'r');
    // Session 0 is the one that timed out and sessions 1 to 1500 were answered, so these are the
    // first and last answered ids. The request still waiting is session 1501 and is left out on
    // purpose.
    std::vector<std::string> unasked{timedOut, host.sessions[1].id, host.sessions[1500].id};
    for (int i = 0; i < 20000; ++i)
        unasked.push_back("0x" + std::to_string(i) + "-" + std::to_string(i));
    for (const std::string& id : unasked) {
        nativeentry::httpCommandCompleted(id, kilobyte);
        ASSERT_FALSE(queue->hasAsyncCall(id)) << id;
    }
    // After 20,003 stray replies the waiting request must still get its own, recognised by the
    // code 7 that no other reply here carries.
    nativeentry::httpCommandCompleted(waiting, R"({"errorCode":7})");
    step(0.02f);
    ASSERT_EQ(owner->seen.size(), 1502u);
    EXPECT_EQ(owner->seen.back().code, 7);
    EXPECT_EQ(QXHttpRequest::inFlightCount(), 0u);
}

TEST_F(HttpRequest, AnOwnerThatHasGoneIsNotCalledAndTheRequestStillEnds)
{
    // Declared outside the block, because the id is needed after the owner has been destroyed.
    std::string id;
    {
        auto owner = engine::make_ref<Owner>();
        QXHttpRequest::create("StartGame", owner.get(), &Owner::onResult)->execute();
        id = host.last().id;
        step(0.02f); // the frame's pool lets the request go: only the registry holds it now
    }
    nativeentry::httpCommandCompleted(id, R"({"errorCode":0,"errorMsg":"OK"})");
    step(0.02f);
    // With the owner gone there is no callback to observe, so the deleted session is the sign that
    // the request ended.
    EXPECT_TRUE(host.find(id).deleted);
}

TEST_F(HttpRequest, DownloadFileNamesAreFlatAndNeverTheGamesOwnFiles)
{
    const std::string dir = engine::FileUtils::instance().writablePath();
    // The scheme is dropped, and each slash, question mark, ampersand, equals and percent sign
    // becomes an underscore, while dots stay. So "x=%20" turns into "x__20", and the result has no
    // subfolder.
    EXPECT_EQ(QXHttpRequest::getFilenameFromUrl("http://cdn.example.org/ev/a.png?v=2&x=%20"),
              dir + "cdn.example.org_ev_a.png_v_2_x__20");
    struct Case
    {
        std::string url;
        bool allowed;
    };
    for (const Case& c :
         {Case{"http://cdn.example.org/banner.png", true}, Case{"https://cdn.example.org/banner.png?v=1", true},
          Case{"http://PrefData.dat", false}, Case{"http://PrefData.dat/", false}, Case{"http://SaveGame.bin", false},
          Case{"http://UserDefault.xml", false}, Case{"http://host", false}, Case{"http://..", false},
          Case{"http://.hidden/x", false}, Case{"file:///etc/passwd", false}, Case{"ftp://example.org/a.png", false},
          Case{"javascript:alert(1)", false}, Case{std::string("http://tessarion.lock\0_x.png", 28), false},
          Case{"http://cdn.example.org/a\r\nb.png", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(QXHttpRequest::isAllowedDownload(c.url, QXHttpRequest::getFilenameFromUrl(c.url)), c.allowed);
    }
    // The path is checked as well as the address: a harmless address does not excuse a subfolder
    // or a place outside the writable folder.
    EXPECT_FALSE(QXHttpRequest::isAllowedDownload("http://x.org/a.png", dir + "host/secret"));
    EXPECT_FALSE(QXHttpRequest::isAllowedDownload("http://x.org/a.png", "/tmp/elsewhere_a.png"));
}

TEST_F(HttpRequest, ARefusedDownloadFailsWithoutAskingTheHost)
{
    const std::string pref = engine::FileUtils::instance().writablePath() + "PrefData.dat";
    std::ofstream(pref) << "player data";
    auto owner = engine::make_ref<Owner>();
    QXHttpRequest::create("http://PrefData.dat", QXHttpRequest::getFilenameFromUrl("http://PrefData.dat"), owner.get(),
                          &Owner::onResult)
        ->execute();
    step(0.02f);
    // The refusal comes before a session is opened, yet the owner still gets exactly one callback.
    EXPECT_TRUE(host.sessions.empty());
    ASSERT_EQ(owner->seen.size(), 1u);
    EXPECT_EQ(owner->seen[0].code, QXHttpRequest::kErrorNoFile); // the file is there, but it is not a download
}

TEST_F(HttpRequest, ADownloadSucceedsWhenTheFileIsThere)
{
    const std::string url = "http://cdn.example.org/banner.png";
    const std::string path = QXHttpRequest::getFilenameFromUrl(url);
    auto owner = engine::make_ref<Owner>();
    QXHttpRequest::create(url, path, owner.get(), &Owner::onResult)->execute();
    EXPECT_EQ(host.last().localPath, path);
    // No file was written before this reply, so the first download ends in kErrorNoFile.
    nativeentry::httpCommandCompleted(host.last().id, "");
    step(0.02f);
    QXHttpRequest::create(url, path, owner.get(), &Owner::onResult)->execute();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // reply is polled.
    std::ofstream(path) << "png";
    nativeentry::httpCommandCompleted(host.last().id, "FILE");
    step(0.02f);
    ASSERT_EQ(owner->seen.size(), 2u);
    EXPECT_EQ(owner->seen[0].code, QXHttpRequest::kErrorNoFile);
    EXPECT_EQ(owner->seen[1].code, 0);
}

} // namespace
