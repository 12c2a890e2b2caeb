#include "server/GuardedHttpServer.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tessarion::server {
namespace {

using Clock = std::chrono::steady_clock;

thread_local bool t_closeAfterReply = false;
thread_local bool t_cutAtLimit = false;

/// Waits until the socket can be read (or written); a closed or failed socket counts as ready, so that the
/// next call reports it. False when the time runs out first.
bool waitFor(int sock, short events, std::chrono::milliseconds timeout)
{
    const auto until = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left < 0)
            return false;
        pollfd p{sock, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true;
    }
}

/// Counts the bytes of one request as they are handed on, its head up to the blank line that ends it and then its
/// body, whatever its framing, and the lines of its head.
class RequestMeter
{
public:
    explicit RequestMeter(RequestLimits limits) : m_limits(limits) {}

    /// How many of the `n` bytes at `p` stay within the limits.
    std::size_t allowed(const char* p, std::size_t n)
    {
        std::size_t i = 0;
        for (; i < n && m_inHead; ++i) {
            if (m_head == m_limits.head)
                return i;
            if (p[i] == '\n') {
                if (m_lineLength > 0 && m_lines == m_limits.headLines)
                    return i;
                m_inHead = m_lineLength > 0;
                m_lines += m_inHead ? 1 : 0;
                m_lineLength = 0;
            } else if (p[i] != '\r') {
                ++m_lineLength;
            }
            ++m_head;
        }
        const std::size_t body = std::min(n - i, m_limits.body - m_body);
        m_body += body;
        return i + body;
    }

private:
    const RequestLimits m_limits;
    bool m_inHead = true;
    std::size_t m_lineLength = 0;
    std::size_t m_lines = 0;
    std::size_t m_head = 0;
    std::size_t m_body = 0;
};

/// One connection's socket for one request: reads fail once the request's deadline has passed, however the
/// bytes trickle in, or once the request has grown past its limits, and each write may wait for the client up to
/// the write timeout.
class DeadlineStream final : public httplib::Stream
{
public:
    DeadlineStream(int sock, Clock::time_point deadline, std::chrono::milliseconds writeTimeout, RequestLimits limits)
        : m_sock(sock), m_deadline(deadline), m_writeTimeout(writeTimeout), m_meter(limits)
    {
    }

    bool is_readable() const override { return m_begin < m_end || waitFor(m_sock, POLLIN, untilDeadline()); }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, m_writeTimeout); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (m_begin == m_end) {
            if (!waitFor(m_sock, POLLIN, untilDeadline()))
                return -1;
            // Large reads go straight to the caller; the small ones of the header lines come from the buffer.
            if (size >= sizeof m_buffer) {
                const ssize_t n = receive(ptr, size);
                return n <= 0 ? n : handOn(ptr, static_cast<std::size_t>(n));
            }
            const ssize_t n = receive(m_buffer, sizeof m_buffer);
            if (n <= 0)
                return n;
            m_begin = 0;
            m_end = static_cast<std::size_t>(n);
        }
        const ssize_t n = handOn(m_buffer + m_begin, std::min(size, m_end - m_begin));
        if (n > 0) {
            std::memcpy(ptr, m_buffer + m_begin, static_cast<std::size_t>(n));
            m_begin += static_cast<std::size_t>(n);
        }
        return n;
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!waitFor(m_sock, POLLOUT, m_writeTimeout))
            return -1;
        ssize_t n = 0;
        do
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return m_sock; }

private:
    /// How many of the `n` bytes read may be handed on; -1, with the request marked as cut, when none may.
    ssize_t handOn(const char* p, std::size_t n)
    {
        const std::size_t allowed = m_meter.allowed(p, n);
        if (allowed == 0)
            t_cutAtLimit = true;
        return allowed == 0 ? -1 : static_cast<ssize_t>(allowed);
    }

    std::chrono::milliseconds untilDeadline() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
    }

    ssize_t receive(char* ptr, size_t size)
    {
        ssize_t n = 0;
        do
            n = ::recv(m_sock, ptr, size, 0);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void address(int (*of)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const
    {
        sockaddr_storage addr{};
        socklen_t length = sizeof addr;
        char host[NI_MAXHOST] = {};
        char service[NI_MAXSERV] = {};
        if (of(m_sock, reinterpret_cast<sockaddr*>(&addr), &length) == 0 &&
            ::getnameinfo(reinterpret_cast<sockaddr*>(&addr), length, host, sizeof host, service, sizeof service,
                          NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    int m_sock;
    Clock::time_point m_deadline;
    std::chrono::milliseconds m_writeTimeout;
    RequestMeter m_meter;
    char m_buffer[4096];
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

/// A thread for each connection, started as it comes and ended when it closes, up to a limit; connections past it
/// wait their turn for the first thread that finishes its own. No thread is kept idle once a crowd has gone.
class ConnectionThreads final : public httplib::TaskQueue
{
public:
    explicit ConnectionThreads(std::size_t maxThreads) : m_maxThreads(maxThreads) {}

    void enqueue(std::function<void()> job) override
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (m_running == m_maxThreads)
            return;
        try {
            std::thread([this] { work(); }).detach();
            ++m_running;
        } catch (const std::system_error&) {
            // Out of threads: the connection waits for one of those running, as it would past the limit.
        }
    }

    void shutdown() override
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [this] { return m_running == 0; });
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        while (!m_jobs.empty()) {
            auto job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        // The last thing this thread touches: once the count is 0 the queue may be destroyed.
        --m_running;
        m_finished.notify_all();
    }

    const std::size_t m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_running = 0;
};

} // namespace

GuardedHttpServer::GuardedHttpServer(std::chrono::milliseconds requestDeadline, RequestLimits requestLimits,
                                     std::size_t maxConnections)
    : m_requestDeadline(requestDeadline), m_requestLimits(requestLimits)
{
    new_task_queue = [maxConnections] { return new ConnectionThreads(maxConnections); };
}

void GuardedHttpServer::widenBacklog()
{
    ::listen(svr_sock_, SOMAXCONN);
}

void GuardedHttpServer::closeAfterReply(const httplib::Request& req, httplib::Response& res)
{
    if (req.get_header_value("Connection") != "close") // the library says so itself then
        res.set_header("Connection", "close");
    t_closeAfterReply = true;
}

bool GuardedHttpServer::cutAtLimit()
{
    return t_cutAtLimit;
}

void GuardedHttpServer::closeConnections()
{
    std::lock_guard lock(m_mutex);
    m_closing = true;
    for (const auto sock : m_open)
        ::shutdown(sock, SHUT_RDWR);
}

bool GuardedHttpServer::track(socket_t sock)
{
    std::lock_guard lock(m_mutex);
    if (m_closing)
        return false;
    m_open.insert(sock);
    return true;
}

void GuardedHttpServer::untrack(socket_t sock)
{
    std::lock_guard lock(m_mutex);
    m_open.erase(sock);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    const auto idle = std::chrono::duration_cast<milliseconds>(seconds(keep_alive_timeout_sec_));
    const auto writeTimeout = std::chrono::duration_cast<milliseconds>(seconds(write_timeout_sec_) +
                                                                       std::chrono::microseconds(write_timeout_usec_));
    bool ok = false;
    if (track(sock)) {
        for (std::size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            // The deadline runs from the request's first byte; a connection with none coming is let go when idle.
            if (!waitFor(sock, POLLIN, idle))
                break;
            DeadlineStream stream(sock, Clock::now() + m_requestDeadline, writeTimeout, m_requestLimits);
            bool closed = false;
            t_closeAfterReply = false;
            t_cutAtLimit = false;
            ok = process_request(stream, left == 1, closed, nullptr);
            // What follows a request cut at its limit is the rest of it, not another request.
            if (!ok || closed || t_closeAfterReply || t_cutAtLimit)
                break;
        }
        untrack(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace tessarion::server
