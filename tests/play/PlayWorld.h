#pragma once

#include "Classes/data/GameMode.h"
#include "tests/support/Driver.h"

#include <string>
#include <utility>
#include <vector>

class KPuzzleBody_SinglePlay;
class PuzzleLayer;

namespace playtest {

/// What a play screen needs before it runs, as the title screen leaves it: the driver, the sprite sheets, stage
/// tables for every mode, three chances, no saved game, and the message pump. One world a test.
class PlayWorld
{
public:
    PlayWorld();
    /// With a driver of its own options (a room for larger windows).
    explicit PlayWorld(testsupport::Driver::Options options);
    ~PlayWorld();

    testsupport::Driver& driver() { return m_driver; }
    /// Chooses the stage and level of the next classic game, with no items.
    static void choose(GameMode mode, int stage, int level = 1);
    /// Replaces the stage tables with one quest stage record and chooses it.
    static void chooseQuestStage(const std::string& record);
    /// Runs a new classic game (or another start kind) and steps to the start of play.
    PuzzleLayer* startClassic(int kind = 1, int arg = 0);
    PuzzleLayer* screen() const;
    /// Steps until the board takes touches again (or `seconds` have passed), starting play from the picture hint
    /// on the way; false when it stayed locked.
    bool settle(float seconds = 20);
    /// Taps the start button of the picture hint before play, when it is up.
    bool passHintPage();
    /// Taps the swap of the body's first hint: the first cell, then the target. False when no move exists.
    bool playHintMove();
    /// Plays hint moves whenever the board is free until a layer of type T is up; null when it never came.
    template <class T> T* playUntil(int rounds = 40)
    {
        for (int i = 0; i < rounds; ++i) {
            if (T* layer = m_driver.find<T>())
                return layer;
            if (settle(6))
                playHintMove();
            m_driver.step(0.5f);
        }
        return m_driver.find<T>();
    }
    /// The view location of a cell's centre on the classic board.
    static engine::Vec2 cellView(int column, int row);
    /// A path in the test's temporary folder for a screenshot.
    std::string shotPath(const std::string& name) const;

private:
    testsupport::Driver m_driver;
};

/// Whether the sound file has been played since the driver's sounds were last cleared.
bool heard(const testsupport::Driver& d, const std::string& file);

/// The text and on-screen box of every label shown under `root`.
std::vector<std::pair<std::string, engine::Rect>> shownLabelBoxes(testsupport::Driver& d, const engine::Node* root);
/// Every label under `root` that is shown lies inside the screen's width.
void expectLabelsOnScreen(testsupport::Driver& d, const engine::Node* root, const std::string& where);

} // namespace playtest
