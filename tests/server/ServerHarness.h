#pragma once

#include "server/StandInServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <json/json.h>
#include <map>
#include <memory>
#include <string>

namespace tessarion::server::test {

/// A folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& content) const;

private:
    std::string m_path;
};

using Fields = std::multimap<std::string, std::string>;

/// POSTs a form to a running server and parses the reply.
Json::Value post(int port, const std::string& command, const Fields& fields);

/// A bare TCP connection to the server on loopback, for requests no well-behaved HTTP client would send: bytes
/// dripped one at a time, bodies cut off halfway.
class RawConnection
{
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Sends all of `bytes`; false once the server has closed the connection.
    bool send(const std::string& bytes);
    /// Keeps what the connection queues on its own side small, so that what `send` got through is near what the
    /// server took in, and lets a send that the server leaves unread for `wait` fail as if the connection had closed.
    void keepSendQueueShort(std::chrono::milliseconds wait);
    /// Takes in what the server sends for up to `wait`; true as soon as it has closed the connection.
    bool closedWithin(std::chrono::milliseconds wait);
    /// The JSON body of the server's next reply, waiting up to `wait` for it whole; null when none came.
    Json::Value reply(std::chrono::milliseconds wait);
    bool closed() const { return m_closed; }

private:
    int m_fd = -1;
    bool m_closed = false;
    std::string m_received;
};

/// A real server on a loopback port with its database in a temporary folder and a clock the test steps.
/// Calendar days and weeks are reckoned in UTC here.
class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts (or starts again, on the same database) the server.
    void startServer(const std::string& stagesFolder = TESSARION_STAGES_DIR, const std::string& eventsFolder = "");
    void stopServer();

    /// A command as the game sends it through the host: the data version, the host's three fields, and `fields`.
    Json::Value call(const std::string& command, const std::string& secret, Fields fields = {});
    Json::Value raw(const std::string& command, const Fields& fields)
    {
        return post(m_server->port(), command, fields);
    }

    /// A rows-as-text picture of the whole database, to see that a refused request changed nothing.
    std::string databaseSnapshot() const;

    void advance(std::int64_t seconds) { m_now += seconds; }
    std::int64_t now() const { return m_now; }
    std::int64_t dataVersion() const { return m_dataVersion; }
    int port() const { return m_server->port(); }

    static std::string secretOf(int player);

    TempFolder m_folder;
    std::unique_ptr<StandInServer> m_server;
    /// For the next startServer().
    std::chrono::milliseconds m_requestDeadline = StandInServerOptions{}.requestDeadline;

private:
    std::atomic<std::int64_t> m_now{0};
    std::int64_t m_dataVersion = 0;
};

/// Fields of a first sign-in: the reached stages of the four modes.
Fields levels(int easy, int normal = 0, int hard = 0, int quest = 0);

} // namespace tessarion::server::test
