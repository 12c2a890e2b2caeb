// tessarion-server: the stand-in game server alone, on loopback, until SIGINT or SIGTERM.

#include "server/StandInServer.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <exception>

namespace {

int run(int argc, char** argv)
{
    tessarion::server::StandInServerOptions options;
    // Set before parsing, so it stands unless --stages replaces it.
    options.stagesFolder = tessarion::server::StandInServer::defaultStagesFolder();

    CLI::App app{"Stand-in Tessarion game server, listening on 127.0.0.1"};
    app.add_option("--port", options.port, "Port to listen on; 0 picks a free one")->required();
    app.add_option("--db", options.databasePath, "Database file; created when absent")->required();
    app.add_option("--stages", options.stagesFolder, "Folder of the stage and reward tables");
    app.add_option("--events", options.eventsFolder, "Folder of events.tsv and its banner pictures");
    // The macro returns from run on a parse error or --help, so no server is created then.
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that every thread leaves these signals to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    tessarion::server::StandInServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "tessarion-server: %s\n", server.error().c_str());
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", server.port());
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line,
    // to learn the port picked for 0, could wait until exit.
    std::fflush(stdout);

    int signal = 0;
    // A signal that came during start is still pending, as it was blocked, and ends this wait at
    // once.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}

} // namespace

// Exceptions that leave run end here as a message and exit code 1, instead of terminating the
// program.
int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessarion-server: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tessarion-server: stopped by an unknown error\n");
    }
    return 1;
}
