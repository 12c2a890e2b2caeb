// A game of hint moves on the classic screen, played back frame by frame. Each iteration is one frame of 1/60 s
// while the board swaps, crashes, falls and refills; the counters give the draw calls of the heaviest frame and
// the time of the frame's work outside GL (drawing off) and of the slowest such frame, by the wall clock and by
// the game thread's processor time, against the screen's budget of 1 ms and 40 draws.
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/PuzzleLayer.h"
#include "engine/director/Director.h"
#include "tests/play/PlayWorld.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

/// The game thread's own processor time: on a shared machine the wall clock of one frame also holds the time the
/// thread was kept off the processor, and the time it waited for the disk.
double threadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void playCascades(benchmark::State& state, bool drawing)
{
    // One world for the process: the preference store keeps writing into the first data folder.
    static playtest::PlayWorld world;
    auto& d = world.driver();
    playtest::PlayWorld::choose(GAMEMODE_HARD, 0);
    world.startClassic();
    engine::Director::instance().setDrawingEnabled(drawing);
    unsigned heaviest = 0;
    double slowest = 0;
    double slowestCpu = 0;
    int busyFrames = 0;
    for (auto _ : state) {
        PuzzleLayer* screen = world.screen();
        const bool idle = screen && screen->body()->m_sState == PZSTATE_IDLE && g_MsgManager.IsEmpty();
        if (idle) {
            state.PauseTiming();
            world.passHintPage();
            if (screen->body()->m_sResultState != PZRESULT_PLAYING || !world.playHintMove()) {
                // A new game once this one has ended.
                playtest::PlayWorld::choose(GAMEMODE_HARD, 0);
                world.startClassic();
            }
            state.ResumeTiming();
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMicros();
        d.frames(1);
        slowest = std::max(slowest,
                           std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        slowestCpu = std::max(slowestCpu, threadCpuMicros() - cpuStart);
        ++busyFrames;
        heaviest = std::max(heaviest, engine::Director::instance().getDrawCalls());
    }
    state.counters["heaviest_draws"] = static_cast<double>(heaviest);
    state.counters["slowest_frame_us"] = slowest;
    state.counters["slowest_frame_cpu_us"] = slowestCpu;
    state.counters["busy_frames"] = static_cast<double>(busyFrames);
}

} // namespace

static void BM_CascadeFrameWork(benchmark::State& state)
{
    playCascades(state, false);
}
static void BM_CascadeFrameDrawn(benchmark::State& state)
{
    playCascades(state, true);
}
BENCHMARK(BM_CascadeFrameWork)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_CascadeFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(1500);
BENCHMARK_MAIN();
