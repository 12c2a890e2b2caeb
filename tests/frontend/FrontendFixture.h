#pragma once

#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerPopup.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class DesktopServices;

namespace tessarion::server {
class StandInServer;
}

namespace frontendtest {

/// Keeps what the screens announce on the event bus, as text: "select_mode:easy", "shop", "help".
class BusLog : public engine::Ref
{
public:
    BusLog();
    ~BusLog() override;
    void onSelectMode(engine::Ref* object);
    void onShop(engine::Ref*);
    void onHelp(engine::Ref*);
    std::vector<std::string> posted;
};

/// A driver with the picture sheets loaded, and the game's services against the real stand-in server on loopback,
/// its database in the test's own folder.
class FrontendTest : public ::testing::Test
{
protected:
    FrontendTest();
    /// With a driver of its own options (a room for larger windows).
    explicit FrontendTest(testsupport::Driver::Options options);
    ~FrontendTest() override;
    void SetUp() override;
    void TearDown() override;

    /// Starts the server (with the banners of `events`, one file name a line, when given) and the desktop services.
    void startServer(const std::vector<std::string>& bannerNames = {});
    /// The same with one pinned wall clock for the game and the server, moved by `advanceClock`.
    void startServerAt(std::int64_t seconds, const std::vector<std::string>& bannerNames = {});
    void advanceClock(std::int64_t seconds);
    /// Starts the game's services against this server address (`startServer` does, unless `viaProxy` is set).
    void connectServices(const std::string& serverUrl);
    /// The last popup in the running scene that is still shown, or null.
    LayerPopup* topPopup() const;
    /// Taps the button of that popup that reports `result`; false when there is none.
    bool answer(int result);
    /// True when a shown label carries this text.
    bool shows(const std::string& text) const;
    /// Steps frames until `done` holds; the loopback server answers in its own time, so the bound is real seconds.
    /// While a request is out the frames are paced, as the request's timeout counts game time: unpaced, a loaded
    /// machine would step through that half minute before its server had answered.
    template <class F> bool stepUntil(F done, double realSeconds = 20)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (QXHttpRequest::inFlightCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(12));
            d.frames(6);
        }
        return true;
    }
    /// Registers a member with this nickname through the real server, on a bare scene.
    void registerPlayer(const std::string& nickname);
    /// A screenshot into the test's temp folder; the path, for a look at it.
    std::string shot(const std::string& name) const;

    testsupport::Driver d;
    std::filesystem::path folder;
    std::unique_ptr<tessarion::server::StandInServer> server;
    std::unique_ptr<DesktopServices> services;
    /// The pinned clock the server reads, when `startServerAt` pinned one.
    std::shared_ptr<std::int64_t> clock;
    /// Set before `startServer` when the services are to reach the server some other way.
    bool viaProxy = false;
};

/// Loads the game's picture sheets, as the title does at start-up.
void loadSheets();

} // namespace frontendtest
