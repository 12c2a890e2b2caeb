#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>

namespace monkey {

/// An HTTP proxy on loopback between the game and the stand-in server that spoils some of the answers: it drops
/// the connection before or halfway through the reply, answers with a server error or with a body that is not
/// JSON, or answers late. Which request suffers is drawn from its own seeded generator.
class FaultyProxy
{
public:
    struct Counts
    {
        std::atomic<int> passed{0};
        std::atomic<int> dropped{0};
        std::atomic<int> cut{0};
        std::atomic<int> errors{0};
        std::atomic<int> garbled{0};
        std::atomic<int> slow{0};
    };

    /// `faultShare` of the requests (0 to 1) suffer a fault.
    FaultyProxy(int serverPort, std::uint32_t seed, double faultShare);
    ~FaultyProxy();
    FaultyProxy(const FaultyProxy&) = delete;
    FaultyProxy& operator=(const FaultyProxy&) = delete;

    /// Starts listening; false when no port could be had.
    bool start();
    int port() const { return m_port; }
    const Counts& counts() const { return m_counts; }

private:
    enum class Fault
    {
        None,
        Drop,
        Cut,
        ServerError,
        Garble,
        Slow
    };
    Fault draw();
    int slowMilliseconds();

    struct Running;
    int m_serverPort;
    double m_faultShare;
    std::mutex m_mutex; // the generator is drawn from the server's worker threads
    std::mt19937 m_random;
    Counts m_counts;
    int m_port = 0;
    std::unique_ptr<Running> m_running;
};

} // namespace monkey
