#pragma once

#include "Classes/rules/KPuzzleData.h"

#include <cstdint>

/// Gravity and the swap test, shared by both rule bodies; the body fills new cells and hears of every
/// fall through the hooks. Holds no data of its own.
class KPuzzleLogic_Base
{
public:
    virtual ~KPuzzleLogic_Base() = default;

    /// Writes a new rune into a cell that has just become the top of its column (or of a new board).
    virtual void GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell, bool fromTop) = 0;
    /// A cell moves from (x1, y1) to (x2, y2); colour 0xFFFF for a hidden-colour stone.
    virtual void GD__StartFall(std::uint16_t colour, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                               std::int16_t y2) = 0;
    virtual void M__CrashOperation(KPuzzleData& data, KPuzzleCell& first, std::int16_t x, std::int16_t y,
                                   std::int16_t kind, std::int16_t length) = 0;
    virtual void M__GatherOperation_Step1(KPuzzleData& data, KPuzzleCell& first, std::int16_t x, std::int16_t y,
                                          std::int16_t length, std::int16_t kind) = 0;
    virtual void M__GatherOperation_StepFinal(KPuzzleData& data) = 0;
    virtual void M__MatchFailed(KPuzzleData& data) = 0;

    /// Removes matched cells and refills from the top, silently (board generation).
    void Drop(KPuzzleData& data);
    /// The same, flagging and reporting every cell that moves or enters.
    void Drop_WithFall(KPuzzleData& data);
    /// Both cells on the board, neither frozen, and dx² + dy² within range.
    static bool Changable(const KPuzzleData& data, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                          int range);

private:
    void refillColumn(KPuzzleData& data, int x, int matched, bool withFall);
};
