#include "Classes/data/MigrationData.h"
#include "Classes/data/SecurePref.h"
#include "DataFolder.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

/// Runs the restart program in a child process and returns what it printed; an empty text when it failed.
/// `unprivileged` runs it as "nobody" when this process is root, who would read a file of mode 0 anyway.
std::string runProgram(std::vector<std::string> args, bool unprivileged = false)
{
    args.insert(args.begin(), DATA_RESTART_PROGRAM);
    const Unprivileged user(unprivileged);
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        if (!user.enter())
            ::_exit(126);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string printed;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        printed.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? printed : std::string();
}

// What the restart program reports of the player that "play" makes.
const char* const kPlayed = "music 0.40\n"
                            "fullscreen 0\n"
                            "nickname Rune$Master^`\n"
                            "gems 123\n"
                            "gold 456\n"
                            "hearts 4\n"
                            "stars 2\n"
                            "reached 2\n"
                            "stage 1\n"
                            "item 3\n"
                            "score 4200\n"
                            "combo 6\n"
                            "level 2\n"
                            "achievement 100%\n"
                            "game 77\n";

// The first process ends with all its writes still queued behind a disk that lets nothing through until exit.
TEST(DataRestart, ASecondProcessReadsBackWhatTheFirstStored)
{
    DataFolder folder;
    ASSERT_EQ(runProgram({"play", folder.path()}), "played\n");
    EXPECT_EQ(runProgram({"report", folder.path()}), kPlayed);
}

/// Every name in the folder with its bytes, or "folder" for a folder.
std::map<std::string, std::string> contentsOf(const DataFolder& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        contents[name] = entry.is_directory() ? "folder" : folder.read(name).value_or("unreadable");
    }
    return contents;
}

// A player's folder, damaged one way at a time after a start that left both preference files whole: a file
// refused for its count or its check bytes gives way to the copy, with every value there and the copy kept until
// a whole main file of ours can take its place; a file that is there and cannot be read stops the start with one
// line that names it, and nothing in the folder changes.
TEST(DataRestart, ADamagedPreferenceFileGivesWayToTheCopyOrStopsTheStart)
{
    const std::string main = SecurePref::kFileName;
    const std::string copy = SecurePref::kCopyName;
    auto withCount = [](int32_t count) {
        return [count](DataFolder& folder, const std::string& good) {
            std::string bytes = good;
            std::memcpy(bytes.data(), &count, 4);
            folder.write(SecurePref::kFileName, bytes);
        };
    };
    auto folderFor = [](const std::string& name) {
        return [name](DataFolder& folder, const std::string&) {
            std::filesystem::remove(folder.file(name));
            std::filesystem::create_directory(folder.file(name));
        };
    };
    struct Damage
    {
        const char* name;
        std::function<void(DataFolder&, const std::string&)> apply;
        std::string unreadable; // the file named in the refusal; empty when the copy is to be read
        int error = 0;
        bool unprivileged = false;
    };
    const std::vector<Damage> damages = {
        {"count lowered to 17", withCount(17), ""},
        {"count 0", withCount(0), ""},
        {"count -1", withCount(-1), ""},
        {"count raised by one", withCount(46), ""},
        {"main refused for a check byte",
         [](DataFolder& folder, const std::string& good) {
             folder.write(SecurePref::kFileName, good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 1));
         },
         ""},
        {"a folder in place of the main file", folderFor(main), main, EISDIR},
        {"a folder in place of the copy", folderFor(copy), copy, EISDIR},
        {"both files unreadable",
         [&](DataFolder& folder, const std::string&) {
             // The folder itself stays open to the user who runs the program.
             ::chmod(folder.path().c_str(), 0755);
             ::chmod(folder.file(main).c_str(), 0);
             ::chmod(folder.file(copy).c_str(), 0);
         },
         main, EACCES, true},
    };
    for (const Damage& damage : damages) {
        DataFolder folder;
        ASSERT_EQ(runProgram({"play", folder.path()}), "played\n");
        ASSERT_EQ(runProgram({"report", folder.path()}), kPlayed) << "a start that leaves both files whole";
        const std::string good = *folder.read(main);
        ASSERT_EQ(good.substr(0, 4), std::string("\x2d\0\0\0", 4)) << "45 entries";
        ASSERT_TRUE(folder.read(copy) == good);
        damage.apply(folder, good);
        const auto before = contentsOf(folder);
        const std::string first = runProgram({"report", folder.path()}, damage.unprivileged);
        if (!damage.unreadable.empty()) {
            EXPECT_EQ(first, "refused: the preference file " + folder.file(damage.unreadable) +
                                 " cannot be read: " + std::strerror(damage.error) + "\n")
                << damage.name;
            EXPECT_TRUE(contentsOf(folder) == before) << damage.name << ": a file was written";
            continue;
        }
        EXPECT_EQ(first, kPlayed) << damage.name;
        EXPECT_TRUE(folder.read(copy) == good) << damage.name << ": the good copy was replaced";
        EXPECT_EQ(runProgram({"report", folder.path()}), kPlayed) << damage.name << ", the start after";
        EXPECT_TRUE(SecurePref::parseFile(folder.read(copy).value_or(""))) << damage.name;
    }
}

TEST(DataRestart, OldVersionDataIsMigratedOnce)
{
    DataFolder folder;
    std::string normal(MigrationData::kNormalSize, '\0');
    normal[8] = 12;
    folder.write(MigrationData::kFileName, normal + std::string(MigrationData::kEasySize, '\0'));
    EXPECT_EQ(runProgram({"migrate", folder.path()}), "passes 1\nreached 10\n");
    EXPECT_FALSE(folder.exists(MigrationData::kFileName));
    // Old data put back (a delete that did not stick) is not converted over the progress made since.
    folder.write(MigrationData::kFileName, normal + std::string(MigrationData::kEasySize, '\0'));
    EXPECT_EQ(runProgram({"migrate", folder.path()}), "passes 0\nreached 10\n");
}

int callsOf(const std::string& printed)
{
    return printed.rfind("calls ", 0) == 0 ? std::stoi(printed.substr(6)) : -1;
}

// Fails each file operation of a game save in turn, once, for good and as a full disk: the next start finds the
// game that was saved before or the one being saved, never nothing and never an older one, also after a later
// flush of the store that the failed save does not stop.
TEST(DataRestart, EveryFailedFileOperationOfASaveLeavesTheOldGameOrTheNew)
{
    struct Start
    {
        const char* name;
        std::vector<const char*> saves; // what was saved before, in order
        const char* old;                // what the next start found before the failing save
    };
    const std::vector<Start> starts = {
        {"a game in progress", {"11"}, "game 11\n"},
        {"a finished game, its file left behind", {"11", "none"}, "game none\n"},
        {"a first start", {}, "game none\n"},
    };
    for (const Start& start : starts) {
        for (const char* mode : {"once", "for-good", "disk-full"}) {
            for (int failAt = 1;; ++failAt) {
                DataFolder folder;
                for (const char* save : start.saves)
                    ASSERT_NE(runProgram({"save", folder.path(), "100000", "once", save}), "");
                ASSERT_EQ(runProgram({"load", folder.path()}), start.old);
                const std::string saved = runProgram({"save", folder.path(), std::to_string(failAt), mode, "22"});
                ASSERT_NE(saved, "") << start.name << ": the save itself must not crash";
                const std::string found = runProgram({"load", folder.path()});
                EXPECT_TRUE(found == start.old || found == "game 22\n")
                    << start.name << ", call " << failAt << " failing " << mode << ": found " << found;
                if (failAt > callsOf(saved)) // no call failed this time
                    break;
            }
        }
    }
}

} // namespace
