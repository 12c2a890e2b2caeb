// Speed and memory of the rules core: whole moves with the screen's waits released at once, and the
// hint search on a board that has no hint. Each move is also counted for heap allocations, which must
// be none from the touch to the end of the move.
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

/// A classic body ready for moves: the tutorial's fixed target keeps the stage tables out of it.
void prepare(KPuzzleBody_SinglePlay& body, unsigned seed)
{
    body.M__Init(5, 7);
    body.m_nPlayType = 1;
    body.m_nTutorialIndex = 0;
    body.M__PrepareForGame(seed, seed);
    body.M__StartGame();
    g_MsgManager.Reset();
}

/// Takes the posted messages out, as the pump does.
void drain()
{
    while (!g_MsgManager.IsEmpty())
        g_MsgManager.Pop();
}

/// Runs the move cycle to its end, writing each wait's threshold as soon as the body enters it.
void finishMove(KPuzzleBody_SinglePlay& body)
{
    while (body.m_sState != PZSTATE_IDLE && body.m_sState != PZSTATE_SELECTED) {
        body.m_fChangeTime = kChangeWait;
        body.m_fCrashTime = kCrashWait;
        body.m_fDropTime = kDropWait;
        body.GD__ACT_Match(kShowRecordTime);
        drain();
    }
}

/// One move of a recorded game: the two touches, with the counters that keep the game from ending.
void playMove(KPuzzleBody_SinglePlay& body, const stHintArray::Entry& swap)
{
    body.setCurLevelMana(0);
    body.setMovePoint(100);
    body.CTRL_SelectRune(swap.x1, swap.y1);
    body.CTRL_SelectRune(swap.x2, swap.y2);
    finishMove(body);
}

/// Plays a seeded game by its hints and keeps the swaps, so that it can be played again exactly.
std::vector<stHintArray::Entry> recordGame(unsigned seed, int length)
{
    KPuzzleBody_SinglePlay body;
    prepare(body, seed);
    std::vector<stHintArray::Entry> swaps;
    stHintArray hint;
    while (static_cast<int>(swaps.size()) < length && body.MakeHint(hint)) {
        swaps.push_back(hint.entry[0]);
        playMove(body, hint.entry[0]);
    }
    return swaps;
}

void WholeMoves(benchmark::State& state)
{
    const unsigned seed = 1335337326;
    const std::vector<stHintArray::Entry> game = recordGame(seed, 300);
    KPuzzleBody_SinglePlay body;
    long moves = 0, lines = 0, allocations = 0;
    for (auto _ : state) {
        prepare(body, seed);
        const long before = testsupport::allocationCount();
        for (const stHintArray::Entry& swap : game) {
            playMove(body, swap);
            lines += body.m_PuzzleData.m_bMoveLines;
        }
        allocations += testsupport::allocationCount() - before;
        moves += static_cast<long>(game.size());
    }
    state.SetItemsProcessed(moves);
    state.counters["moves_per_game"] = static_cast<double>(game.size());
    state.counters["lines_per_move"] = static_cast<double>(lines) / static_cast<double>(moves ? moves : 1);
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
        state.SkipWithError("a move allocated on the heap");
}
BENCHMARK(WholeMoves);

void HintOnABoardWithoutHint(benchmark::State& state)
{
    KPuzzleBody_SinglePlay body;
    prepare(body, 7);
    // Colour (x + 2y) mod 5: every line holds each colour at most once in four cells, so no one or two
    // swaps can make a run and the search goes through both depths.
    KPuzzleBoard& board = body.m_PuzzleData.m_Board;
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x) {
            board.at(x, y).reset();
            board.at(x, y).setColor((x + 2 * y) % 5);
        }
    stHintArray hint;
    for (auto _ : state)
        benchmark::DoNotOptimize(body.MakeHint(hint));
    if (hint.count != 0)
        state.SkipWithError("the board has a hint");
}
BENCHMARK(HintOnABoardWithoutHint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
