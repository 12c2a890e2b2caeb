/*
 * Runs the real desktop host against a small HTTP server on loopback and a temporary data folder.
 * A test registers a session id with `AsyncCallHandler`, drives the host's session calls, and
 * polls for the reply, which the host's HTTP thread delivers. The cases cover the identity sent
 * with commands, failures, downloads, shutdown, byte stores, purchases and links. Hosts made in
 * one test share its folder, so making a second one plays a restart of the game. An empty reply
 * stands for a failed request and "FILE" for a finished download.
 */
#include "Classes/data/LoginInfo.h"
#include "Classes/services/AsyncCallHandler.h"
#include "Classes/services/InAppResult.h"
#include "Classes/services/QXHttpRequest.h"
#include "desktop/host/Browser.h"
#include "desktop/host/DesktopHost.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

/// A small HTTP server on loopback, with the endpoints each case needs.
class LocalServer
{
public:
    httplib::Server http;
    // Guards `forms` and `open`, which are used by the server's worker threads.
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // The parameters of requests to Echo, RegisterMember and the banner, in order of arrival. The
    // other endpoints add nothing, so the size counts just these three.
    std::vector<httplib::Params> forms;
    // Raised by the server's logger for any endpoint. It is atomic because worker threads write it
    // while the test reads it.
    std::atomic<int> answered{0};

    LocalServer()
    {
        http.Post("/api/Echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Recorded before the reply goes out, so a test that has received the reply finds its
            // form here.
            forms.push_back(req.params);
            res.set_content(R"({"errorCode":0,"errorMsg":"OK"})", "application/json");
        });
        http.Post("/api/RegisterMember", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            forms.push_back(req.params);
            // The nickname "taken" stands for a refusal by the server: HTTP succeeds but the error
            // code is 3. Any other name is registered.
            res.set_content(req.get_param_value("nickname") == "taken" ? R"({"errorCode":3,"errorMsg":"taken"})"
                                                                       : R"({"errorCode":0,"body":{"memberUid":5}})",
                            "application/json");
        });
        http.Post("/api/Missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http.Post("/api/Broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{}", "application/json");
        });
        http.Get("/banner.png", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // For a GET these are the query parameters, which shows whether the host added
            // anything to the address of a download.
            forms.push_back(req.params);
            res.set_content(std::string(3000, 'p'), "image/png");
        });
        http.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
            // One byte more than 8 MiB, which the download test expects the host to refuse.
            res.set_content(std::string(8 * 1024 * 1024 + 1, 'h'), "image/png");
        });
        http.Get("/half.png", [](const httplib::Request&, httplib::Response& res) {
            // Announces 10000 bytes but delivers 4000: the first call starts at offset 0 and
            // writes, the next starts at 4000 and gives up.
            res.set_content_provider(10000, "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= 4000)
                    return false; // the connection drops half-way
                sink.write(std::string(4000, 'x').data(), 4000);
                return true;
            });
        });
        http.Post("/api/Slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Holds the reply until `release`. Waiting lets go of the mutex, so Echo can be
            // answered meanwhile, and the predicate makes a release that came earlier count.
            released.wait(lock, [this] { return open; });
            res.set_content(R"({"errorCode":0})", "application/json");
        });
        http.set_logger([this](const httplib::Request&, const httplib::Response&) { ++answered; });
        // The port is bound before the thread starts, so `base()` is right as soon as the
        // constructor returns.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
    }
    ~LocalServer()
    {
        // Comes first, because a handler still waiting in Slow would keep the server from
        // finishing and the join below would hang.
        release();
        // The listening loop marks itself running first thing; a stop before that would be missed.
        while (!http.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http.stop();
        thread.join();
    }
    void release()
    {
        // `open` changes under the mutex, so a handler cannot miss the wake-up between testing it
        // and going to sleep. It stays true, and later Slow requests are answered at once.
        std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    int port = 0;
    std::thread thread;
};

class DesktopHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tessarion-desktop-host-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::FileUtils::instance().setWritablePath(folder.string() + "/");
    }
    void TearDown() override
    {
        // The byte stores' writes still queued would land in the folder being removed.
        engine::WriteQueue::instance().drain();
        fs::remove_all(folder);
    }

    // Builds a host on the test's one folder and server. What a second host knows of the first
    // must therefore have come from the files in that folder.
    std::unique_ptr<DesktopHost> makeHost()
    {
        DesktopHost::Settings settings;
        settings.dataFolder = folder.string() + "/";
        settings.serverUrl = server.base();
        settings.serverIsLocal = true;
        // Letters and signs are mixed in on purpose; the last test checks what is left of them.
        settings.version = "1.2.3-beta+7";
        // The browser is a path inside the test folder, so no real one is started. The link test
        // puts a script there.
        settings.browser = (folder / "browser").string();
        settings.quit = [this] { ++quits; };
        return std::make_unique<DesktopHost>(std::move(settings));
    }

    /// Sends one request and waits (in real time: the reply comes from the HTTP thread) for its reply.
    std::optional<std::string> send(DesktopHost& host, const std::string& url, const std::string& path = "",
                                    const std::vector<std::pair<std::string, std::string>>& form = {
                                        {"dataVersion", "1"}})
    {
        const std::string id = "session-" + std::to_string(++sessions);
        // Registered before the session is executed, since the reply comes from another thread and
        // could otherwise arrive before anyone awaits it.
        AsyncCallHandler::sharedInstance()->awaitReply(id);
        host.createHttpSession(id, url, path);
        for (const auto& [name, value] : form)
            host.addHttpSessionPostParam(id, name, value);
        host.executeHttpSession(id);
        return waitForReply(id);
    }
    // Polls for up to 30 seconds. No value means that no answer came at all, which differs from
    // the empty text of a failed request.
    std::optional<std::string> waitForReply(const std::string& id)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            if (auto reply = AsyncCallHandler::sharedInstance()->popText(id)) {
                EXPECT_FALSE(AsyncCallHandler::sharedInstance()->hasAsyncCall(id)) << "answered twice";
                return reply;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

    fs::path folder;
    // A member, so it outlives the hosts, which are locals of the test bodies.
    LocalServer server;
    int sessions = 0;
    int quits = 0;
};

TEST_F(DesktopHostTest, ServerCommandsCarryTheIdentityAndNothingElseDoes)
{
    auto host = makeHost();
    EXPECT_EQ(send(*host, server.base() + "/api/Echo"), R"({"errorCode":0,"errorMsg":"OK"})");
    // The path turns the request into a download, and the empty form leaves nothing in it but what
    // the host itself might add.
    EXPECT_EQ(send(*host, server.base() + "/banner.png", (folder / "banner_a.png").string(), {}), "FILE");
    ASSERT_EQ(server.forms.size(), 2u);
    const auto& command = server.forms[0];
    EXPECT_EQ(command.find("dataVersion")->second, "1");
    EXPECT_EQ(command.find("secret")->second, host->identity().secret());
    EXPECT_EQ(command.find("region")->second.size(), 2u);
    EXPECT_EQ(command.count("nickname"), 1u);
    EXPECT_TRUE(server.forms[1].empty()) << "a download carries no identity";

    // The secret is the user's alone, and the same on the next start.
    struct stat info
    {
    };
    ASSERT_EQ(::stat((folder / "host" / "secret").c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string secret = host->identity().secret();
    // The first host is gone before the next one is asked, so an equal secret must have been read
    // back from disk.
    host.reset();
    EXPECT_EQ(makeHost()->identity().secret(), secret);
}

TEST_F(DesktopHostTest, TheRegisteredNicknameGoesWithLaterCommands)
{
    auto host = makeHost();
    // The name is in the form that was sent, but it may be kept only once the server accepts it,
    // so after this refusal the nickname is still empty.
    send(*host, server.base() + "/api/RegisterMember", "", {{"nickname", "taken"}});
    EXPECT_EQ(host->identity().nickname(), "");
    send(*host, server.base() + "/api/RegisterMember", "", {{"nickname", "Rune😀"}});
    EXPECT_EQ(host->identity().nickname(), "Rune😀");
    host = makeHost(); // also after a restart
    send(*host, server.base() + "/api/Echo");
    EXPECT_EQ(server.forms.back().find("nickname")->second, "Rune😀");
}

// A folder where a temporary of a fixed name would go kept the secret from ever being written: every start was
// a new device to the server.
TEST_F(DesktopHostTest, TheIdentityIsKeptWhateverStandsBesideIt)
{
    // Folders and not files, because a file in the way could simply be overwritten, while a folder
    // cannot be opened for writing.
    fs::create_directories(folder / "host" / "secret.new");
    fs::create_directories(folder / "host" / "nickname.new");
    auto host = makeHost();
    send(*host, server.base() + "/api/RegisterMember", "", {{"nickname", "Rune"}});
    const std::string secret = host->identity().secret();
    host = makeHost();
    EXPECT_EQ(host->identity().secret(), secret);
    EXPECT_EQ(host->identity().nickname(), "Rune");
    EXPECT_TRUE(fs::is_directory(folder / "host" / "secret.new")) << "what stood there is left alone";
}

TEST_F(DesktopHostTest, EveryFailureIsAnsweredOnceWithAnEmptyText)
{
    auto host = makeHost();
    const std::string closedPort = "http://127.0.0.1:1/api/Echo";
    // One address for each way to fail: a 404, a 500 that still carries a body, a refused
    // connection, two schemes that are not HTTP, and TLS spoken to a plain HTTP port.
    for (const std::string& url : {server.base() + "/api/Missing", server.base() + "/api/Broken", closedPort,
                                   std::string("ftp://127.0.0.1/api/Echo"), std::string("file:///etc/passwd"),
                                   std::string("https://127.0.0.1:" + std::to_string(server.port) + "/api/Echo")}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(send(*host, url), "");
    }
}

TEST_F(DesktopHostTest, ASessionIsAnsweredOnceHoweverItIsDriven)
{
    auto host = makeHost();
    for (const char* id : {"never-created", "twice"})
        AsyncCallHandler::sharedInstance()->awaitReply(id);
    // Executing an id that was never created must still be answered, or the code waiting for it
    // would wait forever.
    host->executeHttpSession("never-created");
    EXPECT_EQ(waitForReply("never-created"), "");
    host->createHttpSession("twice", server.base() + "/api/Echo", "");
    host->executeHttpSession("twice");
    // The second call must neither send the form again nor produce another reply.
    host->executeHttpSession("twice");
    EXPECT_EQ(waitForReply("twice"), R"({"errorCode":0,"errorMsg":"OK"})");
    // One more full round trip gives a stray second reply time to show up before the checks below.
    EXPECT_EQ(send(*host, server.base() + "/api/Echo"), R"({"errorCode":0,"errorMsg":"OK"})");
    EXPECT_FALSE(AsyncCallHandler::sharedInstance()->hasAsyncCall("twice"));
    // One form from "twice" and one from the request after it; a repeated send would make three.
    EXPECT_EQ(server.forms.size(), 2u);
}

TEST_F(DesktopHostTest, ADownloadReachesItsPathOnlyWhenWhole)
{
    auto host = makeHost();
    // One file is over the size limit and the other breaks off half-way. Neither may leave
    // anything at its final path or in the ".part" file beside it.
    for (const char* name : {"huge.png", "half.png"}) {
        SCOPED_TRACE(name);
        const fs::path path = folder / (std::string("x_") + name);
        EXPECT_EQ(send(*host, server.base() + "/" + name, path.string(), {}), "");
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path.string() + ".part"));
    }
    const fs::path path = folder / "x_banner.png";
    // The same call with a whole file does arrive, so the missing files above are not due to the
    // path or the folder.
    EXPECT_EQ(send(*host, server.base() + "/banner.png", path.string(), {}), "FILE");
    EXPECT_EQ(fs::file_size(path), 3000u);
}

TEST_F(DesktopHostTest, NoReplyComesAfterItsSessionIsDeleted)
{
    auto host = makeHost();
    AsyncCallHandler::sharedInstance()->awaitReply("slow"); // so that only the host's own silence is tested
    host->createHttpSession("slow", server.base() + "/api/Slow", "");
    host->executeHttpSession("slow");
    // Deleted while the server still holds the reply, so the answer comes back to a session that
    // no longer exists.
    host->deleteHttpSession("slow");
    server.release();
    // A request sent after it and answered tells that the slow one was answered too.
    EXPECT_EQ(send(*host, server.base() + "/api/Echo"), R"({"errorCode":0,"errorMsg":"OK"})");
    // Echo may overtake Slow on another worker, so its reply alone does not prove that Slow was
    // answered. Two answers cover both.
    while (server.answered < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    host.reset(); // the HTTP thread has finished with every transfer
    EXPECT_FALSE(AsyncCallHandler::sharedInstance()->hasAsyncCall("slow"));
}

TEST_F(DesktopHostTest, QuittingDoesNotWaitForARequest)
{
    auto host = makeHost();
    AsyncCallHandler::sharedInstance()->awaitReply("hanging"); // so that only the host's own silence is tested
    host->createHttpSession("hanging", server.base() + "/api/Slow", "");
    host->executeHttpSession("hanging");
    host.reset(); // would hang here for as long as the server holds the reply
    // Released only after the host is gone, so the reset above cannot have been helped along by
    // the reply.
    server.release();
    EXPECT_FALSE(AsyncCallHandler::sharedInstance()->hasAsyncCall("hanging"));
}

/// Records the error code of each download it is told of.
class Downloads : public engine::Ref
{
public:
    std::vector<int> codes;
    void onDone(QXHttpRequest* request) { codes.push_back(request->getErrorCode()); }
};

TEST_F(DesktopHostTest, AnAddressWithAControlCharacterReachesNoFile)
{
    // The data folder as a running copy holds it: its lock file, locked.
    const fs::path lockPath = folder / "tessarion.lock";
    std::ofstream(lockPath) << "held";
    // This descriptor stays open to the end of the test, as closing it would give up the lock.
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    // A server's event list whose addresses carry a NUL or a line break: the event keeps no such address.
    Json::Value list;
    std::istringstream reply(R"([{"eventUid":1,"banner":"http://tessarion.lock\u0000_x.png","link":"http://a\nb"}])");
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), reply, &list, nullptr));
    LoginInfo::sharedInstance()->updateEventList(list);
    ASSERT_EQ(LoginInfo::sharedInstance()->getEventCount(), 1);
    EXPECT_EQ(LoginInfo::sharedInstance()->getEventItem(0)->getBannerUrl(), "");
    EXPECT_EQ(LoginInfo::sharedInstance()->getEventItem(0)->getLinkUrl(), "");

    // Such an address handed to a download anyway is refused, by the request and by the host's HTTP client.
    auto host = makeHost();
    setHost(host.get());
    engine::Director::instance().setDrawingEnabled(false);
    auto downloads = engine::make_ref<Downloads>();
    const std::string bad[] = {std::string("http://tessarion.lock\0_x.png", 28), server.base() + "/banner.png\n_x",
                               server.base() + "/banner.png\x7f"};
    for (const std::string& url : bad)
        QXHttpRequest::create(url, QXHttpRequest::getFilenameFromUrl(url), downloads.get(), &Downloads::onDone)
            ->execute();
    // Frames are run so that the downloads can report back; the loop ends when all have done so or
    // after 1000 frames.
    for (int frame = 0; frame < 1000 && downloads->codes.size() < std::size(bad); ++frame) {
        engine::Director::instance().drawFrame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    setHost(nullptr);
    // Three refusals, each reported once with the same error code.
    EXPECT_EQ(downloads->codes, std::vector<int>(std::size(bad), QXHttpRequest::kErrorNoFile));
    // A system call reading this path would stop at the NUL and open the lock file itself. The 7
    // counts the NUL and the six characters after it.
    const std::string toLock = (folder / "tessarion.lock").string() + std::string("\0_x.png", 7);
    EXPECT_EQ(send(*host, std::string("http://tessarion.lock\0_x.png", 28), toLock, {}), "");
    EXPECT_EQ(send(*host, server.base() + "/banner.png", toLock, {}), "");

    // The lock file is whole, and still the one held: a second copy of the game cannot take the folder.
    std::ifstream kept(lockPath);
    // Opening the file for a download would have emptied or replaced this text.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "held");
    // O_CREAT matters here: had the lock file been removed, a new one would be made and its lock
    // would be free, so the check below would fail.
    const int second = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(second, 0);
    // A flock belongs to the open file and not to the process, so a second open of the same file
    // is refused even within this test.
    EXPECT_NE(::flock(second, LOCK_EX | LOCK_NB), 0);
    ::close(second);
    ::close(lock);
    // Two of the addresses point at the running server, so a count of 0 shows that they were
    // refused before anything was sent.
    EXPECT_EQ(server.answered, 0) << "nothing was fetched";
}

TEST_F(DesktopHostTest, ByteStoresAreFilesOfTheDataFolder)
{
    auto host = makeHost();
    // The bytes 0 and 255 would be lost or changed if the store handled its content as text.
    host->saveGameData({0, 1, 2, 255}, "body");
    EXPECT_EQ(host->loadGameData("body"), (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_TRUE(fs::exists(folder / "host" / "stores" / "body"));
    EXPECT_TRUE(makeHost()->loadGameData("body").size() == 4);
    EXPECT_TRUE(host->loadGameData("never").empty());
    // Names that climb out of the folder, are empty, hidden or nested. Saving under them must have
    // no effect, so loading gives nothing back.
    for (const char* bad : {"../PrefData.dat", "", ".hidden", "a/b"}) {
        host->saveGameData({1}, bad);
        EXPECT_TRUE(host->loadGameData(bad).empty()) << bad;
    }
    EXPECT_FALSE(fs::exists(folder / "PrefData.dat"));
}

TEST_F(DesktopHostTest, TheSandboxStoreChargesNothingAndCompletesFromItsOwnThread)
{
    auto host = makeHost();
    EXPECT_TRUE(host->requestInventory());
    EXPECT_EQ(host->getItemPrice("qx_30gems"), DesktopHost::kSandboxPrice);
    // Clears any result an earlier purchase left behind, so the order id read below belongs to
    // this one.
    InAppResult::clearInAppResult();
    EXPECT_TRUE(host->requestPurchase("qx_30gems", "30 Games", ""));
    EXPECT_EQ(waitForReply("InAppResult"), "7");
    // Copied into a string of its own, because the second purchase puts its result in the same
    // place.
    const std::string first = InAppResult::getInAppResult()->orderId;
    EXPECT_TRUE(host->requestPurchase("qx_30gems", "30 Games", ""));
    EXPECT_EQ(waitForReply("InAppResult"), "7");
    EXPECT_NE(InAppResult::getInAppResult()->orderId, first);
}

TEST_F(DesktopHostTest, LinksOpenWithAnArgumentVectorAndOnlyForTheWeb)
{
    const fs::path seen = folder / "seen";
    {
        std::ofstream script(folder / "browser");
        // The script appends the number of its arguments and then the first one, a line each. A
        // link split in two would show as a count of 2.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" << seen.string() << "'\n";
    }
    fs::permissions(folder / "browser", fs::perms::owner_all);
    auto host = makeHost();
    host->openUrl("file:///etc/passwd");
    host->openUrl("javascript:alert(1)");
    host->openUrl("https://example.org/a b"); // a space would split it into two arguments for a shell
    // In a shell, the semicolon, `${IFS}`, the ampersand and `$(id)` would start further commands.
    // The link has to reach the browser unchanged.
    const std::string link = "https://example.org/?q=1;touch${IFS}pwned&x=$(id)";
    host->openUrl(link);
    const std::string expected = "1\n" + link + "\n";
    std::string content;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The browser is a separate process, so its output is polled for up to 10 seconds. Since the
    // script appends, a link that should have been refused would add lines and the content would
    // not match.
    while (content != expected && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(seen);
        content.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(content, expected) << "only the web link was opened, as one argument";
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(DesktopHostTest, VersionTickAndQuit)
{
    auto host = makeHost();
    // From "1.2.3-beta+7" the part "-beta+" is dropped, so the 7 moves up to the 3, and a V is put
    // in front.
    EXPECT_EQ(host->getAppVersion(), "V1.2.37"); // only digits and full stops survive
    const int tick = host->getCurrentTick();
    EXPECT_GE(tick, 0);
    EXPECT_GE(host->getCurrentTick(), tick);
    host->quitApplication();
    // Quitting goes through the callback in the settings, which here just counts, so the test
    // process keeps running.
    EXPECT_EQ(quits, 1);
}

} // namespace
