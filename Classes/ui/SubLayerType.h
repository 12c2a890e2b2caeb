#pragma once

/// Which view of the main menu a screen opens or returns to: a classic level map, the quest stage map or the mode
/// selection. A play screen keeps the one it returns to.
enum SubLayerType : int
{
    SUBLAYER_EASY = 0,
    SUBLAYER_NORMAL = 1,
    SUBLAYER_HARD = 2,
    SUBLAYER_QUEST = 3,
    SUBLAYER_SELECT_MODE = 4,
};
