#pragma once

#include <optional>
#include <string>

namespace desktop {

/// What the command line asked for.
struct Options
{
    std::string dataDir;   // empty: the XDG data folder
    std::string language;  // empty: the system's
    std::string serverUrl; // empty: the stand-in server inside the program
    bool verbose = false;
};

/// Parses the command line. Nothing, with `exitCode` set, when the program should end at once: 0 after --help or
/// --version, non-zero (and one line on stderr) for a bad option.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

} // namespace desktop
