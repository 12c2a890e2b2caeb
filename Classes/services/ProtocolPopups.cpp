#include "Classes/services/ProtocolPopups.h"

#include "engine/base/Log.h"

#include <atomic>

namespace {

// Until the interface kit's overlay and modal popup are wired in here, the game's own popups write the notice
// to the log and close at once, without running the close action (no retry, no update prompt).
class LoggedPopups : public ProtocolPopups
{
public:
    void showLoading(engine::Node&) override {}
    void hideLoading(engine::Node&) override {}
    void showNotice(engine::Node&, const std::string& message, const std::string&, std::function<void()>) override
    {
        engine::logError("%s", message.c_str());
    }
};

std::atomic<ProtocolPopups*> g_popups{nullptr};

} // namespace

ProtocolPopups& ProtocolPopups::current()
{
    static LoggedPopups own;
    ProtocolPopups* set = g_popups.load();
    return set ? *set : own;
}

void ProtocolPopups::set(ProtocolPopups* popups)
{
    g_popups.store(popups);
}
