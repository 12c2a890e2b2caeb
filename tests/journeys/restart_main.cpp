// The second process of the kill journeys: the game started from a data folder as a killed game left it.
//
//     journey_restart <data folder> <server database> <stage tables folder>
//
// The server goes on from the database as it stood at the kill. It starts the whole application from the title, accepts
// the resume question when it comes, waits until the game waits for the player, and prints what the player has and
// where the game stands, then whether play went on from there, one "journey <name> <value>" line each. Exit 0 when it
// got that far.

#include "Classes/frontend/GameApplication.h"
#include "desktop/host/DesktopServices.h"
#include "server/StandInServer.h"
#include "tests/journeys/JourneyPlayer.h"

#include <cstdio>
#include <string>

namespace {

void print(const std::string& name, const std::string& value)
{
    std::printf("journey %s %s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> <server database> <stage tables folder>\n", argv[0]);
        return 2;
    }
    tessarion::server::StandInServer server({0, argv[2], argv[3], "", [] { return journey::kNoon; }});
    if (!server.start()) {
        std::fprintf(stderr, "no server: %s\n", server.error().c_str());
        return 2;
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    testsupport::Driver::Options options;
    options.draw = false;
    options.dataFrom = argv[1];
    testsupport::Driver d(options);
    d.setWallClock(journey::kNoon);
    std::string error;
    auto services = DesktopServices::start({d.dataFolder() + "/", url, "V 1.0.3", nullptr}, error);
    if (!services) {
        std::fprintf(stderr, "no services: %s\n", error.c_str());
        return 2;
    }
    GameApplication app;
    if (!app.applicationDidFinishLaunching())
        return 3;
    journey::Player player(d);
    bool offered = false;
    const bool started = player.passTitle(true, &offered);
    print("resume_offered", offered ? "1" : "0");
    if (!started || !player.settle())
        return print("place", "stuck:" + player.place()), 4;
    for (const auto& [name, value] : player.observe())
        print(name, value);
    print("play_goes_on", player.goOn() ? "1" : "0");
    services.reset();
    server.stop();
    return 0;
}
