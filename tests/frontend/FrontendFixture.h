#pragma once

#include "Classes/ui/LayerPopup.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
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
    ~FrontendTest() override;
    void SetUp() override;
    void TearDown() override;

    /// Starts the server (with the banners of `events`, one file name a line, when given) and the desktop services.
    void startServer(const std::vector<std::string>& bannerNames = {});
    /// The last popup in the running scene that is still shown, or null.
    LayerPopup* topPopup() const;
    /// Taps the button of that popup that reports `result`; false when there is none.
    bool answer(int result);
    /// True when a shown label carries this text.
    bool shows(const std::string& text) const;
    /// Steps until `done` holds or `seconds` of game time have passed, with the loopback server's real replies.
    template <class F> bool stepUntil(F done, float seconds = 20)
    {
        for (float t = 0; t < seconds; t += testsupport::Driver::kFrame * 6) {
            if (done())
                return true;
            d.step(testsupport::Driver::kFrame * 6);
        }
        return done();
    }
    /// A screenshot into the test's temp folder; the path, for a look at it.
    std::string shot(const std::string& name) const;

    testsupport::Driver d;
    std::filesystem::path folder;
    std::unique_ptr<tessarion::server::StandInServer> server;
    std::unique_ptr<DesktopServices> services;
};

/// Loads the game's picture sheets, as the title does at start-up.
void loadSheets();

} // namespace frontendtest
