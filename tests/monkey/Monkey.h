#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

/// How long and how roughly the monkey plays.
struct MonkeyOptions
{
    std::uint32_t seed = 1;
    /// Frames of 1/60 s to play, background frames included.
    long frames = 20000;
    /// Share of the server's answers that the proxy spoils.
    double faultShare = 0.15;
    /// One action in this many is drawn with GL; the others run with drawing off, which is many times faster.
    int drawEvery = 8;
    /// Share of the actions spent in purposeful streaks, in which the monkey mostly walks the way into a game and
    /// plays it out; the rest of the time, and now and then within a streak, it acts at random.
    double purpose = 0.7;
};

/// What one run did and found.
struct MonkeyReport
{
    std::uint32_t seed = 0;
    long frames = 0;
    long actions = 0;
    int moves = 0;        ///< real matching swaps on a play board
    int gamesStarted = 0; ///< play screens opened on a stage (the lessons not counted)
    int questGames = 0;   ///< of them on a quest stage
    int lessons = 0;      ///< play screens opened on a lesson
    int levelEnds = 0;    ///< levels whose rule body left play: cleared, failed, over or offering a continue
    int levelsCleared = 0;
    int resultPopups = 0; ///< result popups that came up
    int pageTurns = 0;    ///< pages turned on a play screen to the next level or stage
    int menuReturns = 0;  ///< arrivals on the main menu from a play screen that saw a level end
    int contextLosses = 0;
    int backgrounds = 0;
    int restarts = 0; ///< quits answered Yes, after which the title is started again
    int serverAnswers = 0;
    int serverFaults = 0; ///< answers the proxy spoiled
    /// Engine objects alive and heap bytes in use at each arrival on the main menu from a play screen that saw a
    /// level end.
    std::vector<std::size_t> liveObjects;
    std::vector<std::size_t> heapBytes;
    /// Faults found; empty for a clean run.
    std::vector<std::string> findings;

    /// One line of figures, then a line for each finding.
    std::string summary() const;
};

/// Plays the whole game on one seed: the application object under the test driver, with the real stand-in
/// server behind a faulty proxy on loopback. It taps (mostly real buttons), drags, types, presses back, goes
/// to the background, loses the GL context, lets time pass and makes real matching moves on the play boards, and
/// reports missing pictures and texts, error lines, states that no input leads out of, and memory that grows
/// from game to game. One run a process: the game's services are process-wide.
MonkeyReport runMonkey(const MonkeyOptions& options);

} // namespace monkey
