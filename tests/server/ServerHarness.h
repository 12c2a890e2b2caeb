#pragma once

#include "server/StandInServer.h"

#include <atomic>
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

private:
    std::atomic<std::int64_t> m_now{0};
    std::int64_t m_dataVersion = 0;
};

/// Fields of a first sign-in: the reached stages of the four modes.
Fields levels(int easy, int normal = 0, int hard = 0, int quest = 0);

} // namespace tessarion::server::test
