#include "Classes/data/MigrationData.h"
#include "DataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

/// Runs the restart program in a child process and returns what it printed; an empty text when it failed.
std::string runProgram(std::vector<std::string> args)
{
    args.insert(args.begin(), DATA_RESTART_PROGRAM);
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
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

// The first process ends with all its writes still queued behind a disk that lets nothing through until exit.
TEST(DataRestart, ASecondProcessReadsBackWhatTheFirstStored)
{
    DataFolder folder;
    ASSERT_EQ(runProgram({"play", folder.path()}), "played\n");
    EXPECT_EQ(runProgram({"report", folder.path()}), "music 0.40\n"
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
                                                     "game 77\n");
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
