#include "server/StandInServer.h"

#include "server/CommandError.h"
#include "server/GameCommands.h"
#include "server/GuardedHttpServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <sstream>
#include <thread>

namespace tessarion::server {
namespace {

/// Largest request body, whatever its encoding: a purchase with its signed data is a few kilobytes.
constexpr std::size_t kMaxBody = 64 * 1024;
/// Largest request head: the game's are a few hundred bytes, and this leaves room for a request line as long as
/// the library takes (8 KiB) beside ordinary headers.
constexpr std::size_t kMaxHead = 16 * 1024;
/// Most lines of a request head, the request line included: the game sends fewer than ten, and each costs the
/// server an entry of its own, some twenty times the bytes of a short one.
constexpr std::size_t kMaxHeadLines = 100;
/// Most parts of a multipart form: no command takes twenty fields, and each part is kept as it comes, at some ten
/// times the bytes of an empty one, for as long as the client takes to send the rest.
constexpr std::size_t kMaxParts = 256;
/// Connections served at once, each on a thread of its own; more wait until one closes. A client that drips its
/// request costs a thread's touched stack and a few buffers, some 20 KB, and one that holds a request just short of
/// its limits up to 200 KB: this many leave room for a crowd of slow clients while keeping the worst of them to
/// about 50 MB.
constexpr std::size_t kMaxConnections = 256;
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kHost = "127.0.0.1";

std::int64_t systemClock()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool isCommand(const httplib::Request& req)
{
    const std::string prefix = "/api/";
    return req.method == "POST" && req.path.compare(0, prefix.size(), prefix) == 0 &&
           req.path.find('/', prefix.size()) == std::string::npos;
}

bool carriesBody(const httplib::Request& req)
{
    return req.has_header("Transfer-Encoding") || req.get_header_value<std::uint64_t>("Content-Length") > 0;
}

enum class BodyRead
{
    Read,
    TooLarge,
    Unreadable
};

/// Reads the request's form fields, sent url-encoded or as multipart form data, into `fields` (which holds those
/// of the address already). Every byte counts against the one limit, and the reading stops as soon as it is
/// passed: a body that announces more is not read at all, and a chunked one is cut off where it crosses it. The
/// bytes as sent, framing and part headers included, are held to the same limit below, as they come in, and a
/// multipart form to its number of parts.
BodyRead readForm(const httplib::Request& req, const httplib::ContentReader& reader,
                  std::multimap<std::string, std::string>& fields)
{
    if (req.get_header_value<std::uint64_t>("Content-Length") > kMaxBody)
        return BodyRead::TooLarge;
    std::size_t total = 0;
    std::size_t parts = 0;
    const auto counted = [&total](std::size_t n) {
        total += n;
        return total <= kMaxBody;
    };
    bool read = false;
    if (req.is_multipart_form_data()) {
        auto part = fields.end();
        read = reader(
            [&](const httplib::MultipartFormData& header) {
                part = fields.emplace(header.name, std::string());
                return ++parts <= kMaxParts && counted(header.name.size());
            },
            [&](const char* data, std::size_t n) {
                if (!counted(n))
                    return false;
                part->second.append(data, n);
                return true;
            });
    } else {
        std::string body;
        read = reader([&](const char* data, std::size_t n) {
            if (!counted(n))
                return false;
            body.append(data, n);
            return true;
        });
        if (read && req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
            httplib::Params params;
            httplib::detail::parse_query_text(body, params);
            fields.insert(params.begin(), params.end());
        }
    }
    if (total > kMaxBody || parts > kMaxParts || GuardedHttpServer::cutAtLimit())
        return BodyRead::TooLarge;
    return read ? BodyRead::Read : BodyRead::Unreadable;
}

void answerCommand(GameCommands& commands, const httplib::Request& req, httplib::Response& res,
                   const httplib::ContentReader& reader)
{
    std::multimap<std::string, std::string> fields(req.params.begin(), req.params.end());
    const BodyRead body = readForm(req, reader, fields);
    res.status = 200;
    if (body == BodyRead::Read) {
        res.set_content(commands.handle(req.matches[1], FormInput(std::move(fields))), kJson);
        return;
    }
    // The rest of the body may still be on its way: the connection cannot carry another request.
    GuardedHttpServer::closeAfterReply(req, res);
    res.set_content(body == BodyRead::TooLarge
                        ? GameCommands::errorText(ErrorCode::TooLarge, "The request is too large.")
                        : GameCommands::errorText(ErrorCode::BadValue, "The request could not be read."),
                    kJson);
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
    explicit Running(std::chrono::milliseconds requestDeadline)
        : http(requestDeadline, RequestLimits{kMaxHead, kMaxHeadLines, kMaxBody}, kMaxConnections)
    {
    }

    std::unique_ptr<GameCommands> commands;
    GuardedHttpServer http;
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
    auto running = std::make_unique<Running>(m_options.requestDeadline);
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
    GuardedHttpServer& http = running->http;
    http.set_payload_max_length(kMaxBody);
    http.set_tcp_nodelay(true); // a reply's header and body go out at once, with no wait for an acknowledgement
    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // Only commands take a body; any other is refused before a byte of it is read.
        if (isCommand(req) || !carriesBody(req))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 404;
        GuardedHttpServer::closeAfterReply(req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Post(R"(/api/([^/]*))",
              [&commands](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                  answerCommand(commands, req, res, reader);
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
    http.widenBacklog();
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
    m_running->http.closeConnections();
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
