/*
 * Tests the preference store from the text of single entries up to what survives damaged files and
 * failing disks. A store reads the main file, or the copy when the main file is unusable, when it
 * is constructed, and flush writes its entries and turns the previous main file into the copy.
 * Opening a second SecurePref on the same folder therefore stands for a restart. Many tests build
 * file bytes by hand from a 4-byte pair count followed by a StoreBlob. Inner DataFolder objects
 * give each case a folder of its own.
 */
#include "Classes/data/PrefEntryText.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StoreBlob.h"
#include "DataFolder.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

constexpr const char* kMain = "PrefData.dat";
constexpr const char* kCopy = "PrefData.dat_";

struct DataPrefStore : ::testing::Test
{
    DataFolder folder;

    // Each call reads the folder afresh, so it sees what was flushed and not what another store
    // still holds in memory.
    SecurePref open() { return SecurePref(folder.path(), FileOps::standard()); }

    /// Forty-one entries, "n" among them with the value given.
    static PrefEntryText::Entries manyEntries(int n)
    {
        PrefEntryText::Entries entries;
        for (int i = 0; i < 40; ++i)
            entries["key" + std::to_string(i)] = "value" + std::to_string(i);
        entries["n"] = std::to_string(n);
        return entries;
    }

    /// A preference file whose entry text is given as it stands.
    std::string fileWithText(uint32_t count, const std::string& text)
    {
        // The count takes the machine's own byte order. It is not checked against the text here,
        // so a test can give a count that disagrees. The text must not be empty, since encrypt
        // returns nothing for that.
        std::string bytes(reinterpret_cast<const char*>(&count), 4);
        return bytes + *StoreBlob::encrypt(text);
    }
};

TEST_F(DataPrefStore, AwkwardKeysAndValuesSurviveARestart)
{
    // "$" separates entries and "`" begins an escape, so these cases put both into keys and
    // values, along with text that already looks like an escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ST_Nickname", ""},
        {"ST_Nickname2", "Rich$Man"},
        {"a$b", "$"},
        {"tick`", "`"},
        {"caret^", "^"},
        {"escapes", "`a;`c;`d;`s;"},
        {"GetRawData", "{\"mission\":{\"raws\":[{\"data\":\"1/2$3\"}]}}"},
        {"unicode", "룬 마스터"},
        {"empty-looking", "`s;"},
        {"dollars", "$$$"},
    };
    {
        SecurePref store = open();
        // An empty key must be ignored. Written out, it would vanish between two separators, and
        // its value would then be read as a key.
        store.setStringForKey("", "an empty key would shift every later pair");
        for (const auto& [k, v] : cases)
            store.setStringForKey(k, v);
        ASSERT_TRUE(store.flush());
    }
    SecurePref again = open();
    for (const auto& [k, v] : cases)
        EXPECT_EQ(again.getStringForKey(k, "missing"), v) << k;
}

TEST_F(DataPrefStore, EntryTextOfEarlierFilesReadsAsBefore)
{
    // Written by a build that knew no "`d;": runs of "$" are one separator, and a later pair replaces an earlier.
    folder.write(kMain, fileWithText(4, "$k1$`s;$$k`a;2$v`c;`a;$k3$3$k3$4"));
    SecurePref store = open();
    EXPECT_EQ(store.getStringForKey("k1", "x"), "");
    EXPECT_EQ(store.getStringForKey("k`2", "x"), "v^`");
    EXPECT_EQ(store.getIntegerForKey("k3", -1), 4);
}

TEST_F(DataPrefStore, TypedValuesConvertAsWritten)
{
    SecurePref store = open();
    store.setStringForKey("flag", "true");
    store.setStringForKey("num", "42abc");
    store.setStringForKey("neg", "-7");
    store.setStringForKey("none", "abc");
    store.setFloatForKey("vol", 0.25f);
    store.setBoolForKey("on", true);
    // Values are kept as text and read as numbers, so "true" reads as 0, which is false. The
    // default of true is not used, because the key exists.
    EXPECT_FALSE(store.getBoolForKey("flag", true));
    EXPECT_EQ(store.getIntegerForKey("num", 0), 42);
    EXPECT_EQ(store.getIntegerForKey("neg", 0), -7);
    // Text without leading digits reads as 0. The default of 5 is only for a missing key.
    EXPECT_EQ(store.getIntegerForKey("none", 5), 0);
    // Floats are stored with six decimals, so smaller fractions do not survive.
    EXPECT_EQ(store.getStringForKey("vol", ""), "0.250000");
    EXPECT_FLOAT_EQ(store.getFloatForKey("vol", 0), 0.25f);
    EXPECT_EQ(store.getStringForKey("on", ""), "1");
}

TEST_F(DataPrefStore, MissingKeyAsksThePlainStoreAndIsWrittenNextFlush)
{
    engine::UserDefault::instance().setIntegerForKey("FromPlain", 11);
    {
        SecurePref store = open();
        // The value found in the plain store is taken over as an entry of this one. A key missing
        // from both, such as MusicVolume, is taken over with its default.
        EXPECT_EQ(store.getIntegerForKey("FromPlain", 3), 11);
        EXPECT_FLOAT_EQ(store.getFloatForKey("MusicVolume", 0.9f), 0.9f);
        ASSERT_TRUE(store.flush());
    }
    // From now on the file holds FromPlain, so the changed plain value must no longer be seen.
    engine::UserDefault::instance().setIntegerForKey("FromPlain", 99);
    SecurePref again = open();
    EXPECT_EQ(again.getIntegerForKey("FromPlain", 3), 11);
    EXPECT_EQ(again.getStringForKey("MusicVolume", ""), "0.900000");
}

TEST_F(DataPrefStore, FlushRotatesTheCopyAndAnEmptyStoreWritesNothing)
{
    {
        SecurePref empty = open();
        // A store without entries refuses to write, so a start that read nothing cannot replace a
        // file with an empty one.
        EXPECT_FALSE(empty.flush());
        EXPECT_FALSE(folder.exists(kMain));
    }
    SecurePref store = open();
    store.setIntegerForKey("n", 1);
    ASSERT_TRUE(store.flush());
    const std::string first = *folder.read(kMain);
    store.setIntegerForKey("n", 2);
    ASSERT_TRUE(store.flush());
    // The second flush moves the previous main file to the copy byte for byte and does not write
    // it anew.
    EXPECT_EQ(folder.read(kCopy), first);
    EXPECT_EQ(open().getIntegerForKey("n", 0), 2);
}

// A main file refused for any damage the format can see gives way to the copy, with nothing lost, and the copy
// stays the previous state until a whole main file of ours is there to take its place.
TEST_F(DataPrefStore, AnUnusableMainFileGivesWayToTheCopyAndNeverReplacesIt)
{
    // The copy holds n = 1 and the main file n = 2, so the value read tells which of the two was
    // used.
    const std::string goodCopy = *SecurePref::fileBytes(manyEntries(1));
    const std::string good = *SecurePref::fileBytes(manyEntries(2));
    auto withCount = [&](int32_t count) {
        // Only the leading count is replaced. The blob stays whole, so the count is the one thing
        // wrong with such a file.
        return std::string(reinterpret_cast<const char*>(&count), 4) + good.substr(4);
    };
    // The count is 1 with its lowest byte first, and the blob is well formed, so only the key it
    // was written under is wrong.
    std::string otherKey(4, '\0');
    otherKey[0] = 1;
    otherKey += *StoreBlob::encrypt("n$9", "some other store key string");
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"count lowered", withCount(17)},
        {"count 0", withCount(0)},
        {"count -1", withCount(-1)},
        {"count raised", withCount(42)},
        {"a key without a value", fileWithText(1, "n$9$dangling")},
        {"short", good.substr(0, 66)},
        {"other key", otherKey},
        {"flipped check byte", good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 1)},
        {"empty", ""},
        {"garbage", "garbage that is long enough to look like a file, but is not one at all, no"},
    };
    // With the true count of 41, forty keys and n, the same splice must parse. Otherwise the count
    // cases below would be refused for some other reason.
    ASSERT_TRUE(SecurePref::parseFile(withCount(41))) << "the count of the good file";
    for (const auto& [name, bytes] : damages) {
        DataFolder run;
        run.write(kCopy, goodCopy);
        run.write(kMain, bytes);
        {
            SecurePref store(run.path(), FileOps::standard());
            EXPECT_EQ(store.getIntegerForKey("n", 0), 1) << name;
            EXPECT_EQ(store.getStringForKey("key39", ""), "value39") << name;
            store.setIntegerForKey("n", 3);
            // The first flush finds a damaged main file and must not rotate it onto the copy, the
            // only good state in the folder.
            ASSERT_TRUE(store.flush());
            EXPECT_TRUE(run.read(kCopy) == goodCopy) << name << ": the good copy was replaced";
            store.setIntegerForKey("n", 4);
            // By now the main file is the one written with n = 3, so this flush may rotate it. The
            // copy then holds 3 and the main file 4.
            ASSERT_TRUE(store.flush());
        }
        // The comparison is of whole files, so equal entries must give equal bytes, and reading
        // must not have added any key.
        EXPECT_TRUE(run.read(kCopy) == SecurePref::fileBytes(manyEntries(3))) << name << ": the copy is not our file";
        EXPECT_EQ(SecurePref(run.path(), FileOps::standard()).getIntegerForKey("n", 0), 4) << name;
    }
}

// With no copy that can be used, a refused file is never written over: it is kept beside the others under a name
// of its own, after any kept before, and when only its count is wrong its pairs are the store's, as the main
// file's go before the copy's.
TEST_F(DataPrefStore, ARefusedFileWithNoUsableCopyIsKeptAndOnlyItsCountIsOverlooked)
{
    auto withCount = [&](int n, int32_t count) {
        return std::string(reinterpret_cast<const char*>(&count), 4) + SecurePref::fileBytes(manyEntries(n))->substr(4);
    };
    // A damaged check byte makes the blob itself unreadable. Its n is 5, a value no case expects,
    // so reading it anyway would show.
    const std::string flipped = [&] {
        std::string bytes = *SecurePref::fileBytes(manyEntries(5));
        bytes.back() ^= 1;
        return bytes;
    }();
    const std::string keptMain = std::string(kMain) + ".refused-";
    const std::string keptCopy = std::string(kCopy) + ".refused-";
    // The files present before the start, the value the store should read from them, and the files
    // that must be left aside afterwards.
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> files; // in the folder before the start
        int n;                                    // what the store reads; 0 for nothing
        std::map<std::string, std::string> kept;  // set aside, with the bytes they must keep
    };
    // The order of choice is a whole main file, a whole copy, the main file with its count
    // overlooked, then the copy with its count overlooked. With both counts wrong, the main file's
    // 2 wins. In the last case the copy is whole, so its 1 wins and nothing is set aside.
    const std::vector<Case> cases = {
        {"count lowered to 17, no copy", {{kMain, withCount(2, 17)}}, 2, {{keptMain + "1", withCount(2, 17)}}},
        {"count 0, no copy", {{kMain, withCount(2, 0)}}, 2, {{keptMain + "1", withCount(2, 0)}}},
        {"count -1, no copy", {{kMain, withCount(2, -1)}}, 2, {{keptMain + "1", withCount(2, -1)}}},
        {"count raised, no copy", {{kMain, withCount(2, 90)}}, 2, {{keptMain + "1", withCount(2, 90)}}},
        {"a check byte, no copy", {{kMain, flipped}}, 0, {{keptMain + "1", flipped}}},
        {"a key without a value, no copy",
         {{kMain, fileWithText(1, "n$9$dangling")}},
         0,
         {{keptMain + "1", fileWithText(1, "n$9$dangling")}}},
        {"one kept before",
         {{kMain, withCount(2, 3)}, {keptMain + "1", "kept before"}},
         2,
         {{keptMain + "1", "kept before"}, {keptMain + "2", withCount(2, 3)}}},
        {"both counts wrong",
         {{kMain, withCount(2, 3)}, {kCopy, withCount(1, 4)}},
         2,
         {{keptMain + "1", withCount(2, 3)}, {keptCopy + "1", withCount(1, 4)}}},
        {"main damaged, copy's count wrong",
         {{kMain, flipped}, {kCopy, withCount(1, 4)}},
         1,
         {{keptMain + "1", flipped}, {keptCopy + "1", withCount(1, 4)}}},
        {"no main, copy's count wrong", {{kCopy, withCount(1, 4)}}, 1, {{keptCopy + "1", withCount(1, 4)}}},
        {"a good copy goes first", {{kMain, withCount(2, 17)}, {kCopy, withCount(1, 41)}}, 1, {}},
    };
    for (const Case& c : cases) {
        DataFolder run;
        for (const auto& [name, bytes] : c.files)
            run.write(name, bytes);
        {
            SecurePref store(run.path(), FileOps::standard());
            EXPECT_EQ(store.getIntegerForKey("n", 0), c.n) << c.name;
            EXPECT_EQ(store.getStringForKey("key39", ""), c.n ? "value39" : "") << c.name;
            // Two flushes replace the main file and then the copy, so the refused bytes survive
            // only if they were set aside under another name.
            for (int i = 6; i <= 7; ++i) {
                store.setIntegerForKey("n", i);
                ASSERT_TRUE(store.flush()) << c.name;
            }
        }
        for (const auto& [name, bytes] : c.kept)
            EXPECT_TRUE(run.read(name) == bytes) << c.name << ": " << name << " is not the file refused";
        SecurePref again(run.path(), FileOps::standard());
        EXPECT_EQ(again.getIntegerForKey("n", 0), 7) << c.name;
        // When nothing could be read, key39 stays empty. Otherwise the recovered entries must have
        // been written back along with the new n.
        EXPECT_EQ(again.getStringForKey("key39", ""), c.n ? "value39" : "") << c.name;
        // Everything besides the main file and the copy is counted, so a leftover temporary file
        // or a needless second kept file fails the test too.
        std::set<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(run.path()))
            if (entry.path().filename() != kMain && entry.path().filename() != kCopy)
                others.insert(entry.path().filename());
        EXPECT_EQ(others.size(), c.kept.size()) << c.name << ": set aside when it was not refused";
    }
}

// Fails each file operation of a flush in turn, once and then for good (a full disk): the next start must find
// the old value or the new one, never nothing, and two failed flushes in a row lose nothing either.
TEST_F(DataPrefStore, EveryFailedFileOperationLeavesTheOldStateOrTheNew)
{
    for (bool damagedMain : {false, true})
        for (FaultyFileOps::Mode mode : FaultyFileOps::kModes) {
            // There is no fixed upper limit: failAt grows until a whole run makes fewer calls than
            // that. A new step added to flush is therefore covered without changing the test.
            for (int failAt = 1;; ++failAt) {
                DataFolder run;
                {
                    SecurePref setup(run.path(), FileOps::standard());
                    // Three flushes leave main "old" over copy "older-copy" in the undamaged case.
                    // In the damaged case both hold "old", and the main file is then overwritten.
                    // The text "older-copy" is never an accepted result, so falling back one state
                    // too far is caught.
                    setup.setStringForKey("state", damagedMain ? "older-copy" : "old");
                    setup.flush();
                    setup.setStringForKey("state", damagedMain ? "old" : "older-copy");
                    setup.flush();
                    setup.setStringForKey("state", "old");
                    setup.flush();
                }
                if (damagedMain) // the copy holds "old"; the main file is refused
                    run.write(kMain, std::string(80, 'x'));
                // Declared before the store that uses it, so it is destroyed after that store.
                FaultyFileOps faulty(failAt, mode);
                SecurePref store(run.path(), faulty);
                const int readOps = faulty.calls();
                // The results of both flushes are ignored on purpose, since either may fail. What
                // counts is the state they leave in the folder.
                store.setStringForKey("state", "new");
                store.flush();
                store.setStringForKey("state", "newer");
                store.flush();
                // The folder is read with working operations while the faulty store still exists,
                // as a new start would find it.
                const std::string found =
                    SecurePref(run.path(), FileOps::standard()).getStringForKey("state", "nothing");
                EXPECT_TRUE(found == "old" || found == "new" || found == "newer")
                    << "failing call " << failAt << " in mode " << static_cast<int>(mode)
                    << (damagedMain ? " after a damaged main file" : "") << " left " << found;
                // No call failed in this run, so both flushes worked and the last value must be
                // there. This also ends the loop for the mode.
                if (failAt > readOps && !faulty.failed()) {
                    EXPECT_EQ(found, "newer");
                    break;
                }
            }
        }
}

TEST(DataSharedPrefStore, IsTheStoreOfTheWritableFolderItIsAskedIn)
{
    // A host (or a test) that names its data folder after something already asked for the store must not have
    // its progress written to, or read from, the folder before.
    DataFolder first;
    SecurePref::sharedInstance()->setStringForKey("where", "first");
    SecurePref::sharedInstance()->flush();
    // Making a second folder changes the engine's writable folder while the first still exists, so
    // both files can be checked at the end.
    DataFolder second;
    // The shared store is asked for again each time, because that request is what notices the new
    // folder. The value from the first folder must not be carried over.
    EXPECT_EQ(SecurePref::sharedInstance()->getStringForKey("where", "nothing"), "nothing");
    SecurePref::sharedInstance()->setStringForKey("where", "second");
    EXPECT_TRUE(SecurePref::sharedInstance()->flush());
    EXPECT_EQ(SecurePref(second.path(), FileOps::standard()).getStringForKey("where", "nothing"), "second");
    EXPECT_EQ(SecurePref(first.path(), FileOps::standard()).getStringForKey("where", "nothing"), "first");
    EXPECT_FALSE(SecurePref::sharedInstance()->lastWriteFailed());
}

TEST(DataPrefEntryText, EscapesAreUndoneExactlyOnce)
{
    for (const std::string s : {"`", "^", "$", "`a;", "`c;", "`d;", "``^^$$", "a`b^c$d", ""}) {
        // The text "`a;" must come back as itself. Undoing escapes a second time would turn it
        // into a lone "`".
        EXPECT_EQ(PrefEntryText::unescape(PrefEntryText::escape(s)), s) << s;
        // An escaped text must hold no "$", since that would split it into two entries. The empty
        // text needs an escape as well, because neighbouring separators are read as one.
        EXPECT_EQ(PrefEntryText::escape(s).find('$'), std::string::npos);
    }
}

} // namespace
