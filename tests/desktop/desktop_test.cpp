#include "Classes/data/SecurePref.h"
#include "tests/support/Unprivileged.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string slurp(int fd)
{
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
        text.append(buffer.data(), static_cast<std::size_t>(n));
    return text;
}

/// Runs the program with the arguments and extra environment; the game must end by itself. `unprivileged` runs it
/// as "nobody" when this process is root, who would read a file of mode 0 anyway.
Outcome runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& env = {}, bool unprivileged = false)
{
    const Unprivileged user(unprivileged);
    int outPipe[2], errPipe[2];
    EXPECT_EQ(::pipe(outPipe), 0);
    EXPECT_EQ(::pipe(errPipe), 0);
    pid_t child = fork();
    if (child == 0) {
        if (!user.enter())
            _exit(126);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        for (const auto& [key, value] : env)
            ::setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    Outcome outcome;
    outcome.out = slurp(outPipe[0]);
    outcome.err = slurp(errPipe[0]);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

/// A copy of the program in a folder of its own, with or without a Resources folder beside it.
struct Install
{
    fs::path root;
    std::string program;

    explicit Install(bool withResources)
    {
        std::string pattern = (fs::temp_directory_path() / "tessarion-desktop-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        program = (root / "tessarion").string();
        fs::copy_file(TESSARION_BINARY, program);
        if (withResources)
            fs::create_directory(root / "Resources");
    }
    ~Install() { fs::remove_all(root); }
    std::string data() const { return (root / "data").string(); }
};

// A server address, so that no built-in server is started: these tests are about the program around the game.
const std::string kServer = "http://127.0.0.1:9";

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(DesktopProgram, BadInputEndsWithOneLineAndAFailure)
{
    Install install(true);
    Install bare(false);
    std::ofstream(install.root / "plain-file") << "not a folder";
    const std::string underAFile = (install.root / "plain-file" / "data").string();
    const std::string data = install.data();

    struct Case
    {
        const char* what;
        const Install* where;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
        std::string mentions;
    } cases[] = {
        {"unknown option", &install, {"--frobnicate"}, {}, "--frobnicate"},
        {"unknown language", &install, {"--lang", "fr", "--data-dir", data}, {}, "fr"},
        {"no resources", &bare, {"--data-dir", bare.data()}, {}, "Resources"},
        {"data folder under a file", &install, {"--data-dir", underAFile}, {}, underAFile},
        {"bad server address", &install, {"--data-dir", data, "--server", "ftp://example.org"}, {}, "ftp"},
        {"no display",
         &install,
         {"--data-dir", data, "--server", kServer},
         {{"SDL_VIDEODRIVER", "no-such-display"}},
         "display"},
        {"no GL",
         &install,
         {"--data-dir", data, "--server", kServer},
         {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_VIDEO_EGL_DRIVER", "/no-such-folder/libEGL.so"}},
         "OpenGL ES"},
        // The built-in server starts while the window opens; this copy has no stage tables beside it.
        {"built-in server fails, window opens",
         &install,
         {"--data-dir", data},
         {{"SDL_VIDEODRIVER", "offscreen"}},
         "built-in game server"},
        {"built-in server and window both fail",
         &install,
         {"--data-dir", data},
         {{"SDL_VIDEODRIVER", "no-such-display"}},
         "built-in game server"},
    };
    for (const auto& c : cases) {
        Outcome outcome = runProgram(c.where->program, c.args, c.env);
        EXPECT_NE(outcome.exitCode, 0) << c.what;
        EXPECT_EQ(lineCount(outcome.err), 1u) << c.what << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << c.what << ": " << outcome.err;
    }
}

TEST(DesktopProgram, ASecondCopyCannotUseAHeldDataFolder)
{
    Install install(true);
    fs::create_directories(install.data());
    // The running copy's lock, held by this process.
    int lock = ::open((install.data() + "/tessarion.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    Outcome outcome = runProgram(install.program, {"--data-dir", install.data(), "--server", kServer});
    ::close(lock);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_EQ(lineCount(outcome.err), 1u) << outcome.err;
    EXPECT_NE(outcome.err.find("another running copy"), std::string::npos) << outcome.err;
}

/// Starts the program (in the working folder, when one is given), waits until its developer log says it is up,
/// then asks it to end as a desktop session would (SIGTERM); returns its exit code and everything it logged.
Outcome startAndEnd(const std::string& program, const std::vector<std::string>& args,
                    const fs::path& workingFolder = {})
{
    int errPipe[2];
    EXPECT_EQ(::pipe(errPipe), 0);
    pid_t child = fork();
    if (child == 0) {
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            _exit(126);
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    ::close(errPipe[1]);
    Outcome outcome;
    char c = 0;
    while (outcome.err.find("language") == std::string::npos && ::read(errPipe[0], &c, 1) == 1)
        outcome.err += c;
    ::kill(child, SIGTERM);
    outcome.err += slurp(errPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

TEST(DesktopProgram, RunsUntilAskedToEndAndFreesItsDataFolder)
{
    Install install(true);
    for (const char* language : {"ja", "ko"}) {
        Outcome outcome = startAndEnd(
            install.program, {"--verbose", "--lang", language, "--data-dir", install.data(), "--server", kServer});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_NE(outcome.err.find(std::string("language ") + language), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("frames drawn"), std::string::npos) << outcome.err;
    }
    EXPECT_TRUE(fs::exists(install.data() + "/tessarion.lock"));
}

// Downloads are found by their full path, so a data folder given relative to the working folder is taken from the
// root at start: a relative one made every banner be looked up among the resources, and none was shown.
TEST(DesktopProgram, ADataFolderGivenRelativeIsUsedFromTheRoot)
{
    Install install(true);
    const fs::path working = install.root / "working";
    fs::create_directories(working / "elsewhere");
    const fs::path data = working / "saves";
    for (const char* given : {"saves", "./elsewhere/../saves/"}) {
        Outcome outcome =
            startAndEnd(install.program, {"--verbose", "--data-dir", given, "--server", kServer}, working);
        EXPECT_EQ(outcome.exitCode, 0) << given << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(", data " + data.string() + ", language"), std::string::npos)
            << given << ": " << outcome.err;
        EXPECT_TRUE(fs::exists(data / "tessarion.lock")) << given;
    }
}

/// The files of a folder with their bytes, "folder" for a folder.
std::map<std::string, std::string> contentsOf(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            entry.is_directory() ? "folder" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

// A preference file that is there but cannot be read is not a missing one, which a new player's store would
// replace: the program names it in one line and stops before it writes anything.
TEST(DesktopProgram, APreferenceFileThatCannotBeReadStopsTheStart)
{
    Install install(true);
    // A player's two preference files, the copy one flush behind.
    fs::create_directories(install.data());
    {
        SecurePref store(install.data() + "/", FileOps::standard());
        store.setStringForKey("ST_Nickname", "Rune Master");
        store.setIntegerForKey("ST_GoldCount", 456);
        store.flush();
        store.setBoolForKey("bPlayingGame", true);
        store.flush();
    }
    ASSERT_TRUE(fs::is_regular_file(install.data() + "/PrefData.dat_"));
    std::ofstream(install.data() + "/tessarion.lock"); // left by the player's last run
    // Open to "nobody", who runs the program in the last case.
    fs::permissions(install.root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                      fs::perms::group_read | fs::perms::others_read);

    struct Case
    {
        const char* what;
        const char* named; // the file the line names
        int error;
        bool unprivileged;
    } cases[] = {
        {"a folder in place of PrefData.dat", "PrefData.dat", EISDIR, false},
        {"a folder in place of PrefData.dat_", "PrefData.dat_", EISDIR, false},
        {"both files unreadable", "PrefData.dat", EACCES, true},
    };
    for (const auto& c : cases) {
        const fs::path data = install.root / (std::string("data-") + std::to_string(&c - cases));
        fs::copy(install.data(), data, fs::copy_options::recursive);
        if (c.unprivileged) {
            fs::permissions(data, fs::perms::all);
            fs::permissions(data / "tessarion.lock", fs::perms::all);
            fs::permissions(data / "PrefData.dat", fs::perms::none);
            fs::permissions(data / "PrefData.dat_", fs::perms::none);
        } else {
            fs::remove(data / c.named);
            fs::create_directory(data / c.named);
        }
        const auto before = contentsOf(data);
        // With no display, a program that went past its files would end at the window with another line.
        Outcome outcome = runProgram(install.program, {"--data-dir", data.string(), "--server", kServer},
                                     {{"SDL_VIDEODRIVER", "no-such-display"}}, c.unprivileged);
        EXPECT_NE(outcome.exitCode, 0) << c.what;
        EXPECT_EQ(outcome.err, "tessarion: the preference file " + (data / c.named).string() +
                                   " cannot be read: " + std::strerror(c.error) + "\n")
            << c.what;
        EXPECT_TRUE(contentsOf(data) == before) << c.what << ": a file was written";
    }
}

// A temporary in the way takes another name, but where a save could still never land (its file is a folder, or
// every name for its temporary is taken) the program says so in one line at start rather than fail every save.
TEST(DesktopProgram, ASaveThatCouldNeverLandStopsTheStart)
{
    Install install(true);
    struct Case
    {
        const char* what;
        std::vector<std::string> folders; // made in the data folder
        std::string mentions;
    } cases[] = {
        {"a folder in place of the saved game", {"SaveGame.bin"}, "SaveGame.bin"},
        {"a folder in place of a host store", {"host/stores/body"}, "host/stores/body"},
        {"a folder in place of the device's identity", {"host/secret"}, "host/secret"},
        {"every temporary name taken",
         {"PrefData.dat.tmp", "PrefData.dat.tmp1", "PrefData.dat.tmp2", "PrefData.dat.tmp3", "PrefData.dat.tmp4",
          "PrefData.dat.tmp5", "PrefData.dat.tmp6", "PrefData.dat.tmp7"},
         "temporary of PrefData.dat"},
    };
    for (const auto& c : cases) {
        const fs::path data = install.root / (std::string("data-") + std::to_string(&c - cases));
        for (const auto& folder : c.folders)
            fs::create_directories(data / folder);
        // With no display, a program that went past its folder would end at the window with another line.
        Outcome outcome = runProgram(install.program, {"--data-dir", data.string(), "--server", kServer},
                                     {{"SDL_VIDEODRIVER", "no-such-display"}});
        EXPECT_NE(outcome.exitCode, 0) << c.what;
        EXPECT_EQ(lineCount(outcome.err), 1u) << c.what << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << c.what << ": " << outcome.err;
        for (const auto& folder : c.folders)
            EXPECT_TRUE(fs::is_directory(data / folder)) << c.what << ": " << folder;
    }
}

/// An X server of its own for one test, on the first free display number; empty `name` when there is none.
struct OwnDisplay
{
    pid_t pid = -1;
    std::string name;

    OwnDisplay()
    {
        int numberPipe[2];
        if (::pipe(numberPipe) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            ::close(numberPipe[0]);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
            const std::string fd = std::to_string(numberPipe[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(numberPipe[1]);
        const std::string number = slurpLine(numberPipe[0]);
        ::close(numberPipe[0]);
        if (!number.empty())
            name = ":" + number;
    }
    ~OwnDisplay()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    /// What a command run on this display prints.
    std::string run(const std::string& command) const
    {
        std::string text;
        if (FILE* out = ::popen(("DISPLAY=" + name + " " + command + " 2>/dev/null").c_str(), "r")) {
            std::array<char, 256> buffer{};
            while (std::fgets(buffer.data(), buffer.size(), out))
                text += buffer.data();
            ::pclose(out);
        }
        return text;
    }
    /// The first window titled `title`, empty when there is none.
    std::string windowTitled(const std::string& title) const
    {
        std::istringstream ids(run("xdotool search --class ''"));
        for (std::string id; ids >> id;)
            if (run("xdotool getwindowname " + id) == title + "\n")
                return id;
        return {};
    }

private:
    static std::string slurpLine(int fd)
    {
        std::string line;
        char c = 0;
        while (::read(fd, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
};

/// Waits, a tenth of a second at a time up to `seconds`, until `done` holds.
template <class F> bool waitUntil(F done, double seconds = 20)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (done())
            return true;
        ::usleep(100000);
    }
    return done();
}

// A player who starts the game from a desktop menu sees no terminal: a refusal at start is also shown in a message
// box, and the program ends once it is closed. The harness's setting keeps it to its line.
TEST(DesktopProgram, ARefusalAtStartIsShownInAMessageBoxWhenADisplayIsThere)
{
    OwnDisplay display;
    if (display.name.empty() || display.run("command -v xdotool").empty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    Install install(true);
    fs::create_directories(install.data());
    int lock = ::open((install.data() + "/tessarion.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    for (bool boxWanted : {true, false}) {
        SCOPED_TRACE(boxWanted ? "box wanted" : "the harness's setting");
        int errPipe[2];
        ASSERT_EQ(::pipe(errPipe), 0);
        pid_t child = fork();
        if (child == 0) {
            ::dup2(errPipe[1], 2);
            ::close(errPipe[0]);
            ::setenv("DISPLAY", display.name.c_str(), 1);
            ::unsetenv("SDL_VIDEODRIVER");
            if (boxWanted)
                ::unsetenv("TESSARION_NO_MESSAGE_BOX");
            else
                ::setenv("TESSARION_NO_MESSAGE_BOX", "1", 1);
            ::execl(install.program.c_str(), install.program.c_str(), "--data-dir", install.data().c_str(), "--server",
                    kServer.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(errPipe[1]);
        int status = 0;
        bool exited = false;
        auto ended = [&] { return exited = exited || ::waitpid(child, &status, WNOHANG) == child; };
        std::string box;
        if (boxWanted) {
            EXPECT_TRUE(waitUntil([&] { return !(box = display.windowTitled("Tessarion")).empty() || ended(); }));
            EXPECT_FALSE(box.empty()) << "no message box";
            if (!box.empty()) {
                EXPECT_FALSE(ended()) << "the program did not wait for the box";
                display.run("xdotool key --window " + box + " Return");
            }
        }
        if (!waitUntil(ended)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the program did not end";
        }
        const std::string err = slurp(errPipe[0]);
        ::close(errPipe[0]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        EXPECT_EQ(lineCount(err), 1u) << err;
        EXPECT_NE(err.find("another running copy"), std::string::npos) << err;
        if (!boxWanted) {
            EXPECT_TRUE(display.windowTitled("Tessarion").empty());
        }
    }
    ::close(lock);
}

TEST(DesktopProgram, HelpAndVersionSucceed)
{
    Install install(false);
    Outcome help = runProgram(install.program, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--data-dir", "--lang", "--server", "--verbose", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    Outcome version = runProgram(install.program, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("tessarion ", 0), 0u) << version.out;
}

TEST(DesktopProgram, TheBenchmarkPlayerSignsInPlaysItsGamesAndEnds)
{
    // What scripts/bench leans on: a new player, the built-in server, a whole game and a clean end, with the
    // start-up line and the report line it reads.
    Install install(false); // for its data folder; the program runs where it was built, beside its Resources
    Outcome outcome = runProgram(TESSARION_BINARY, {"--data-dir", install.data()},
                                 {{"SDL_VIDEODRIVER", "offscreen"},
                                  {"SDL_AUDIODRIVER", "dummy"},
                                  {"TESSARION_TRACE_STARTUP", "1"},
                                  {"TESSARION_BENCH_GAMES", "1"}});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("startup: first picture shown at "), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("bench: 1 games, "), std::string::npos) << outcome.err;
}
