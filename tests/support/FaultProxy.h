#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

namespace testsupport {

/// What the proxy does to a request.
enum class Fault
{
    None,
    Status500,  ///< an HTTP error status with no body, the server never asked
    EmptyReply, ///< status 200 and nothing in the body
    NotJson,    ///< status 200 and a page that is no JSON
    Busy,       ///< the server's own "busy" error, which the game offers to retry
    Refused,    ///< an error code of the server that is no reason to retry
    Drop,       ///< the server's reply, the connection closed before any of its body
    Cut,        ///< the server's reply, the connection closed halfway through its body
    Garble,     ///< the first third of the server's reply followed by a page that is no JSON
    Slow,       ///< the server's reply, late
};

/// An HTTP proxy on loopback in front of the stand-in server. It passes every request on (the server's own address
/// in a reply, as in banner links, pointing back through the proxy), except those it is set to spoil: all requests
/// of one command (the last part of the path), or a share of all requests drawn from a seeded generator. It counts
/// the requests of each command and of each fault.
class FaultProxy
{
public:
    /// Listens on a free port at once; `listening()` tells whether one could be had.
    explicit FaultProxy(int serverPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    bool listening() const { return m_port > 0; }
    int port() const { return m_port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    /// Every request of `command` gets `fault` from now on, until told otherwise.
    void breakCommand(const std::string& command, Fault fault);
    void mend() { breakCommand("", Fault::None); }
    /// From now on `share` of the requests (0 to 1) are dropped, cut, garbled, answered late or with an error
    /// status, which and when drawn from a generator seeded with `seed`.
    void spoilAtRandom(std::uint32_t seed, double share);

    int requestsOf(const std::string& command) const;
    /// The requests that got `fault` (`Fault::None`: passed on unspoilt).
    int requestsWith(Fault fault) const;
    int requests() const;

private:
    struct Running;
    Fault choose(const std::string& command);

    int m_serverPort;
    int m_port = 0;
    mutable std::mutex m_mutex; // the choice and the counts are made on the server's worker threads
    std::string m_command;
    Fault m_fault = Fault::None;
    double m_share = 0;
    std::mt19937 m_random;
    std::map<std::string, int> m_requests;
    std::map<Fault, int> m_faults;
    std::unique_ptr<Running> m_running;
};

} // namespace testsupport
