#pragma once

#include <cstdint>

/// The lifetime counters of classic play, and also one finished game's counters handed to the merge.
struct stScoreRecord
{
    int32_t BestStage = 0;
    int32_t LongestCombo = 0;
    int32_t BiggestScore = 0;
    int32_t TuplesMade = 0;
    int32_t CombosMade = 0;
    int32_t StagesCleared = 0;
    int32_t BestScore = 0;
    int32_t TotalScore = 0;
    int32_t TotalMove = 0;
    int32_t embestStage = 0;
    int32_t qxPoint = 0;
    int32_t TempData3 = 0;
};
