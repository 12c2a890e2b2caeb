#pragma once

#include <cstdint>

namespace tessarion::balance {

/// The three players of the balance check.
enum class Bot
{
    Hint,      ///< swaps what the game's hint shows
    Lookahead, ///< tries every swap and looks one swap further
    Spirit,    ///< the same, and goes for spirit stones
};

/// Seconds a player takes for one move in a time stage: looking, deciding, and watching the runes fall.
inline constexpr float kSecondsPerMove = 2.0f;

/// How a game went: won or not, and the swaps it took.
struct Outcome
{
    bool cleared = false;
    int moves = 0;
    explicit operator bool() const { return cleared; }
};

/// Plays stages on the real rule bodies, as the play screens drive them but with every animation over at once,
/// no item and no continue. The stage tables must already be loaded.
class StagePlayer
{
public:
    /// Plays one classic level (1 to 5; hard stages have one) from its first move; and how many swaps it took.
    static Outcome playClassicLevel(int mode, int stage, int level, Bot bot, std::uint32_t seed);
    /// Plays a classic stage level after level with the game's three lives; cleared when every level is, with the swaps
    /// of them all.
    static Outcome playClassicStage(int mode, int stage, Bot bot, std::uint32_t seed);
    /// Plays one quest stage; and how many swaps it took.
    static Outcome playQuestStage(int stage, Bot bot, std::uint32_t seed);
};

} // namespace tessarion::balance
