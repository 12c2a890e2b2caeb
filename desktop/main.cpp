/*
 * Parses the options, leaving with the parser's exit code when it yields none, then runs the game
 * with the bench player set as script.
 */
#include "Classes/frontend/GameApplication.h"
#include "desktop/BenchPlayer.h"
#include "desktop/DesktopApp.h"
#include "desktop/Options.h"

int main(int argc, char** argv)
{
    int exitCode = 0;
    auto options = desktop::parseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;
    GameApplication application;
    desktop::DesktopApp program(*options);
    auto bench = desktop::BenchPlayer::fromEnvironment();
    program.setScript(bench.get());
    return program.run(application);
}
