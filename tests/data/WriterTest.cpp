// The stores' files written on the write queue's thread: in the order handed over, read back as handed over,
// and a failure reported with the old file kept.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/SecurePref.h"
#include "DataFolder.h"
#include "SavedBodies.h"
#include "TestHost.h"
#include "engine/base/Log.h"
#include "engine/platform/WriteQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Files = std::vector<std::string>;

constexpr const char* kMain = "PrefData.dat";

/// Spins until the condition holds, for conditions another thread is bound to bring about; false if it still does
/// not hold long after any healthy run would have seen it, so that a regression fails where it would hang.
template <class F> [[nodiscard]] bool until(F condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::yield();
    }
    return true;
}

/// Installs the gated disk for the test, and however the test ends opens it and puts the standard operations back,
/// so that a test that stops early leaves no write held at a gate that is gone.
class GateInstalled
{
public:
    explicit GateInstalled(GatedFileOps& gate) : m_gate(gate) { FileOps::install(&m_gate); }
    ~GateInstalled()
    {
        m_gate.open();
        FileOps::install(nullptr);
    }
    GateInstalled(const GateInstalled&) = delete;
    GateInstalled& operator=(const GateInstalled&) = delete;

private:
    GatedFileOps& m_gate;
};

constexpr const char* kFirstFlushHeld = "the store's first flush never reached the disk";

// A disk that lets nothing through until every write is handed over: the game thread goes on at once, and the
// files then land exactly in the order given, none left out.
TEST(DataWriter, FilesLandInTheOrderTheyWereHandedOver)
{
    DataFolder folder;
    GatedFileOps slow;
    TestHost host;
    GateInstalled gate(slow);
    SecurePref* store = SecurePref::sharedInstance();
    MyData_LoadGame();
    LoginInfo::sharedInstance(); // whose first use flushes the store
    ASSERT_TRUE(until([&] { return slow.held() == 1; })) << kFirstFlushHeld;
    for (int step = 1; step <= 3; ++step) {
        store->setIntegerForKey("step", step);
        store->flush();
    }
    g_Data._bExistSaveGame = 1;
    g_Data._stSaveBody = SavedBodies::marked(5);
    MyData_SaveGame();
    g_Data._bExistSaveGame = 0;
    MyData_SaveGame();
    EXPECT_EQ(engine::WriteQueue::instance().pending(), 12u) << "eight files and four byte stores";
    EXPECT_TRUE(slow.landed().empty());

    slow.open();
    FileOps::install(nullptr);
    EXPECT_EQ(slow.landed(), (Files{kMain, "PrefData.dat_", kMain, "PrefData.dat_", kMain, "PrefData.dat_", kMain,
                                    "SaveGame.bin", "PrefData.dat_", kMain, "PrefData.dat_", kMain}));
    SecurePref reread(folder.path(), FileOps::standard());
    EXPECT_EQ(reread.getIntegerForKey("step", 0), 3);
    EXPECT_FALSE(reread.getBoolForKey("bPlayingGame", true));
}

/// A host that keeps each byte store the moment it is told, as the phone's Java part does, and notes how many of
/// the files handed over before had landed by then.
class KeepsAtOnce : public TestHost
{
public:
    explicit KeepsAtOnce(const GatedFileOps& disk) : m_disk(disk) {}
    void saveGameData(const std::vector<std::uint8_t>& bytes, const std::string& name) override
    {
        TestHost::saveGameData(bytes, name);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_told.push_back(name + " after " + std::to_string(m_disk.landed().size()));
    }
    Files told() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_told;
    }

private:
    const GatedFileOps& m_disk;
    mutable std::mutex m_mutex;
    Files m_told;
};

// The byte stores keep their turn among the files: the host hears that a game is there only after the files
// before it, and that it has ended only once the preference file that holds the end (its stars, gold and gems)
// has landed. Told at once, a kill in between lost the end and the game with it.
TEST(DataWriter, AHostThatKeepsBytesAtOnceIsToldInTurnWithTheFiles)
{
    DataFolder folder;
    GatedFileOps slow;
    KeepsAtOnce host(slow);
    GateInstalled gate(slow);
    MyData_LoadGame();
    LoginInfo::sharedInstance(); // whose first use flushes the store
    ASSERT_TRUE(until([&] { return slow.held() == 1; })) << kFirstFlushHeld;
    g_Data._bExistSaveGame = 1;
    g_Data._stSaveBody = SavedBodies::marked(5);
    MyData_SaveGame();
    g_Data._bExistSaveGame = 0;
    MyData_SaveGame();
    EXPECT_TRUE(host.told().empty()) << "told while no file had landed";

    slow.open();
    FileOps::install(nullptr);
    // The first flush; then the game's stores, its file and its flush; then the end's flush and the store.
    EXPECT_EQ(slow.landed(), (Files{kMain, "SaveGame.bin", "PrefData.dat_", kMain, "PrefData.dat_", kMain}));
    EXPECT_EQ(host.told(), (Files{"version after 1", "existSG after 1", "body after 1", "existSG after 6"}));
    EXPECT_EQ(host.store("existSG"), std::string(1, '\0'));
}

// A store made while its file is still queued (as a second start in one process reads it) waits for the write.
TEST(DataWriter, AReadOfAFileWithAWriteQueuedSeesTheNewBytes)
{
    DataFolder folder;
    GatedFileOps slow;
    {
        SecurePref store(folder.path(), FileOps::standard());
        store.setStringForKey("state", "old");
        store.flush();
    }
    SecurePref store(folder.path(), slow);
    store.setStringForKey("state", "new");
    store.flush();
    std::atomic<bool> done{false};
    // Opens the disk only once the reader waits for the queue, so a reader that did not wait reads "old".
    std::thread disk([&] {
        if (!until([&] { return done || engine::WriteQueue::instance().waiting() > 0; }))
            ADD_FAILURE() << "the reader neither waited for the queue nor read";
        slow.open();
    });
    const std::string read = SecurePref(folder.path(), FileOps::standard()).getStringForKey("state", "none");
    done = true;
    slow.open();
    disk.join();
    EXPECT_EQ(read, "new");
}

// Each write that fails leaves the file before it, says why in the log, and the game thread learns of it at its
// next flush.
TEST(DataWriter, AFailedWriteIsLoggedWithItsReasonAndKeepsTheOldFile)
{
    DataFolder folder;
    {
        SecurePref store(folder.path(), FileOps::standard());
        store.setStringForKey("state", "old");
        store.flush();
    }
    const std::string old = *folder.read(kMain);
    std::mutex mutex;
    std::vector<std::string> errors;
    engine::setLogObserver([&](bool error, const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        if (error)
            errors.push_back(line);
    });
    // The disk fills up right after the store has read its files: the main file and the copy, which it proves
    // readable.
    FaultyFileOps full(3, FaultyFileOps::Mode::DiskFull);
    SecurePref store(folder.path(), full);
    ASSERT_EQ(full.calls(), 2);
    store.setStringForKey("state", "new");
    EXPECT_TRUE(store.flush()) << "handed over, nothing known to have failed yet";
    engine::WriteQueue::instance().drain();
    EXPECT_TRUE(store.lastWriteFailed());
    EXPECT_FALSE(store.flush()) << "the failure shows at the next flush";
    engine::WriteQueue::instance().drain();
    engine::setLogObserver(nullptr);
    EXPECT_EQ(folder.read(kMain), old);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "PrefData.dat could not be written: No space left on device");
}

} // namespace
