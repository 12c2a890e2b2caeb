/*
 * Exercises the platform layer against the real file system and process: atomic file replacement,
 * resource lookup, stored preferences, language choice, notifications and the wall clock. File
 * tests work in a temporary folder of their own and compare its whole listing, so a leftover
 * temporary file fails them as surely as wrong contents. The services are process-wide singletons,
 * so a path, language or clock set by a test stays set until something changes it. For preferences
 * the writable path must be set before the store is first used.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefault.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

/// A fresh folder under the system's temporary folder, removed afterwards.
struct TempFolder
{
    fs::path path;
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
    // constant string; the path is copied out before that buffer goes.
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tessarion-platform-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    // Lists the top level only, folders included. Directory iteration has no set order, so the
    // names are sorted to make comparisons stable.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(path))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST(PlatformFiles, SafeReplaceLeavesOnlyTheNewFile)
{
    TempFolder folder;
    auto& files = FileUtils::instance();
    std::string target = folder.file("save.bin");
    ASSERT_TRUE(files.writeFileAtomically(target, "old"));
    // The explicit length of 9 keeps the NUL and what follows; without it the string would end
    // after "new". Reading it back shows that contents are treated as bytes and not as C text.
    std::string bytes("new\0bytes", 9);
    ASSERT_TRUE(files.writeFileAtomically(target, bytes));
    EXPECT_EQ(files.readFile(target), bytes);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"save.bin"});
}

TEST(PlatformFiles, FailedReplaceKeepsTheOldStateAndNoTemporary)
{
    TempFolder folder;
    auto& files = FileUtils::instance();
    // A folder in the target's place cannot be replaced by a file; nor can a file be made in a missing folder.
    fs::create_directory(folder.path / "busy");
    // Something inside the folder makes it non-empty, and its survival shows that the failed
    // replace did not clear the way first.
    fs::create_directory(folder.path / "busy" / "inside");
    EXPECT_FALSE(files.writeFileAtomically(folder.file("busy"), "bytes"));
    EXPECT_FALSE(files.writeFileAtomically(folder.file("missing/save.bin"), "bytes"));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"busy"});
    EXPECT_TRUE(fs::is_directory(folder.path / "busy" / "inside"));
}

// Makes a different step of the replace fail on each pass. The returned value must tell the truth:
// false means the old bytes are still there, true means the new ones are, and in both cases no
// temporary remains.
TEST(PlatformFiles, EachFailingStepOfAReplaceLeavesTheOldFileOrTheNew)
{
    TempFolder folder;
    auto& files = FileUtils::instance();
    std::string target = folder.file("PrefData.dat");
    const std::string before = "the old record";
    // Far longer than the old record, so a partly written file would match neither text.
    const std::string after(100000, 'n');
    // More steps than a replace takes, so the last ones fail nothing and the new file must be there.
    std::vector<bool> outcomes;
    for (int step = 1; step <= 12; ++step) {
        ASSERT_TRUE(files.writeFileAtomically(target, before));
        FileUtils::failOperationForTesting(step);
        bool written = files.writeFileAtomically(target, after);
        // Switched off before the file is read back, so that the failure can touch neither the
        // check nor the next pass's first write.
        FileUtils::failOperationForTesting(0);
        outcomes.push_back(written);
        EXPECT_EQ(files.readFile(target), written ? after : before) << "step " << step;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"PrefData.dat"}) << "step " << step;
    }
    EXPECT_FALSE(outcomes.front());
    EXPECT_TRUE(outcomes.back());
}

// The stored path gains a closing slash. A bare name is looked up under it and a full path comes
// back unchanged, while a missing file, a folder and an empty name all give an empty string.
TEST(PlatformFiles, ResourceLookup)
{
    TempFolder folder;
    auto& files = FileUtils::instance();
    files.setResourcePath(folder.path.string());
    ASSERT_TRUE(files.writeFileAtomically(folder.file("rune.png"), "png"));
    fs::create_directory(folder.path / "sheet");
    EXPECT_EQ(files.resourcePath(), folder.path.string() + "/");
    EXPECT_EQ(files.fullPathForFilename("rune.png"), folder.file("rune.png"));
    EXPECT_EQ(files.fullPathForFilename(folder.file("rune.png")), folder.file("rune.png"));
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("sheet"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.readFile(folder.file("missing.png")));
}

TEST(PlatformFiles, APathWithANulNamesNoFile)
{
    // Cut at its NUL, each of these paths would name the save file or a folder beside it.
    TempFolder folder;
    auto& files = FileUtils::instance();
    ASSERT_TRUE(files.writeFileAtomically(folder.file("save.bin"), "kept"));
    // The length of 7 counts the NUL and the six characters of "_x.png". As a C string this path
    // would end at "save.bin", so a write that got through would overwrite the kept file.
    const std::string cut = folder.file("save.bin") + std::string("\0_x.png", 7);
    // Standard error is captured because the refusal must also be reported, not just returned.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(files.writeFileAtomically(cut, "banner"));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(files.readFile(cut));
    EXPECT_FALSE(files.exists(cut));
    EXPECT_EQ(files.fullPathForFilename(cut), "");
    EXPECT_FALSE(files.createDirectory(folder.file("made") + std::string("\0x", 2)));
    EXPECT_EQ(files.readFile(folder.file("save.bin")), "kept");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"save.bin"});

    // Bytes of 0x80 and above must pass. Where char is signed they are negative, so a bare
    // comparison with 0x20 would wrongly reject this accented letter. The escape %20 is three
    // ordinary characters.
    EXPECT_FALSE(engine::hasControlCharacter("http://cdn.example.org/ev/a.png?v=2&x=%20\xc3\xa9"));
    for (const std::string& bad :
         {std::string("a\0b", 3), std::string("a\nb"), std::string("\tab"), std::string("a\x7f")})
        EXPECT_TRUE(engine::hasControlCharacter(bad)) << bad;
}

// The first call makes a, a/b and a/b/c; the second finds them there and must still report
// success.
TEST(PlatformFiles, FolderCreationMakesTheParentsAndMayBeRepeated)
{
    TempFolder folder;
    auto& files = FileUtils::instance();
    std::string nested = folder.file("a/b/c");
    EXPECT_TRUE(files.createDirectory(nested));
    EXPECT_TRUE(files.createDirectory(nested));
    ASSERT_TRUE(files.writeFileAtomically(nested + "/one", "1"));
    EXPECT_EQ(files.readFile(nested + "/one"), "1");
}

TEST(PlatformPreferences, ValuesSurviveARestart)
{
    TempFolder folder;
    // The earlier run is a child process, so this process's store reads the file afresh.
    pid_t child = fork();
    if (child == 0) {
        FileUtils::instance().setWritablePath(folder.path.string());
        auto& store = engine::UserDefault::instance();
        store.setBoolForKey("need_tutorial", true);
        store.setIntegerForKey("count", -42);
        store.setFloatForKey("MusicVolume", 0.9f);
        // Quotes, angle brackets, an ampersand and a line break all mean something in XML, so key
        // and value come back equal only if both are escaped.
        store.setStringForKey("name \"<&>\"", "line one\nline two & <three>");
        store.setStringForKey("gone", "x");
        store.removeKey("gone");
        // _exit ends the child at once. Returning from the test instead would run the folder's
        // destructor and delete the file the parent is about to read. The exit status carries the
        // result of the flush.
        _exit(store.flush() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);

    FileUtils::instance().setWritablePath(folder.path.string());
    auto& store = engine::UserDefault::instance();
    EXPECT_TRUE(store.getBoolForKey("need_tutorial", false));
    EXPECT_EQ(store.getIntegerForKey("count", 0), -42);
    // Compared exactly, so the stored form must keep enough digits to give back the same float.
    EXPECT_EQ(store.getFloatForKey("MusicVolume", 0.0f), 0.9f);
    EXPECT_EQ(store.getStringForKey("name \"<&>\""), "line one\nline two & <three>");
    EXPECT_FALSE(store.hasKey("gone"));
}

TEST(PlatformPreferences, MissingOrMistypedValuesGiveTheDefault)
{
    TempFolder folder;
    FileUtils::instance().setWritablePath(folder.path.string());
    // The file breaks off inside a tag; the store must still start, take new values and give
    // defaults for the rest.
    ASSERT_TRUE(FileUtils::instance().writeFileAtomically(folder.file("UserDefault.xml"), "<userDefault><entry"));
    auto& store = engine::UserDefault::instance();
    store.setStringForKey("text", "12abc");
    // The whole text has to be a number: "12abc" gives the default 7, not its leading 12.
    EXPECT_EQ(store.getIntegerForKey("text", 7), 7);
    EXPECT_EQ(store.getFloatForKey("text", 1.5f), 1.5f);
    EXPECT_TRUE(store.getBoolForKey("text", true));
    EXPECT_EQ(store.getIntegerForKey("absent", 6), 6);
    EXPECT_EQ(store.getStringForKey("absent", "d"), "d");
}

TEST(PlatformLanguage, LocalesMapToTheFourLanguages)
{
    // The language code must end at a separator or at the end of the text, so "ko@euro" is Korean
    // but "jav" is not Japanese. Anything else, the empty locale included, falls back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"ko_KR", "ko"}, {"zh-Hant", "zh"}, {"zh", "zh"}, {"en_GB", "en"},
        {"fr_FR", "en"},       {"", "en"},      {"jav", "en"},     {"C", "en"},  {"ko@euro", "ko"},
    };
    for (auto [locale, language] : cases)
        EXPECT_EQ(engine::languageForLocale(locale), language) << locale;
    EXPECT_EQ(engine::currentLanguage(), "en");
    engine::setCurrentLanguage("ja");
    EXPECT_EQ(engine::currentLanguage(), "ja");
    engine::setCurrentLanguage("de");
    EXPECT_EQ(engine::currentLanguage(), "en");
}

// The observers' addresses serve only as identities. The first callback removes the second
// observer before its turn, so it is not called in that same post. Adding the third again for
// "paid" replaces its callback, while its "other" entry is separate; removing the third later
// drops both names.
TEST(PlatformNotifications, ObserversMayLeaveDuringAPost)
{
    auto& centre = engine::NotificationCenter::instance();
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0;
    centre.addObserver(&first, "paid", [&](engine::Ref*) {
        calls.push_back("first");
        centre.removeAllObservers(&second);
    });
    centre.addObserver(&second, "paid", [&](engine::Ref*) { calls.push_back("second"); });
    centre.addObserver(&third, "paid", [&](engine::Ref*) { calls.push_back("old third"); });
    centre.addObserver(&third, "paid", [&](engine::Ref*) { calls.push_back("third"); });
    centre.addObserver(&third, "other", [&](engine::Ref*) { calls.push_back("other"); });
    centre.postNotification("paid");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    calls.clear();
    centre.removeAllObservers(&third);
    centre.postNotification("paid");
    centre.postNotification("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(PlatformClock, ATestMayPinTheWallClockAndGiveItBack)
{
    std::int64_t system = engine::wallClockSeconds();
    EXPECT_GT(system, 1700000000); // a date after this code was written
    std::int64_t pinned = 1767225600;
    // The lambda holds the variable by reference, so adding 604800 to it moves the clock without
    // setting it again. An empty function later restores the system clock.
    engine::setWallClock([&] { return pinned; });
    EXPECT_EQ(engine::wallClockSeconds(), 1767225600);
    pinned += 604800;
    EXPECT_EQ(engine::wallClockSeconds(), 1767830400);
    engine::setWallClock({});
    EXPECT_GE(engine::wallClockSeconds(), system);
}
