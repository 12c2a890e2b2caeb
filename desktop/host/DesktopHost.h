#pragma once

#include "desktop/host/HttpClient.h"
#include "desktop/host/Identity.h"
#include "host/Host.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// `Host` on a PC. HTTP goes through libcurl off the game thread and is answered through the reply entry point;
/// byte stores are files in the data folder; the store is a sandbox that charges nothing; analytics and reward
/// calls only go to the log; links open in the browser. The host's own files live in the sub-folder "host/" of
/// the data folder, where no file name the game makes can reach.
class DesktopHost : public Host
{
public:
    struct Settings
    {
        std::string dataFolder;     ///< the writable folder, with a trailing slash
        std::string serverUrl;      ///< the game server's base address; requests to it carry the player's identity
        bool serverIsLocal = false; ///< the in-process server: reached directly, never through a proxy
        std::string version;        ///< the program's version, digits and full stops
        std::string browser = "xdg-open";              ///< the program that opens a link, found on PATH
        std::function<void()> quit;                    ///< ends the program
        std::string region = Identity::kUnknownRegion; ///< of the user's locale (`Identity::localeRegion`)
    };

    explicit DesktopHost(Settings settings);
    ~DesktopHost() override;

    TESSARION_HOST_OVERRIDES

    /// The price text of every product in the sandbox store.
    static constexpr const char* kSandboxPrice = "Free (test store)";

    const Identity& identity() const { return m_identity; }

private:
    struct Session;
    struct Purchases;
    bool isServerCommand(const std::string& url) const;
    std::string storePath(const std::string& storeName) const;

    Settings m_settings;
    Identity m_identity;
    std::mutex m_mutex; // guards the sessions and the identity against the HTTP thread
    std::map<std::string, std::shared_ptr<Session>> m_sessions;
    std::shared_ptr<Purchases> m_purchases;
    HttpClient m_http; // last: destroyed first, so that no reply comes after the rest is gone
};
