#pragma once

#include <cstdint>

/// The four play modes. Also the index of the per-mode stage tables, reached stages and weekly ranks.
enum GameMode : int32_t
{
    GAMEMODE_EASY = 0,
    GAMEMODE_NORMAL = 1,
    GAMEMODE_HARD = 2,
    GAMEMODE_QUEST = 3,
};

inline constexpr int kGameModeCount = 4;

/// True for the modes whose stages have one level each.
inline constexpr bool isOneStageGameMode(GameMode mode)
{
    return mode == GAMEMODE_HARD || mode == GAMEMODE_QUEST;
}

/// True for a value that names one of the four modes.
inline constexpr bool isValidGameMode(int mode)
{
    return mode >= GAMEMODE_EASY && mode <= GAMEMODE_QUEST;
}
