#pragma once

#include "desktop/host/Identity.h"

#include <functional>
#include <memory>
#include <string>

class DesktopHost;
namespace tessarion::server {
class StandInServer;
}

/// The desktop's services for the game: its `Host`, and the game server it talks to. With no server address
/// given, a stand-in server is started inside the program on a free loopback port, with its database in the
/// data folder's "server/" sub-folder. While it lives, its host is the process-wide one and the server commands
/// go to its server.
class DesktopServices
{
public:
    struct Options
    {
        std::string dataFolder; ///< with a trailing slash
        std::string serverUrl;  ///< http or https base address; empty for the in-process server
        std::string version;    ///< the program's version
        std::function<void()> quit;
        /// The region of the user's locale, read by the caller: the services may start on a thread of their own,
        /// and SDL's locale query is not safe beside the main thread's use of SDL.
        std::string region = Identity::kUnknownRegion;
    };

    /// Starts everything; nullptr, with `error` set, when the server address is not http or https or the
    /// in-process server does not start.
    static std::unique_ptr<DesktopServices> start(Options options, std::string& error);
    ~DesktopServices();

    DesktopHost& host() { return *m_host; }
    /// The base address the commands go to.
    const std::string& serverUrl() const { return m_serverUrl; }

private:
    DesktopServices() = default;
    std::unique_ptr<tessarion::server::StandInServer> m_server;
    std::unique_ptr<DesktopHost> m_host;
    std::string m_serverUrl;
};
