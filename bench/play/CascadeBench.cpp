// Games of hint moves on the classic screen, played back frame by frame. Each iteration is one frame of 1/60 s
// while the board is busy: the begin reveal of a new game, then swaps, crashes, falls and refills. The counters
// give, over those busy frames, the median and the slowest of the frame's work outside GL (drawing off), by the
// game thread's processor time and by the wall clock, and the median and the heaviest draw calls, against the
// screen's budget of 1 ms and 40 draws. The first frame of a game, in which the screen opens behind the menu's
// fade, is given apart (`first_frame_cpu_us`), as are the frames over the budget (`frames_over_1ms`) and the rune
// sprites a game's board used (`rune_sprites`, 35 when they are made once).
//
// Measured (RelWithDebInfo, 15 cores, load average 130 from other builds, three runs): busy frames' processor time
// median 4-6 us, slowest 0.71-0.94 ms (the end-of-move saves, by the profile), none over 1 ms; first frame 1.8-2.9 ms;
// draws median 22, heaviest 30; 35 rune sprites.
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/play/BoardView.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/ui/SoundManager.h"
#include "engine/director/Director.h"
#include "tests/play/PlayWorld.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <set>
#include <vector>

namespace {

/// The game thread's own processor time: on a shared machine the wall clock of one frame also holds the time the
/// thread was kept off the processor, and the time it waited for the disk.
double threadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

template <class T> double median(std::vector<T> values)
{
    if (values.empty())
        return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return static_cast<double>(*middle);
}

template <class T> double largest(const std::vector<T>& values)
{
    return values.empty() ? 0 : static_cast<double>(*std::max_element(values.begin(), values.end()));
}

/// What the busy frames took.
struct FrameLog
{
    std::vector<double> cpu;
    std::vector<double> wall;
    std::vector<unsigned> draws;
    double firstFrameCpu = 0;
    /// Every rune sprite the board showed in a game, and the most of any game: 35 when they are made once, with
    /// the board.
    std::set<const engine::Sprite*> runes;
    std::size_t mostRunes = 0;

    void noteRunes(PuzzleLayer& screen)
    {
        for (int y = 0; y < BoardGeometry::kRows; ++y)
            for (int x = 0; x < BoardGeometry::kColumns; ++x)
                runes.insert(screen.boardView()->rune(x, y));
        mostRunes = std::max(mostRunes, runes.size());
    }

    void report(benchmark::State& state) const
    {
        state.counters["busy_frames"] = static_cast<double>(cpu.size());
        state.counters["median_frame_cpu_us"] = median(cpu);
        state.counters["slowest_frame_cpu_us"] = largest(cpu);
        state.counters["median_frame_us"] = median(wall);
        state.counters["slowest_frame_us"] = largest(wall);
        state.counters["median_draws"] = median(draws);
        state.counters["heaviest_draws"] = largest(draws);
        state.counters["frames_over_1ms"] =
            static_cast<double>(std::count_if(cpu.begin(), cpu.end(), [](double us) { return us > 1000; }));
        state.counters["first_frame_cpu_us"] = firstFrameCpu;
        state.counters["rune_sprites"] = static_cast<double>(mostRunes);
    }
};

/// The board waits for the player: no phase runs and no message waits.
bool boardIdle(PuzzleLayer& screen)
{
    const auto* body = screen.body();
    return body->m_sState == PZSTATE_IDLE && !(body->m_nFlags & PZBODY_LOCKED) && g_MsgManager.IsEmpty() &&
           screen.boardView()->revealCount() == 0;
}

/// The game has been lost: what follows is the continue offer or the result, not the board.
bool gameLost(PuzzleLayer& screen)
{
    const auto state = screen.body()->m_sResultState;
    return state == PZRESULT_LEVELFAIL || state == PZRESULT_GAMEOVER || state == PZRESULT_CONTINUE;
}

/// Opens a new classic game of the first hard stage; its first frame runs with the next step.
void openGame()
{
    playtest::PlayWorld::choose(GAMEMODE_HARD, 0);
    engine::Scene* scene = PuzzleLayer::scene(1, 0, SUBLAYER_EASY);
    auto& director = engine::Director::instance();
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
}

void playCascades(benchmark::State& state, bool drawing)
{
    // One world for the process: the preference store keeps writing into the first data folder.
    static playtest::PlayWorld world;
    // The title screen has made the sound manager, which loads every sound effect, and read the player's account
    // long before play.
    SoundManager::sharedSoundManager();
    LoginInfo::sharedInstance();
    auto& d = world.driver();
    engine::Director::instance().setDrawingEnabled(drawing);
    FrameLog log;
    openGame();
    bool firstFrame = true;
    for (auto _ : state) {
        PuzzleLayer* screen = firstFrame ? nullptr : world.screen();
        const bool waiting = screen && (boardIdle(*screen) || gameLost(*screen) || d.find<HintGameLayer>());
        if (waiting) {
            // The player's turn: the picture hint before play, a hint move, or a new game once this one is lost.
            state.PauseTiming();
            log.noteRunes(*screen);
            if (gameLost(*screen) || (!world.passHintPage() && boardIdle(*screen) && !world.playHintMove())) {
                openGame();
                firstFrame = true;
                log.runes.clear();
            }
            state.ResumeTiming();
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMicros();
        d.frames(1);
        const double cpu = threadCpuMicros() - cpuStart;
        const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        if (firstFrame) {
            log.firstFrameCpu = std::max(log.firstFrameCpu, cpu);
            firstFrame = false;
            continue;
        }
        log.cpu.push_back(cpu);
        log.wall.push_back(wall);
        log.draws.push_back(engine::Director::instance().getDrawCalls());
    }
    log.report(state);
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
