#pragma once

#include <cstdint>

/// How a level ended, as the play screen tells the result popup.
enum eRESULT : std::int32_t
{
    RESULT_LEVEL_CLEAR = 0,
    RESULT_LEVEL_FAIL = 1,
    RESULT_STAGE_CLEAR = 2,
    RESULT_GAME_OVER = 3,
};

/// The argument of the play screens' `sendMissionComplete`.
enum GameResult : std::int32_t
{
    GAMERESULT_CLEARED = 1,
    GAMERESULT_FAILED = 2,
};
