// The main of every test program: no display and no sound card are needed, so SDL is pointed at its offscreen
// video and dummy audio drivers before anything starts. A test may still choose others in its environment.
//
// A store made before a test gave the data folder writes the player's files into the folder the program was
// started in, where every test running beside it reads and replaces them too: the program fails when one of them
// was written there while it ran.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kPlayerFiles[] = {"PrefData.dat",  "PrefData.dat_",   "SaveGame.bin",  "SaveGame.bin_",
                                        "SaveGData.bin", "UserDefault.xml", "tessarion.lock"};

bool playerFilesWrittenHere(std::filesystem::file_time_type since)
{
    bool written = false;
    for (const char* name : kPlayerFiles) {
        std::error_code error;
        const auto time = std::filesystem::last_write_time(name, error);
        if (!error && time >= since) {
            std::fprintf(stderr, "%s was written in the working folder, outside any test's data folder\n", name);
            written = true;
        }
    }
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The file clock may lag the precise one by a tick.
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return playerFilesWrittenHere(start) ? 1 : result;
}
