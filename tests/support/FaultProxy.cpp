/*
 * Runs an HTTP server on its own thread and hands each GET or POST to one shared handler. The
 * handler first lets choose() settle and count the fault, then either answers by itself or fetches
 * the real reply and passes it on, whole or spoilt. Tests change the faults and read the counts
 * while requests are running, so that state and the random generator are used under m_mutex. The
 * ports need no lock: they are set before the thread starts and stay as they are.
 */
#include "tests/support/FaultProxy.h"

#include <httplib.h>

#include <array>
#include <chrono>
#include <thread>

namespace testsupport {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJson = "application/json";
/// What a random draw spoils a request with.
constexpr std::array kRandomFaults{Fault::Drop, Fault::Cut, Fault::Status500, Fault::Garble, Fault::Slow};
constexpr int kFewestSlowMilliseconds = 200;
constexpr int kMostSlowMilliseconds = 3000;

/// The server's error reply shape, with one of its codes.
std::string serverError(int code, const char* message)
{
    // serverError(98, "Wait") gives {"errorCode":98,"errorMsg":"Wait","body":{}}. The message goes
    // in unescaped, so it must hold no quote or backslash.
    return std::string(R"({"errorCode":)") + std::to_string(code) + R"(,"errorMsg":")" + message + R"(","body":{}})";
}

/// The answer of a fault that keeps the request from the server; false for the faults that spoil its reply.
bool answerInstead(Fault fault, httplib::Response& res)
{
    switch (fault) {
    case Fault::Status500:
        res.status = 500;
        return true;
    case Fault::EmptyReply:
        res.set_content("", kJson);
        return true;
    case Fault::NotJson:
        res.set_content("<html><body>Bad gateway</body></html>", "text/html");
        return true;
    case Fault::Busy:
        res.set_content(serverError(98, "The server is busy. Please try again."), kJson);
        return true;
    case Fault::Refused:
        res.set_content(serverError(109, "A value is out of range."), kJson);
        return true;
    default:
        return false;
    }
}

/// The server's own address in a reply points back through the proxy.
std::string throughProxy(std::string body, int serverPort, int proxyPort)
{
    const std::string from = std::string(kHost) + ":" + std::to_string(serverPort);
    const std::string to = std::string(kHost) + ":" + std::to_string(proxyPort);
    // The search goes on behind the replacement, which may itself contain the address sought: with
    // server port 4000 and proxy port 40001, looking again from the same place would match for
    // ever.
    for (std::size_t at = body.find(from); at != std::string::npos; at = body.find(from, at + to.size()))
        body.replace(at, from.size(), to);
    return body;
}

/// Sends the header and `keep` bytes of the body, then closes the connection.
void cutReply(httplib::Response& res, const std::string& body, std::size_t keep, const std::string& type)
{
    // The full size is announced but only `keep` bytes are sent, so the client can tell that the
    // body is incomplete. The first call, at offset 0, writes them; the next finds offset at
    // `keep` and returns false, which ends the connection. With `keep` 0 the first call already
    // does. The body is captured by value because the provider runs after the handler has
    // returned.
    res.set_content_provider(body.size(), type, [body, keep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset >= keep)
            return false;
        sink.write(body.data() + offset, keep - offset);
        return true;
    });
}

std::string commandOf(const std::string& path)
{
    // "/game/login" gives "login", and a path that ends in a slash gives an empty command.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

struct FaultProxy::Running
{
    httplib::Server http;
    std::thread thread;
};

FaultProxy::FaultProxy(int serverPort) : m_serverPort(serverPort), m_running(std::make_unique<Running>())
{
    auto forward = [this](const httplib::Request& req, httplib::Response& res) {
        const Fault fault = choose(commandOf(req.path));
        if (answerInstead(fault, res))
            return;
        if (fault == Fault::Slow) {
            int milliseconds = 0;
            {
                // The lock covers the draw alone; held through the sleep, it would stall the other
                // requests and the test's own calls.
                std::lock_guard lock(m_mutex);
                milliseconds =
                    std::uniform_int_distribution<int>(kFewestSlowMilliseconds, kMostSlowMilliseconds)(m_random);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
        httplib::Client server(kHost, m_serverPort);
        std::string type = req.get_header_value("Content-Type");
        if (type.empty())
            type = "application/x-www-form-urlencoded";
        const auto reply = req.method == "POST" ? server.Post(req.path, req.body, type) : server.Get(req.path);
        // With no reply from the server there is nothing to spoil: the client gets a 502, though
        // the chosen fault has been counted.
        if (!reply) {
            res.status = 502;
            return;
        }
        const std::string replyType = reply->get_header_value("Content-Type");
        const std::string body = throughProxy(reply->body, m_serverPort, m_port);
        res.status = reply->status;
        switch (fault) {
        case Fault::Drop:
            cutReply(res, body, 0, replyType);
            return;
        case Fault::Cut:
            cutReply(res, body, body.size() / 2, replyType);
            return;
        case Fault::Garble:
            res.set_content(body.substr(0, body.size() / 3) + "<html>not what was asked", replyType);
            return;
        default:
            res.set_content(body, replyType);
            return;
        }
    };
    m_running->http.Post(".*", forward);
    m_running->http.Get(".*", forward);
    m_port = m_running->http.bind_to_any_port(kHost);
    // The port is bound before the thread starts, so port() and url() are valid once the
    // constructor returns. If binding fails no thread is made, which the destructor recognises by
    // joinable().
    if (m_port > 0)
        m_running->thread = std::thread([http = &m_running->http] { http->listen_after_bind(); });
}

FaultProxy::~FaultProxy()
{
    if (!m_running->thread.joinable())
        return;
    // A stop before the loop runs would leave the loop to run for ever.
    while (!m_running->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_running->http.stop();
    // The handler uses this object's members, so the thread has to end before they are destroyed.
    m_running->thread.join();
}

void FaultProxy::breakCommand(const std::string& command, Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_command = command;
    m_fault = fault;
}

void FaultProxy::spoilAtRandom(std::uint32_t seed, double share)
{
    std::lock_guard lock(m_mutex);
    m_random.seed(seed);
    m_share = share;
}

Fault FaultProxy::choose(const std::string& command)
{
    std::lock_guard lock(m_mutex);
    ++m_requests[command];
    Fault fault = Fault::None;
    // A command set by breakCommand() goes before the random share and makes no draw, so setting
    // it to Fault::None shields it from random faults. The test for an empty m_command keeps a
    // mended proxy from matching a path that ends in a slash. A share of 1 spoils every other
    // request, since the draw stays below 1.
    if (!m_command.empty() && command == m_command)
        fault = m_fault;
    else if (m_share > 0 && std::uniform_real_distribution<double>(0, 1)(m_random) < m_share)
        fault = kRandomFaults[std::uniform_int_distribution<std::size_t>(0, kRandomFaults.size() - 1)(m_random)];
    ++m_faults[fault];
    return fault;
}

int FaultProxy::requestsOf(const std::string& command) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_requests.find(command);
    return found == m_requests.end() ? 0 : found->second;
}

int FaultProxy::requestsWith(Fault fault) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_faults.find(fault);
    return found == m_faults.end() ? 0 : found->second;
}

int FaultProxy::requests() const
{
    std::lock_guard lock(m_mutex);
    int total = 0;
    // choose() adds one to m_faults for each request, Fault::None included, so this sum covers the
    // unspoilt ones as well.
    for (const auto& [fault, count] : m_faults)
        total += count;
    return total;
}

} // namespace testsupport
