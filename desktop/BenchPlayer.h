#pragma once

#include "desktop/FrameScript.h"
#include "engine/math/Geometry.h"

#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

/// The benchmark's player (`TESSARION_BENCH_GAMES=n`): signs a new player in as a person would (a nickname, OK,
/// then OK or back on the notices of the day) until the main menu shows, then plays n classic games of the first hard
/// stage, each move the rules' own first hint, tapped on the board one finger event a frame. A game ends when the rules
/// end it; the next one starts a second later. At the end it prints one line on stderr: the games played and the work
/// time of the frames in which the board was busy (swapping, crashing, falling, refilling) and of all frames.
class BenchPlayer : public FrameScript
{
public:
    static constexpr const char* kGamesVariable = "TESSARION_BENCH_GAMES";

    /// The player the environment asks for, or null.
    static std::unique_ptr<BenchPlayer> fromEnvironment();
    explicit BenchPlayer(int games);

    void beforeFrame() override;
    void afterFrame(double workSeconds) override;
    bool finished() const override;

private:
    struct TouchEvent
    {
        bool down = false;
        float x = 0, y = 0;
    };
    void reachMenu();
    void startGame();
    void play();
    void tap(const engine::Node* node);
    void tapView(engine::Vec2 view);
    void report();

    int m_games = 0;
    int m_played = 0;
    int m_framesLeftToNext = -1; // counting down to the next game; -1: none due
    int m_framesSinceMove = 0;
    int m_framesSinceAnswer = 0;
    bool m_inGame = false;
    bool m_signInSent = false;
    bool m_busy = false; // the board was busy in the frame being drawn
    bool m_reported = false;
    std::vector<TouchEvent> m_touches; // still to feed, one a frame
    std::vector<double> m_busyFrames;
    std::vector<double> m_allFrames;
};

} // namespace desktop
