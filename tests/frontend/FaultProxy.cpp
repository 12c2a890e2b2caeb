/*
 * Answers POSTs to /api/ on loopback, either with the fault set for that command or by passing
 * them to the server behind and copying back its status, body and content type. The listener runs
 * on its own thread from construction to destruction, so the fault settings and the request counts
 * are shared with the test under one mutex.
 */
#include "tests/frontend/FaultProxy.h"

#include <httplib.h>

namespace frontendtest {

namespace {

constexpr const char* kJson = "application/json";

/// The server's error reply shape, with one of its codes.
std::string serverError(int code, const char* message)
{
    // The message goes in unescaped, so it must hold no quotes or backslashes.
    return std::string(R"({"errorCode":)") + std::to_string(code) + R"(,"errorMsg":")" + message + R"(","body":{}})";
}

void applyFault(Fault fault, httplib::Response& res)
{
    switch (fault) {
    case Fault::None:
        break;
    case Fault::Status500:
        res.status = 500;
        break;
    case Fault::EmptyReply:
        res.set_content("", kJson);
        break;
    case Fault::NotJson:
        res.set_content("<html><body>Bad gateway</body></html>", "text/html");
        break;
    case Fault::Busy:
        res.set_content(serverError(98, "The server is busy. Please try again."), kJson);
        break;
    case Fault::Refused:
        res.set_content(serverError(109, "A value is out of range."), kJson);
        break;
    }
}

} // namespace

FaultProxy::FaultProxy(int serverPort) : m_serverPort(serverPort), m_http(std::make_unique<httplib::Server>())
{
    m_http->Post(R"(/api/([^/]*))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string command = req.matches[1];
        Fault fault = Fault::None;
        {
            // Held only for the count and the lookup. Forwarding under the lock would make other
            // requests and the test wait for the server.
            std::lock_guard lock(m_mutex);
            ++m_requests[command];
            if (command == m_command)
                fault = m_fault;
        }
        if (fault != Fault::None) {
            applyFault(fault, res);
            return;
        }
        httplib::Client server("127.0.0.1", m_serverPort);
        const auto type = req.get_header_value("Content-Type");
        if (auto reply = server.Post(req.path, req.body, type.empty() ? "application/x-www-form-urlencoded" : type)) {
            res.status = reply->status;
            res.set_content(reply->body, reply->get_header_value("Content-Type"));
        } else {
            // No reply came at all, for instance because the server has stopped.
            res.status = 502;
        }
    });
    // Bound before the thread starts, so port() is valid as soon as the constructor returns.
    m_port = m_http->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
}

FaultProxy::~FaultProxy()
{
    // Makes the listening call return; without it the join would wait forever.
    m_http->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void FaultProxy::breakCommand(const std::string& command, Fault fault)
{
    std::lock_guard lock(m_mutex);
    // Replaces the former setting, so one command at a time is broken.
    m_command = command;
    m_fault = fault;
}

int FaultProxy::requestsOf(const std::string& command) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_requests.find(command);
    return found == m_requests.end() ? 0 : found->second;
}

} // namespace frontendtest
