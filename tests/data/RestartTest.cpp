#include "Classes/data/MigrationData.h"
#include "Classes/data/SecurePref.h"
#include "DataFolder.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The player's only preference file, its count lowered and no copy beside it: its pairs are the player's, also at
// the start after one that stored nothing, and the file itself stays in the folder under a name of its own.
TEST(DataRestart, AnOnlyPreferenceFileRefusedForItsCountKeepsThePlayer)
{
    const std::string main = SecurePref::kFileName;
    DataFolder folder;
    ASSERT_EQ(runProgram({"play", folder.path()}), "played\n");
    std::string damaged = *folder.read(main);
    const int32_t count = 17;
    std::memcpy(damaged.data(), &count, 4);
    folder.write(main, damaged);
    std::filesystem::remove(folder.file(SecurePref::kCopyName));
    EXPECT_EQ(runProgram({"bounds", folder.path()}).rfind("reached 2 ", 0), 0u) << "a start that stores nothing";
    EXPECT_EQ(runProgram({"report", folder.path()}), kPlayed);
    EXPECT_EQ(runProgram({"report", folder.path()}), kPlayed) << "the start after";
    EXPECT_TRUE(folder.read(main + ".refused-1") == damaged);
    EXPECT_FALSE(folder.exists(main + ".refused-2"));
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

// Values read back from a damaged folder, through the files the game reads them from (the old version's save,
// the preference file and the plain store's fallback), are bounded where they are read: a star count is 0 to 3,
// a reached stage one the server takes, a migrated level one that the stage tables hold, and the ready choice one
// whose flat level number does not overflow. A second start finds what the first stored.
TEST(DataRestart, DamagedStoredValuesAreBoundedWhereTheyAreRead)
{
    auto oldSave = [](int16_t easyStage, int16_t normalStage, uint8_t hardStars) {
        std::string normal(MigrationData::kNormalSize, '\0');
        std::string easy(MigrationData::kEasySize, '\0');
        std::memcpy(normal.data() + 8, &normalStage, 2);
        std::memcpy(easy.data() + 2, &easyStage, 2);
        std::fill_n(normal.begin() + 74, 10, static_cast<char>(hardStars));
        std::fill_n(normal.begin() + 88, 4, static_cast<char>(hardStars));
        return normal + easy;
    };
    struct Case
    {
        const char* name;
        PrefEntryText::Entries pref;            // PrefData.dat, when not empty
        std::map<std::string, std::string> xml; // UserDefault.xml, when not empty
        std::string old;                        // SaveGData.bin, when not empty
        std::string printed;                    // what the start then uses
    };
    const std::string none = "stars 0000000000 0000000000 0000000000000 000\n";
    const std::string idle = "ready 0 0 0 0\nlast 0\n";
    const std::vector<Case> cases = {
        {"an old save of stage 32767 and damaged stars",
         {},
         {},
         oldSave(32767, 32767, 200),
         "reached 10 10 14 0\nnext 9 9 12 0\nstars 1111111111 1111111111 3333333333333 000\n" + idle},
        {"stars stored out of range",
         {{"Mission2Level1_Star", "100000000"}, {"Mission2Level2_Star", "-7"}, {"Mission3Level3_Star", "4"}},
         {},
         "",
         "reached 0 0 0 0\nnext 0 0 0 0\nstars 0000000000 0000000000 3000000000000 003\n" + idle},
        {"stars from the plain store",
         {{"ST_Nickname", "Rune"}},
         {{"Mission2Level3_Star", "100000000"}, {"Mission0Level10_Star", "2147483647"}},
         "",
         "reached 0 0 0 0\nnext 0 0 0 0\nstars 0000000003 0000000000 0030000000000 000\n" + idle},
        {"reached stages at the ends of int",
         {{"MyMissionLevel_0", "2147483647"}, {"MyMissionLevel_2", "99999999999"}, {"MyMissionLevel_3", "-2147483648"}},
         {{"MyMissionLevel_1", "2147483647"}},
         "",
         "reached 9999 9999 9999 0\nnext 9 9 12 0\n" + none + idle},
        {"a classic choice at the end of int",
         {{"V3_RGI_GameMode", "1"}, {"V3_RGI_Stage", "2147483647"}, {"V3_RGI_Level", "2147483647"}},
         {},
         "",
         "reached 0 0 0 0\nnext 0 0 0 0\n" + none + "ready 1 9998 6 49996\nlast 1\n"},
        {"a hard choice at the end of int",
         {{"V3_RGI_GameMode", "2"}, {"V3_RGI_Stage", "2147483647"}, {"V3_RGI_Level", "-2147483648"}},
         {},
         "",
         "reached 0 0 0 0\nnext 0 0 0 0\n" + none + "ready 2 9998 0 10049\nlast 1\n"},
        {"a quest choice from the plain store",
         {{"V3_RGI_GameMode", "3"}},
         {{"V3_RGI_Stage", "2147483647"}},
         "",
         "reached 0 0 0 0\nnext 0 0 0 0\n" + none + "ready 3 9998 0 9998\nlast 1\n"},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        if (!c.pref.empty())
            folder.write(SecurePref::kFileName, *SecurePref::fileBytes(c.pref));
        if (!c.xml.empty()) {
            std::string xml = "<?xml version=\"1.0\"?>\n<userDefault>\n";
            for (const auto& [key, value] : c.xml)
                xml += "  <entry key=\"" + key + "\">" + value + "</entry>\n";
            folder.write("UserDefault.xml", xml + "</userDefault>\n");
        }
        if (!c.old.empty())
            folder.write(MigrationData::kFileName, c.old);
        EXPECT_EQ(runProgram({"bounds", folder.path()}), c.printed) << c.name;
        EXPECT_EQ(runProgram({"bounds", folder.path()}), c.printed) << c.name << ", the start after";
    }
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
