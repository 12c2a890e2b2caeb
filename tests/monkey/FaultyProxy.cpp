/*
 * Relays HTTP GET and POST requests from a local port to a server on the same machine and spoils a
 * random share of the replies. A request draws its fault first; the handler then answers with an
 * error, delays, or forwards it and damages what comes back. Handlers run on the HTTP library's
 * threads, so they share one random generator under a mutex. The destructor stops and joins the
 * listening thread that start() began.
 */
#include "tests/monkey/FaultyProxy.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace monkey {
namespace {

constexpr const char* kHost = "127.0.0.1";

/// The server's own address in a reply (banner links) points back through the proxy.
std::string throughProxy(std::string body, int serverPort, int proxyPort)
{
    const std::string from = std::string(kHost) + ":" + std::to_string(serverPort);
    const std::string to = std::string(kHost) + ":" + std::to_string(proxyPort);
    // The search resumes behind the inserted address, so replaced text is never matched again,
    // even when both ports are equal.
    for (std::size_t at = body.find(from); at != std::string::npos; at = body.find(from, at + to.size()))
        body.replace(at, from.size(), to);
    return body;
}

/// Sends the header and `keep` bytes of the body, then closes the connection.
void cutReply(httplib::Response& res, const std::string& body, std::size_t keep, const std::string& type)
{
    // The header announces the full size, so a 101-byte body cut at 50 leaves the client waiting
    // for 51 bytes when the connection closes. The body is captured by value because the provider
    // runs after the handler has returned.
    res.set_content_provider(body.size(), type, [body, keep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset >= keep)
            return false;
        sink.write(body.data() + offset, keep - offset);
        return true;
    });
}

} // namespace

struct FaultyProxy::Running
{
    httplib::Server http;
    std::thread thread;
};

FaultyProxy::FaultyProxy(int serverPort, std::uint32_t seed, double faultShare)
    : m_serverPort(serverPort), m_faultShare(faultShare), m_random(seed)
{
}

FaultyProxy::~FaultyProxy()
{
    if (!m_running)
        return;
    // A stop that came before the thread was listening would have no effect, and the join would
    // then never return.
    while (!m_running->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_running->http.stop();
    m_running->thread.join();
}

FaultyProxy::Fault FaultyProxy::draw()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The draw lies in [0, 1), so a share of 0 never faults and a share of 1 always does.
    if (std::uniform_real_distribution<double>(0, 1)(m_random) >= m_faultShare)
        return Fault::None;
    // The cast relies on the faults being numbered 1 to 5.
    return static_cast<Fault>(std::uniform_int_distribution<int>(1, 5)(m_random));
}

int FaultyProxy::slowMilliseconds()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::uniform_int_distribution<int>(200, 3000)(m_random);
}

bool FaultyProxy::start()
{
    auto running = std::make_unique<Running>();
    auto forward = [this](const httplib::Request& req, httplib::Response& res) {
        const Fault fault = draw();
        // Answered before forwarding, so the server never sees this request; with a dropped, cut
        // or garbled reply it has already acted on it.
        if (fault == Fault::ServerError) {
            ++m_counts.errors;
            res.status = 500;
            res.set_content("proxy: a server error for the monkey", "text/plain");
            return;
        }
        if (fault == Fault::Slow) {
            ++m_counts.slow;
            std::this_thread::sleep_for(std::chrono::milliseconds(slowMilliseconds()));
        }
        httplib::Client server(kHost, m_serverPort);
        const std::string type = req.get_header_value("Content-Type");
        const auto reply = req.method == "POST" ? server.Post(req.path, req.body, type) : server.Get(req.path);
        if (!reply) {
            res.status = 502;
            return;
        }
        const std::string replyType = reply->get_header_value("Content-Type");
        const std::string body = throughProxy(reply->body, m_serverPort, m_port);
        res.status = reply->status;
        switch (fault) {
        case Fault::Drop:
            ++m_counts.dropped;
            cutReply(res, body, 0, replyType);
            return;
        case Fault::Cut:
            ++m_counts.cut;
            cutReply(res, body, body.size() / 2, replyType);
            return;
        case Fault::Garble:
            ++m_counts.garbled;
            // The length matches the shortened text, so this arrives as a complete reply and only
            // reading its content shows the damage.
            res.set_content(body.substr(0, body.size() / 3) + "<html>not what was asked", replyType);
            return;
        default:
            // A slow reply also ends here but was counted above.
            if (fault == Fault::None)
                ++m_counts.passed;
            res.set_content(body, replyType);
            return;
        }
    };
    running->http.Post(".*", forward);
    running->http.Get(".*", forward);
    m_port = running->http.bind_to_any_port(kHost);
    if (m_port <= 0)
        return false;
    running->thread = std::thread([http = &running->http] { http->listen_after_bind(); });
    // Moving the pointer leaves the server object in place, so the thread's pointer to it stays
    // valid.
    m_running = std::move(running);
    return true;
}

} // namespace monkey
