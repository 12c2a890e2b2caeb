#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tessarion::server {

/// How a stand-in server is started.
struct StandInServerOptions
{
    /// Loopback port to listen on; 0 picks a free one.
    int port = 0;
    /// SQLite file of the members, rankings and purchases; created when absent.
    std::string databasePath;
    /// Folder of classic.tsv, quest.tsv and rewards.tsv.
    std::string stagesFolder;
    /// Folder of events.tsv and its banner pictures; empty for no events.
    std::string eventsFolder;
    /// Seconds since the epoch; empty for the system clock. Tests step their own.
    std::function<std::int64_t()> clock;
    /// How long a request may take to arrive whole, headers and body, from its first byte; a client slower than
    /// that has its connection closed.
    std::chrono::milliseconds requestDeadline{10000};
};

/// The game server that the game signs in to, on 127.0.0.1 only: the stage and reward tables, members, weekly
/// rankings and the sandbox store's purchases. The desktop program runs one inside itself; `tessarion-server` runs
/// one alone.
class StandInServer
{
public:
    explicit StandInServer(StandInServerOptions options);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    /// Loads the tables, opens the database and starts listening. False, with error(), when a table is malformed
    /// (the message names its line), the database cannot be opened or the port is taken.
    bool start();
    /// Stops listening and waits for the requests in progress. Safe to call more than once.
    void stop();

    /// The port it listens on, once started.
    int port() const { return m_port; }
    const std::string& error() const { return m_error; }

    /// The stages folder installed beside the running program ("<program dir>/server-stages").
    static std::string defaultStagesFolder();

private:
    struct Running;
    StandInServerOptions m_options;
    std::unique_ptr<Running> m_running;
    int m_port = 0;
    std::string m_error;
};

} // namespace tessarion::server
