#include "host/Host.h"

#include <atomic>

namespace {

std::atomic<Host*> g_host{nullptr};

Host& defaultHost()
{
    static Host none;
    return none;
}

} // namespace

Host* setHost(Host* host)
{
    return g_host.exchange(host);
}

Host& currentHost()
{
    Host* host = g_host.load();
    return host ? *host : defaultHost();
}
