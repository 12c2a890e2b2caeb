#include "host/Host.h"

#include <atomic>

namespace {

std::atomic<Host*> g_host{nullptr};

Host& defaultHost()
{
    // Never destroyed: the write queue runs its last jobs, byte stores among them, while the statics are torn down
    // at exit, and a static made after the queue would be gone by then.
    static Host* const none = new Host;
    return *none;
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
