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

/// Plays stages on the real rule bodies, as the play screens drive them but with every animation over at once,
/// no item and no continue. The stage tables must already be loaded.
class StagePlayer
{
public:
    /// Plays one classic level (1 to 5; hard stages have one) from its first move; true when cleared.
    static bool playClassicLevel(int mode, int stage, int level, Bot bot, std::uint32_t seed);
    /// Plays a classic stage level after level with the game's three lives; true when every level is cleared.
    static bool playClassicStage(int mode, int stage, Bot bot, std::uint32_t seed);
    /// Plays one quest stage; true when cleared.
    static bool playQuestStage(int stage, Bot bot, std::uint32_t seed);
};

} // namespace tessarion::balance
