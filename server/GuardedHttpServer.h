#pragma once

#include <chrono>
#include <cstddef>
#include <httplib.h>
#include <mutex>
#include <set>

namespace tessarion::server {

/// The most one request may bring, as it comes off the socket: the bytes of its head (request line and headers) and
/// its lines, each of which the library keeps as an entry of its own, and the bytes of its body, framing included.
struct RequestLimits
{
    std::size_t head = 0;
    std::size_t headLines = 0;
    std::size_t body = 0;
};

/// An HTTP server that a slow or hostile client cannot stall or swell: each request must arrive whole, headers and
/// body, within its deadline and its limits or its connection is closed, and every connection has a thread of its
/// own (up to `maxConnections`), so that clients who take their time only hold their own.
class GuardedHttpServer : public httplib::Server
{
public:
    GuardedHttpServer(std::chrono::milliseconds requestDeadline, RequestLimits requestLimits,
                      std::size_t maxConnections);

    /// Once bound: lets as many connections wait to be taken up as the system allows, where the library keeps only
    /// a handful, so that a burst of them is not turned away and made to retry a second later.
    void widenBacklog();

    /// Closes every open connection at once; call after stop() so that no request waits out its deadline.
    void closeConnections();

    /// From a request handler: close the connection once the reply is sent, for a request whose body was
    /// refused before it was read to its end.
    static void closeAfterReply(const httplib::Request& req, httplib::Response& res);

    /// From a request handler: whether the reading of this request stopped because it passed its limits; the
    /// connection is closed after the reply.
    static bool cutAtLimit();

private:
    bool process_and_close_socket(socket_t sock) override;
    bool track(socket_t sock);
    void untrack(socket_t sock);

    std::chrono::milliseconds m_requestDeadline;
    RequestLimits m_requestLimits;
    std::mutex m_mutex;
    std::set<socket_t> m_open;
    bool m_closing = false;
};

} // namespace tessarion::server
