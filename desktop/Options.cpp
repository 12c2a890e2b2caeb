/*
 * Reads the command line with CLI11 straight into an `Options`, whose fields keep their defaults
 * when an option is not given. Help, version and bad options all arrive as exceptions, and each
 * becomes an exit code and an empty result.
 */
#include "desktop/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace desktop {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode)
{
    Options options;
    CLI::App app("Tessarion, a rune puzzle game", "tessarion");
    app.set_version_flag("--version", std::string("tessarion ") + TESSARION_VERSION);
    app.add_option("--data-dir", options.dataDir, "Folder for settings and saved games")->type_name("DIR");
    app.add_option("--lang", options.language, "Language of the game")->check(CLI::IsMember({"en", "ja", "ko", "zh"}));
    app.add_option("--server", options.serverUrl, "Game server address (http or https); none: a built-in one")
        ->type_name("URL");
    app.add_flag("--verbose", options.verbose, "Print the developer log");
    try {
        // Help and version requests derive from `ParseError` too, so their handlers come first;
        // the general one would report them as errors with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tessarion: %s (see --help)\n", e.what());
        exitCode = 2;
        return std::nullopt;
    }
    return options;
}

} // namespace desktop
