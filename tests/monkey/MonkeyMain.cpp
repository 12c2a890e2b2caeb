// The long monkey run: one seed a process, as many frames as asked; exits 1 when it found anything.

#include "tests/monkey/Monkey.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

namespace {

int run(int argc, char** argv)
{
    monkey::MonkeyOptions options;
    CLI::App app{"Plays the whole game on a seed with random input and server faults, and reports what broke."};
    app.add_option("--seed", options.seed, "Seed of the input and of the server faults");
    app.add_option("--frames", options.frames, "Frames of 1/60 s to play");
    app.add_option("--faults", options.faultShare, "Share of the server's answers to spoil (0 to 1)");
    app.add_option("--draw-every", options.drawEvery, "Draw one action in this many with GL");
    app.add_option("--purpose", options.purpose,
                   "Share of the actions in purposeful streaks, which walk into games and play them out (0 to 1)");
    CLI11_PARSE(app, argc, argv);
    const monkey::MonkeyReport report = monkey::runMonkey(options);
    std::fputs(report.summary().c_str(), stdout);
    // The sanitizers' checks at exit may end the process without the buffers being written.
    std::fflush(stdout);
    return report.findings.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessarion-monkey: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tessarion-monkey: stopped by an unknown error\n");
    }
    return 2;
}
