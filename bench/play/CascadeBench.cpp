// A game of hint moves on the classic screen, played back frame by frame. Each iteration is one frame of 1/60 s
// while the board swaps, crashes, falls and refills; the counters give the draw calls of the heaviest frame and
// the time of the frame's work outside GL (drawing off) and of the slowest such frame, against the screen's
// budget of 1 ms and 40 draws.
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/PuzzleLayer.h"
#include "engine/director/Director.h"
#include "tests/play/PlayWorld.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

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
        d.frames(1);
        slowest = std::max(slowest,
                           std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++busyFrames;
        heaviest = std::max(heaviest, engine::Director::instance().getDrawCalls());
    }
    state.counters["heaviest_draws"] = static_cast<double>(heaviest);
    state.counters["slowest_frame_us"] = slowest;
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
