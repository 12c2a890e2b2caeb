#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace frontendtest {

/// What the proxy does to the requests of the command it is set to break.
enum class Fault
{
    None,
    Status500,  ///< an HTTP error status with no body
    EmptyReply, ///< status 200 and nothing in the body
    NotJson,    ///< status 200 and a page that is no JSON
    Busy,       ///< the server's own "busy" error, which the game offers to retry
    Refused,    ///< an error code of the server that is no reason to retry
};

/// An HTTP proxy on loopback in front of the real stand-in server: it passes every command on, except the one it
/// is told to break, whose requests get the fault instead, until it is told otherwise. It counts the requests of
/// each command, broken or not.
class FaultProxy
{
public:
    explicit FaultProxy(int serverPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int port() const { return m_port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void breakCommand(const std::string& command, Fault fault);
    void mend() { breakCommand("", Fault::None); }
    int requestsOf(const std::string& command) const;

private:
    int m_serverPort;
    int m_port = 0;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::string m_command;
    Fault m_fault = Fault::None;
    std::map<std::string, int> m_requests;
};

} // namespace frontendtest
