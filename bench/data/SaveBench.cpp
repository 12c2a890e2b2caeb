// The end-of-move save of the play screens: the ready-game choice and the game in progress, with the server's
// 200-stage table cached in the preference store, each save flushing the store and replacing SaveGame.bin.
// The game thread only hands the bytes over; the queue's thread does the writing. The first benchmark times what
// the game thread spends, the second the whole save until it is on disk.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StringUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string makeFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessarion-bench-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern + "/";
}

/// The store of a player some way into the game: the cached raw data, stars of every stage, statistics.
void fillStore(SecurePref& store)
{
    std::string raws = R"({"mission":{"raws":[)";
    for (int stage = 1; stage <= 200; ++stage) {
        raws += StringUtil::getFormatString(R"(%s{"data":"%d/%d/%d/%d/5/1/25/9000,6000/x/2/3,4/3/2/15000,30000/120"})",
                                            stage > 1 ? "," : "", stage, stage > 150 ? 2 : 1, 1 + stage % 3, stage);
        for (int mode = 0; mode < 4; ++mode)
            store.setIntegerForKey(StringUtil::getFormatString("Mission%dLevel%d_Star", mode, stage), stage % 4);
    }
    raws += R"(]},"reward":{"raws":[{"data":"1/1/100"},{"data":"2/2/5"}]}})";
    store.setStringForKey("GetRawData", raws);
    for (const char* key : {"ST_Gem", "ST_GoldCount", "ST_Level", "ST_RemainHeart", "ChanceNum", "_TotalScore"})
        store.setIntegerForKey(key, 12345);
    store.setStringForKey("ST_Nickname", "Rune$Master");
    store.flush();
}

/// The data folder of the process-wide store, made once (the benchmark runs its function several times).
struct BenchFolder
{
    BenchFolder() : path(makeFolder())
    {
        engine::FileUtils::instance().setWritablePath(path);
        fillStore(*SecurePref::sharedInstance());
        MyData_LoadGame();
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

void endOfMoveSaves(benchmark::State& state, bool toDisk)
{
    static BenchFolder bench;
    const std::string& folder = bench.path;
    g_Data._bExistSaveGame = 1;
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_NORMAL, 3);
    engine::WriteQueue& queue = engine::WriteQueue::instance();
    for (auto _ : state) {
        ReadyGameInfo::sharedInstance()->saveData();
        MyData_SaveGame();
        if (toDisk) {
            queue.drain();
        } else {
            // One move's saves at a time, as play makes them: the writing stays out of the game thread's time.
            state.PauseTiming();
            queue.drain();
            state.ResumeTiming();
        }
    }
    state.counters["store_bytes"] = static_cast<double>(std::filesystem::file_size(folder + "PrefData.dat"));
}

void BM_EndOfMoveSave(benchmark::State& state)
{
    endOfMoveSaves(state, false);
}
// A fixed count: each iteration also waits, untimed, for its writes.
BENCHMARK(BM_EndOfMoveSave)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_EndOfMoveSaveOnDisk(benchmark::State& state)
{
    endOfMoveSaves(state, true);
}
BENCHMARK(BM_EndOfMoveSaveOnDisk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
