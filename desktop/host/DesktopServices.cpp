/*
 * Builds the game's desktop services in order of need and takes them down in reverse. The server
 * address is settled first, from the in-process server's port or from the caller's text; the host
 * is then made with that address, and only then published process-wide. A failure sets the error
 * text and returns before anything is published.
 */
#include "desktop/host/DesktopServices.h"

#include "Classes/services/QXHttpRequest.h"
#include "desktop/host/Browser.h"
#include "desktop/host/DesktopHost.h"
#include "engine/platform/WriteQueue.h"
#include "server/StandInServer.h"

#include <sys/stat.h>

namespace {
constexpr const char* kServerFolder = "server/";
constexpr const char* kDatabase = "tessarion.db";
} // namespace

std::unique_ptr<DesktopServices> DesktopServices::start(Options options, std::string& error)
{
    std::unique_ptr<DesktopServices> services(new DesktopServices());
    bool local = false;
    if (options.serverUrl.empty()) {
        const std::string folder = options.dataFolder + kServerFolder;
        ::mkdir(folder.c_str(), 0700);
        tessarion::server::StandInServerOptions server;
        server.databasePath = folder + kDatabase;
        server.stagesFolder = tessarion::server::StandInServer::defaultStagesFolder();
        services->m_server = std::make_unique<tessarion::server::StandInServer>(server);
        if (!services->m_server->start()) {
            error = "The built-in game server did not start: " + services->m_server->error();
            return nullptr;
        }
        services->m_serverUrl = "http://127.0.0.1:" + std::to_string(services->m_server->port());
        local = true;
    } else {
        std::string url = options.serverUrl;
        while (!url.empty() && url.back() == '/')
            url.pop_back();
        if (!browser::isOpenableUrl(url)) {
            error = "The server address must be an http or https address: " + options.serverUrl;
            return nullptr;
        }
        services->m_serverUrl = url;
    }
    DesktopHost::Settings settings;
    settings.dataFolder = options.dataFolder;
    settings.serverUrl = services->m_serverUrl;
    settings.serverIsLocal = local;
    settings.version = options.version;
    settings.quit = std::move(options.quit);
    settings.region = std::move(options.region);
    services->m_host = std::make_unique<DesktopHost>(std::move(settings));
    QXHttpRequest::setServerBaseUrl(services->m_serverUrl);
    setHost(services->m_host.get());
    return services;
}

DesktopServices::~DesktopServices()
{
    // The byte stores handed over are saved through the host on the write queue's thread.
    engine::WriteQueue::instance().drain();
    // Only when this host is still the published one, so that another host set in the meantime
    // stays in place.
    if (&currentHost() == m_host.get())
        setHost(nullptr);
    m_host.reset(); // aborts the requests in flight without waiting for them
    // The host's HTTP worker has been joined by now, so none of its requests is under way when the
    // server stops.
    if (m_server)
        m_server->stop();
}
