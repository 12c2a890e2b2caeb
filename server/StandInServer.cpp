#include "server/StandInServer.h"

#include "server/CommandError.h"
#include "server/GameCommands.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <sstream>
#include <thread>

namespace tessarion::server {
namespace {

/// Largest request body a command needs: a purchase with its signed data is a few kilobytes.
constexpr std::size_t kMaxBody = 64 * 1024;
/// Bodies up to this are read whole so that the reply can say what went wrong; larger ones are cut off.
constexpr std::size_t kMaxReadBody = 1024 * 1024;
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kHost = "127.0.0.1";

std::int64_t systemClock()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The request's form fields, whether sent url-encoded or as multipart form data.
std::multimap<std::string, std::string> formFields(const httplib::Request& req)
{
    std::multimap<std::string, std::string> fields(req.params.begin(), req.params.end());
    for (const auto& [name, part] : req.files)
        fields.emplace(name, part.content);
    return fields;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string bannerType(const std::string& file)
{
    const auto ext = std::filesystem::path(file).extension().string();
    return ext == ".png" ? "image/png" : ext == ".jpg" || ext == ".jpeg" ? "image/jpeg" : "application/octet-stream";
}

} // namespace

struct StandInServer::Running
{
    std::unique_ptr<GameCommands> commands;
    httplib::Server http;
    std::thread thread;
};

StandInServer::StandInServer(StandInServerOptions options) : m_options(std::move(options))
{
    if (!m_options.clock)
        m_options.clock = systemClock;
}

StandInServer::~StandInServer()
{
    stop();
}

bool StandInServer::start()
{
    stop();
    m_error.clear();
    auto running = std::make_unique<Running>();
    try {
        StageTables tables = StageTables::load(m_options.stagesFolder);
        EventList events = m_options.eventsFolder.empty() ? EventList() : EventList::load(m_options.eventsFolder);
        running->commands = std::make_unique<GameCommands>(m_options.databasePath, std::move(tables), std::move(events),
                                                           m_options.clock);
    } catch (const std::exception& e) {
        m_error = e.what();
        return false;
    }

    GameCommands& commands = *running->commands;
    httplib::Server& http = running->http;
    http.set_payload_max_length(kMaxReadBody);
    http.set_tcp_nodelay(true); // a reply's header and body go out at once, with no wait for an acknowledgement
    http.Post(R"(/api/([^/]*))", [&commands](const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > kMaxBody) {
            res.set_content(GameCommands::errorText(ErrorCode::TooLarge, "The request is too large."), kJson);
            return;
        }
        res.set_content(commands.handle(req.matches[1], FormInput(formFields(req))), kJson);
    });
    http.Get(R"(/banners/([^/]*))", [&commands](const httplib::Request& req, httplib::Response& res) {
        const std::string path = commands.events().bannerPath(req.matches[1]);
        if (path.empty()) {
            res.status = 404;
            return;
        }
        res.set_content(readFile(path), bannerType(path));
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The game reads only replies with a 2xx status; a refused body still gets a message it can show.
        if (res.status == 413) {
            res.status = 200;
            res.set_content(GameCommands::errorText(ErrorCode::TooLarge, "The request is too large."), kJson);
        }
    });

    if (m_options.port == 0) {
        m_port = http.bind_to_any_port(kHost);
    } else {
        m_port = http.bind_to_port(kHost, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) {
        m_error = "cannot listen on " + std::string(kHost) + ":" + std::to_string(m_options.port);
        m_port = 0;
        return false;
    }
    commands.setBannerBase("http://" + std::string(kHost) + ":" + std::to_string(m_port) + "/banners/");
    running->thread = std::thread([&http] { http.listen_after_bind(); });
    m_running = std::move(running);
    return true;
}

void StandInServer::stop()
{
    if (!m_running)
        return;
    // The listening loop marks itself running first thing; a stop before that would be missed.
    while (!m_running->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_running->http.stop();
    if (m_running->thread.joinable())
        m_running->thread.join();
    m_running.reset();
}

std::string StandInServer::defaultStagesFolder()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : program.parent_path()).string() + "/server-stages";
}

} // namespace tessarion::server
