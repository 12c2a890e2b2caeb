/*
 * Runs the server inside the test process, on a folder and a clock that belong to the test, and
 * talks to it over loopback. Requests go through post as form fields and come back as parsed JSON;
 * call adds what a signed-in game sends with each command, and raw leaves the fields as they are.
 * RawConnection works below that, on a bare socket, for tests that care about bytes, timing and
 * closing. Starting the server again keeps the database file and the clock, so a test can restart
 * it in the middle and look for its data.
 */
#include "ServerHarness.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessarion::server::test {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarion-server-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in place, so the pattern has to be a string of
    // its own.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The form with an error code is used because a destructor must not throw; a folder that
    // cannot be removed is left behind.
    std::filesystem::remove_all(m_path, ec);
}

void TempFolder::write(const std::string& name, const std::string& content) const
{
    // The temporary stream closes at the end of the statement, so the content is written out
    // before a server reads it.
    std::ofstream(file(name), std::ios::binary) << content;
}

// Refused commands also arrive with status 200; the refusal is in errorCode. A connection without
// an answer gives a plain string instead of an object.
Json::Value post(int port, const std::string& command, const Fields& fields)
{
    httplib::Client client("127.0.0.1", port);
    // Repeated keys stay repeated on the wire, which the tests for doubled fields need.
    httplib::Params params(fields.begin(), fields.end());
    auto res = client.Post("/api/" + command, params);
    if (!res)
        return Json::Value("no reply");
    EXPECT_EQ(res->status, 200) << command;
    Json::Value reply;
    EXPECT_TRUE(Json::Reader().parse(res->body, reply)) << res->body;
    return reply;
}

RawConnection::RawConnection(int port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("cannot connect to the server");
}

RawConnection::~RawConnection()
{
    ::close(m_fd);
}

// Loops because the socket may take only part of the bytes. False means the rest could not be
// sent, and the connection then counts as closed.
bool RawConnection::send(const std::string& bytes)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        // With MSG_NOSIGNAL a connection closed by the server gives an error here instead of a
        // SIGPIPE that would end the test program.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            m_closed = true;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// With a small buffer, send soon blocks when the server stops reading, and the timeout limits that
// wait. 1500 ms become 1 second and 500000 microseconds.
void RawConnection::keepSendQueueShort(std::chrono::milliseconds wait)
{
    const int size = 16 * 1024;
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

// A close shows only after the pending bytes are read, so they are collected in m_received, where
// reply() finds them. A receive error counts as closed too.
bool RawConnection::closedWithin(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!m_closed) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        pollfd p{m_fd, POLLIN, 0};
        // A negative wait would make poll block without limit, so it is caught first.
        if (left < 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0)
            m_received.append(buffer, static_cast<std::size_t>(n));
        else
            m_closed = true;
    }
    return m_closed;
}

// Returns the next complete reply, or a null value when the time runs out or the connection closes
// before one is complete.
Json::Value RawConnection::reply(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto end = m_received.find("\r\n\r\n");
        if (end != std::string::npos) {
            const auto length = m_received.find("Content-Length: ");
            // 16 is the length of the header name with its colon and space. A header that is
            // absent or found only past the blank line counts as no body.
            const std::size_t bodySize = length < end ? std::strtoul(m_received.c_str() + length + 16, nullptr, 10) : 0;
            if (m_received.size() >= end + 4 + bodySize) {
                Json::Value body;
                Json::Reader().parse(m_received.substr(end + 4, bodySize), body);
                // Removes just this reply, so the next one on the same connection stays in the
                // buffer.
                m_received.erase(0, end + 4 + bodySize);
                return body;
            }
        }
        // Checked after the buffer, so a full reply that came just before the close is still
        // returned.
        if (m_closed || std::chrono::steady_clock::now() >= until)
            return Json::Value();
        closedWithin(std::chrono::milliseconds(10));
    }
}

void ServerTest::SetUp()
{
    // Set before the server starts, because it shares this process and its time zone with the
    // tests' own week count.
    setenv("TZ", "UTC", 1);
    tzset();
    m_now = 1798632000; // Wednesday 2026-12-30 12:00 UTC
    startServer();
}

void ServerTest::TearDown()
{
    stopServer();
}

// Both the first start and every restart. The data version is read anew each time, since other
// tables give another one.
void ServerTest::startServer(const std::string& stagesFolder, const std::string& eventsFolder)
{
    // The old server has to let go of the database before the next opens it.
    stopServer();
    StandInServerOptions options;
    options.databasePath = m_folder.file("server.db");
    options.stagesFolder = stagesFolder;
    options.eventsFolder = eventsFolder;
    // Read at each call, so moving m_now acts on a server that is already running.
    options.clock = [this] { return m_now.load(); };
    options.requestDeadline = m_requestDeadline;
    m_server = std::make_unique<StandInServer>(options);
    ASSERT_TRUE(m_server->start()) << m_server->error();
    // GetRawData needs no data version itself, which makes it the way to learn the current one.
    m_dataVersion = raw("GetRawData", {{"type", "mission,item,reward"}})["dataVersion"].asInt64();
}

void ServerTest::stopServer()
{
    if (m_server)
        m_server->stop();
    m_server.reset();
}

// Fields are added beside those given, not in their place, so a test that needs a wrong or missing
// version or secret must use raw.
Json::Value ServerTest::call(const std::string& command, const std::string& secret, Fields fields)
{
    fields.emplace("dataVersion", std::to_string(m_dataVersion));
    fields.emplace("secret", secret);
    fields.emplace("region", "KR");
    return raw(command, fields);
}

// Gives the rows of the three tables as text for comparing. It opens its own read-only connection,
// so it works beside the running server and cannot change what it looks at.
std::string ServerTest::databaseSnapshot() const
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(m_folder.file("server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string picture;
    for (const char* table : {"members", "weekly_marks", "purchases"}) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* text = sqlite3_column_text(s, c);
                // A null column is written as a word, so it differs from an empty string.
                picture += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string("|");
            }
            picture += "\n";
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return picture;
}

std::string ServerTest::secretOf(int player)
{
    // Adding 1000000 keeps the secrets equally long for the small player numbers in use.
    return "player-secret-" + std::to_string(1000000 + player);
}

Fields levels(int easy, int normal, int hard, int quest)
{
    return {{"easy", std::to_string(easy)},
            {"normal", std::to_string(normal)},
            {"hard", std::to_string(hard)},
            {"quest", std::to_string(quest)}};
}

} // namespace tessarion::server::test
