#pragma once

#include "tests/support/Driver.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class LayerPopup;

namespace journey {

/// The wall clock of every run of a journey, the game's and the server's: noon, so that a restart signs in on
/// the same day and gets no second daily reward.
inline constexpr std::int64_t kNoon = 1767268800;

/// The stages the journeys play: normal stage 1, whose first level any match clears and whose second no play
/// can, and quest stage 1, which a match clears.
inline constexpr int kClassicStage = 0;
inline constexpr int kQuestStage = 0;

/// What a player has and where the game stands, as text: "gold", "gems", "hearts", "stars" (of the two
/// stages played), "quest_open" and "place" ("register", "menu", "classic L2 M8", "quest S1 M5", "continue", "result").
using Observed = std::map<std::string, std::string>;

/// Plays the whole game from the title through the driver, by touches, as a player would.
class Player
{
public:
    explicit Player(testsupport::Driver& driver) : d(driver) {}

    /// Where the game stands once it waits for the player; "" while it is busy (an animation, a popup on its
    /// way, a sign-in under way).
    std::string place() const;
    /// The purse and the stars as the game holds them, with `place`.
    Observed observe() const;
    /// Steps until the game waits for the player in the same place for a second; false after `seconds`.
    bool settle(float seconds = 40);
    /// Steps a frame. While a request is out, the clock is held to the pace of the loopback server, which
    /// answers in real time: run ahead, the game would give the request up before the reply could come.
    void frame();
    void step(float seconds);
    /// Called after every frame the player steps.
    std::function<void()> onFrame;
    /// Steps until `done` holds, at most `seconds` of game time, or `realSeconds` when that is longer.
    template <class F> bool stepUntil(F done, float seconds = 40, double realSeconds = 0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        for (float t = 0; t < seconds || std::chrono::steady_clock::now() < end; t += 0.1f) {
            if (done())
                return true;
            step(0.1f);
        }
        return done();
    }

    /// Goes through the title: the daily reward, the notices, the nickname of a new player when `nickname` is
    /// given; answers the resume question with `resume`. True once the main menu or a play screen is up, or the
    /// nickname is asked for and none is given; `offered` tells whether the resume question came.
    bool passTitle(bool resume, bool* offered = nullptr, const std::string& nickname = "");

    /// Says no to the lessons that the first list of a new player offers; true when it did.
    bool declineLessons();
    /// The last popup that is shown, or null; `answer` taps its button of that result.
    LayerPopup* topPopup() const;
    bool answer(int result);

    /// Taps the swap of the first hint on the live board; false when there is none.
    bool swap();
    /// The moves played on the live board.
    int movesMade() const;
    /// Taps the first item slot of the play bar that holds an item.
    bool useItem();
    /// Taps Yes or No on the continue offer.
    bool answerContinue(bool yes);
    /// Taps the last button of the result popup (home, or the only one), once its buttons are up.
    bool tapResultButton(bool last = true);

    /// From where the game waits, goes one step on: a move, the continue offer or the result answered, a
    /// game started from the menu. True when the game took it.
    bool goOn();

private:
    testsupport::Driver& d;
};

/// Whether the sprite shows the frame.
bool showsFrame(const engine::Node* node, const std::string& frame);

} // namespace journey
