/*
 * Exercises saving, loading and refusing a game in progress, merging finished games into the score
 * record, and converting the old block format. The save tests work through the global g_Data: a
 * save takes the flag and body from it, and a load puts them back. A TestHost holds a second copy
 * of the game, which the load consults ahead of the file. A save before the first load writes
 * nothing, so tests that need a written game call load() first. Stored keys are often read back
 * through a second SecurePref on the same folder, so the shared instance's memory cannot make a
 * check pass.
 */
#include "Classes/data/SaveGame.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MigrationData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StoreBlob.h"
#include "DataFolder.h"
#include "SavedBodies.h"
#include "TestHost.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kSaveFile = "SaveGame.bin";

stPuzzleBody bodyMarked(int32_t marker)
{
    return SavedBodies::marked(marker);
}

// The raw record as a string, the form StoreBlob::encrypt takes here. The range constructor keeps
// zero bytes, so comparisons cover the whole record.
std::string plainOf(const stPuzzleBody& body)
{
    return std::string(body.bytes.begin(), body.bytes.end());
}

// Reads the field in which SavedBodies::marked put the marker, so a test can tell which of several
// stored bodies was loaded.
int32_t markerOf(const stPuzzleBody& body)
{
    return body.i32(stPuzzleBody::kOffTupleCount);
}

// Keep folder declared ahead of store: members are built in declaration order, so the shared
// instance is fetched once the folder exists.
struct DataSaveGame : ::testing::Test
{
    DataFolder folder;
    SecurePref* store = SecurePref::sharedInstance();

    void saveGameMarked(int32_t marker)
    {
        g_Data._bExistSaveGame = 1;
        g_Data._stSaveBody = bodyMarked(marker);
        MyData_SaveGame();
    }
    /// Loads as at the next start, with the body field cleared first.
    bool load()
    {
        // Without this, a load that left the body alone would still show the marker of the save
        // before it.
        g_Data._stSaveBody = stPuzzleBody();
        MyData_LoadGame();
        return g_Data._bExistSaveGame != 0;
    }
    // Sets the two keys that steer a load: the version decides whether the file is read as a plain
    // body (99) or a blob (100), and playing set to false rules out a resume.
    void keys(int version, bool playing)
    {
        store->setIntegerForKey("Version", version);
        store->setBoolForKey("bPlayingGame", playing);
    }
};

TEST_F(DataSaveGame, NothingIsWrittenBeforeTheLoad)
{
    // Shows that the body itself is acceptable, so the missing files below are down to the missing
    // load and not to a refused record.
    ASSERT_TRUE(bodyMarked(7).isUsable());
    TestHost host;
    saveGameMarked(7);
    EXPECT_FALSE(folder.exists(kSaveFile));
    EXPECT_FALSE(folder.exists("PrefData.dat"));
    EXPECT_TRUE(host.empty());
}

TEST_F(DataSaveGame, AGameInProgressGoesToTheFileTheStoresAndTheKeys)
{
    TestHost host;
    // Called for its side effect: there is no game to find yet, but saves take effect after it.
    load();
    saveGameMarked(41);
    const std::string file = *folder.read(kSaveFile);
    // The plain body has 952 bytes, so the blob adds 63.
    EXPECT_EQ(file.size(), 1015u);
    EXPECT_EQ(host.store("body"), file);
    // The version is stored as four bytes, lowest first: 0x64 is 100. The explicit length is
    // needed because the literal would otherwise end at its first zero byte.
    EXPECT_EQ(host.store("version"), std::string("\x64\0\0\0", 4));
    EXPECT_EQ(host.store("existSG"), std::string(1, '\1'));
    EXPECT_EQ(StoreBlob::decrypt(file), plainOf(bodyMarked(41)));
    SecurePref written(folder.path(), FileOps::standard());
    EXPECT_EQ(written.getIntegerForKey("Version", 0), 100);
    EXPECT_TRUE(written.getBoolForKey("bPlayingGame", false));

    EXPECT_TRUE(load());
    EXPECT_EQ(markerOf(g_Data._stSaveBody), 41);

    // Saving with the flag cleared changes the flag alone and leaves file and body in place, so a
    // load has to go by the flag and not by whether a file exists.
    g_Data._bExistSaveGame = 0;
    MyData_SaveGame();
    EXPECT_EQ(host.store("existSG"), std::string(1, '\0'));
    EXPECT_EQ(folder.read(kSaveFile), file) << "the file and the stored body stay";
    EXPECT_FALSE(load());
}

// Whatever stands where a save's temporary would go, the saved game and the preference store still land, and what
// stood there is left as it was: a folder the player made is never emptied, a link is never written through.
TEST_F(DataSaveGame, SavesLandWhateverStandsWhereTheirTemporaryGoes)
{
    // One kind of obstacle: place puts it at the path of the temporary, and intact tells after the
    // save whether it is unchanged.
    struct Case
    {
        const char* what;
        std::function<void(const std::string& temporary)> place;
        std::function<bool(const std::string& temporary)> intact;
    } cases[] = {
        {"a folder holding a file",
         [](const std::string& temporary) {
             std::filesystem::create_directory(temporary);
             std::ofstream(temporary + "/mine") << "mine";
         },
         [](const std::string& temporary) {
             std::ifstream in(temporary + "/mine");
             return std::string(std::istreambuf_iterator<char>(in), {}) == "mine";
         }},
        {"a link to another file",
         [](const std::string& temporary) {
             std::ofstream(temporary + ".target") << "mine";
             std::filesystem::create_symlink(temporary + ".target", temporary);
         },
         [](const std::string& temporary) {
             std::ifstream in(temporary + ".target");
             // is_symlink looks at the link itself, so this fails if the link was replaced, while
             // the text check fails if the save went through it to the target.
             return std::filesystem::is_symlink(temporary) &&
                    std::string(std::istreambuf_iterator<char>(in), {}) == "mine";
         }},
    };
    TestHost host;
    for (const auto& c : cases) {
        // A folder for each case, so that one case's obstacles and saved files cannot affect the
        // next.
        DataFolder run;
        const std::vector<std::string> temporaries = {run.file(kSaveFile) + ".tmp", run.file("PrefData.dat.tmp")};
        for (const auto& temporary : temporaries)
            c.place(temporary);
        // Fetched again after the new folder is made. It hides the fixture's store, which was
        // fetched for the fixture's own folder.
        SecurePref* store = SecurePref::sharedInstance();
        load();
        saveGameMarked(41);
        const auto file = run.read(kSaveFile);
        // The read may yield nothing if the save did not land, so it is tested before it is
        // dereferenced, and a failure is reported under the case's name.
        EXPECT_TRUE(file && StoreBlob::decrypt(*file) == plainOf(bodyMarked(41))) << c.what;
        EXPECT_FALSE(store->lastWriteFailed()) << c.what;
        EXPECT_TRUE(SecurePref(run.path(), FileOps::standard()).getBoolForKey("bPlayingGame", false)) << c.what;
        for (const auto& temporary : temporaries)
            EXPECT_TRUE(c.intact(temporary)) << c.what << ": " << temporary;
    }
}

TEST_F(DataSaveGame, WhereTheBodyComesFrom)
{
    TestHost host;
    load();
    saveGameMarked(5); // file, stores and keys all hold 5
    // Now the file holds 6 while the host still holds 5, so the marker tells which source was
    // used.
    folder.write(kSaveFile, *StoreBlob::encrypt(plainOf(bodyMarked(6))));
    EXPECT_TRUE(load());
    EXPECT_EQ(markerOf(g_Data._stSaveBody), 5) << "the host's copy first";

    host.put("existSG", std::string(1, '\0'));
    folder.write(kSaveFile, "not even a blob");
    EXPECT_FALSE(load()) << "the host says no game; the file is not read";

    host.clear();
    // The save refills the host and the file with a good game, which leaves bPlayingGame as the
    // one thing that can stop the load.
    saveGameMarked(5);
    keys(100, false);
    EXPECT_FALSE(load()) << "bPlayingGame false means no resume";
}

TEST_F(DataSaveGame, RefusedBodiesMeanNoGame)
{
    TestHost host;
    load();
    // A negative tuple count fails the record check although the size is right.
    stPuzzleBody unusable = bodyMarked(-1);
    ASSERT_FALSE(unusable.isUsable());
    const std::string good = *StoreBlob::encrypt(plainOf(bodyMarked(9)));
    std::string damaged = good;
    damaged[40] ^= 0x55; // inside the ciphertext: decrypts, but to a body the check refuses or not; and
    damaged.back() ^= 1; // a check byte, so the blob itself is refused
    // The two size cases lie one byte either side of 952 and are properly encrypted, so the length
    // alone refuses them. The plain body would be accepted at version 99, but at 100 a blob is
    // expected.
    const std::vector<std::pair<const char*, std::string>> bodies = {
        {"damaged blob", damaged},
        {"951 bytes", *StoreBlob::encrypt(plainOf(bodyMarked(9)).substr(1))},
        {"953 bytes", *StoreBlob::encrypt(plainOf(bodyMarked(9)) + "x")},
        {"fails the record check", *StoreBlob::encrypt(plainOf(unusable))},
        {"plain body at version 100", plainOf(bodyMarked(9))},
    };
    for (const auto& [name, bytes] : bodies) {
        keys(100, true);
        // With the host emptied, the file is the only source left for the first half of each
        // round.
        host.clear();
        folder.write(kSaveFile, bytes);
        EXPECT_FALSE(load()) << name;
        // The same body in the host's copy is passed over for a good file.
        host.put("version", std::string("\x64\0\0\0", 4));
        host.put("existSG", std::string(1, '\1'));
        host.put("body", bytes);
        folder.write(kSaveFile, good);
        EXPECT_TRUE(load()) << name;
        EXPECT_EQ(markerOf(g_Data._stSaveBody), 9) << name;
    }
}

TEST_F(DataSaveGame, AVersion99SaveIsReadPlainAndRewrittenAs100)
{
    load();
    keys(99, true);
    // Written behind ReadyGameInfo's back, so getStage() can return 4 below only if the load reads
    // the choices again.
    store->setIntegerForKey("V3_RGI_Stage", 4);
    folder.write(kSaveFile, plainOf(bodyMarked(99)));
    EXPECT_TRUE(load());
    EXPECT_EQ(g_Data._nSaveVersion, 99);
    EXPECT_EQ(markerOf(g_Data._stSaveBody), 99);
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), 4) << "the choices are reloaded with the game";
    // The loaded body is saved straight back. It grows from 952 plain bytes to a 1015-byte blob
    // and the version key moves to 100, so the next load takes the encrypted path.
    MyData_SaveGame();
    EXPECT_EQ(folder.read(kSaveFile)->size(), 1015u);
    EXPECT_EQ(SecurePref(folder.path(), FileOps::standard()).getIntegerForKey("Version", 0), 100);
    EXPECT_TRUE(load());
    EXPECT_EQ(markerOf(g_Data._stSaveBody), 99);
}

TEST_F(DataSaveGame, ScoreRecordMergeAndPlayerLevel)
{
    // Best stage, easy best and expected level, chosen at the edges: 4 to 5 jumps from level 5 to
    // 12, and 50 to 51 goes from 21 to 22. Above that each stage adds a level, so 60 gives 31
    // below.
    const std::vector<std::tuple<int, int, int>> levels = {{4, 23, 5}, {5, 0, 12}, {50, 0, 21}, {51, 0, 22}};
    for (const auto& [best, easyBest, level] : levels) {
        stScoreRecord r;
        r.BestStage = best;
        r.embestStage = easyBest;
        EXPECT_EQ(KDataBase::levelOf(r), level) << best;
    }

    KDataBase base;
    base.LoadRecord();
    EXPECT_EQ(base.record.TotalScore, 0);
    // Just over a million, which makes the merge scale the old totals down before adding: 1000001
    // loses 250000 and keeps 750001, and 40 moves become 30. qxPoint counts the reduction.
    base.record.TotalScore = 1000001;
    base.record.TotalMove = 40;
    base.record.qxPoint = 0;
    stScoreRecord game;
    game.TotalScore = 10;
    game.TotalMove = 3;
    game.BestStage = 60;
    game.StagesCleared = 2;
    game.LongestCombo = 4;
    // addNewRecord is not told the mode. It goes by the current choice in ReadyGameInfo, so this
    // has to be set before each merge.
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_NORMAL, 0);
    base.addNewRecord(game);
    EXPECT_EQ(base.record.TotalScore, 750001 + 10);
    EXPECT_EQ(base.record.TotalMove, 30 + 3);
    EXPECT_EQ(base.record.StagesCleared, 4);
    EXPECT_EQ(base.record.qxPoint, 1);
    EXPECT_EQ(base.record.BestStage, 60);
    EXPECT_EQ(g_Data._nPlayerLevel, 31);

    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_HARD, 0);
    // Higher than the 60 on record, so it would show if a hard game touched the best stage.
    game.BestStage = 99;
    base.addNewRecord(game);
    EXPECT_EQ(base.record.BestStage, 60) << "hard merges only the shared counters";
    EXPECT_EQ(base.record.LongestCombo, 4);
    EXPECT_EQ(base.record.StagesCleared, 4);

    // Adding 5 here would pass the largest int32 by 4, so the sum has to be limited before it
    // overflows.
    base.record.TuplesMade = INT32_MAX - 1;
    game.TuplesMade = 5;
    base.addNewRecord(game);
    EXPECT_EQ(base.record.TuplesMade, INT32_MAX) << "a counter near the limit stays there";

    // A second object reads the record back without any explicit save, so addNewRecord must have
    // stored it.
    KDataBase again;
    again.LoadRecord();
    EXPECT_EQ(again.record.TotalScore, base.record.TotalScore);
    EXPECT_EQ(again.record.BestStage, 60);
}

// Builds the normal block followed by the easy one, zero-filled. Stages are 16-bit with the low
// byte first, and the masks keep negative values intact. The hard stars lie in two areas: entries
// 0 to 9 at offsets 74 to 83, later ones from 88, so entry 11 lands at 89.
std::string oldBlocks(int16_t normalStage, int16_t easyStage, std::vector<uint8_t> hardStars)
{
    std::string normal(MigrationData::kNormalSize, '\0');
    std::string easy(MigrationData::kEasySize, '\0');
    normal[8] = static_cast<char>(normalStage & 0xFF);
    normal[9] = static_cast<char>((normalStage >> 8) & 0xFF);
    easy[2] = static_cast<char>(easyStage & 0xFF);
    easy[3] = static_cast<char>((easyStage >> 8) & 0xFF);
    for (size_t i = 0; i < hardStars.size(); ++i)
        normal[i < 10 ? 74 + i : 88 + i - 10] = static_cast<char>(hardStars[i]);
    return normal + easy;
}

TEST_F(DataSaveGame, OldVersionDataIsConvertedOnceAndCleared)
{
    TestHost host;
    folder.write(MigrationData::kFileName, oldBlocks(22, 4, {3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 2, 200}));
    int passes = 0;
    // Clearing should end the loop after one pass. The limit of 5 turns a block that will not go
    // away into a failed check instead of an endless loop.
    while (MigrationData::checkMigration() && passes < 5) {
        ++passes;
        g_Data._bExistSaveGame = 0;
        MyData_SaveGame();
        clearOldGlobalData();
    }
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(folder.exists(MigrationData::kFileName));
    SecurePref after(folder.path(), FileOps::standard());
    // Easy stage 4 is kept, normal stage 22 is brought down to 10, and hard gets 12, the last
    // stage with a star byte, past seven without one. The default of -1 tells a missing key from a
    // stored 0.
    EXPECT_EQ(after.getIntegerForKey("MyMissionLevel_0", -1), 4);
    EXPECT_EQ(after.getIntegerForKey("MyMissionLevel_1", -1), 10);
    EXPECT_EQ(after.getIntegerForKey("MyMissionLevel_2", -1), 12);
    EXPECT_EQ(after.getIntegerForKey("Mission1Level10_Star", -1), 1);
    EXPECT_EQ(after.getIntegerForKey("Mission0Level4_Star", -1), 1);
    EXPECT_EQ(after.getIntegerForKey("Mission0Level5_Star", -1), -1);
    EXPECT_EQ(after.getIntegerForKey("Mission2Level1_Star", -1), 3);
    EXPECT_EQ(after.getIntegerForKey("Mission2Level3_Star", -1), 1);
    EXPECT_EQ(after.getIntegerForKey("Mission2Level11_Star", -1), 2) << "from the second star area";
    EXPECT_EQ(after.getIntegerForKey("Mission2Level12_Star", -1), 3) << "a damaged star byte is capped";
    EXPECT_EQ(after.getIntegerForKey("Mission2Level13_Star", -1), -1);
}

TEST_F(DataSaveGame, OldDataThatCannotBeRemovedIsNotConvertedAgain)
{
    TestHost host;
    // Cutting the joined blocks at kNormalSize gives each half. Stages -1 and -3 are stored as
    // 0xFFFF and 0xFFFD and must count as 0; read as unsigned they would look like very high
    // stages.
    host.put("normal", oldBlocks(-1, -3, {}).substr(0, MigrationData::kNormalSize));
    host.put("easy", oldBlocks(-1, -3, {}).substr(MigrationData::kNormalSize));
    EXPECT_TRUE(MigrationData::checkMigration());
    EXPECT_EQ(MissionInfo::getMyLevel(GAMEMODE_NORMAL), 0);
    EXPECT_EQ(MissionInfo::getMyLevel(GAMEMODE_HARD), 0);
    EXPECT_EQ(MissionInfo::getMyLevel(GAMEMODE_EASY), 0);
    // The blocks are still there (nothing cleared them): the loop ends anyway.
    EXPECT_FALSE(MigrationData::checkMigration());
}

TEST_F(DataSaveGame, ShortOldBlocksCountAsAbsent)
{
    TestHost host;
    const std::string blocks = oldBlocks(5, 5, {});
    // The easy block is whole, so one short block is enough to refuse the host's pair.
    host.put("normal", blocks.substr(0, 50));
    host.put("easy", blocks.substr(MigrationData::kNormalSize));
    MigrationData data;
    EXPECT_FALSE(readOldGlobalData(&data)) << "short host block and no file";
    folder.write(MigrationData::kFileName, blocks.substr(0, 167));
    EXPECT_FALSE(readOldGlobalData(&data)) << "short file";
    // The host's normal block is still short, so this read succeeds by going on to the file.
    folder.write(MigrationData::kFileName, blocks);
    EXPECT_TRUE(readOldGlobalData(&data));
    EXPECT_EQ(data.normalStage(), 5);
}

} // namespace
