#pragma once

#include "engine/math/Geometry.h"

#include <cmath>
#include <optional>

/// Where the 5 by 7 board lies on a play screen. Both screens share the columns; the quest board sits 17 points
/// lower. Row 0 is the top row.
struct BoardGeometry
{
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;
    static constexpr int kCells = kColumns * kRows;
    static constexpr float kScreenHeight = 568;
    static constexpr float kCellWidth = 52;
    static constexpr float kCellHeight = 53;
    static constexpr float kLeft = 45;
    static constexpr float kFirstCentreX = 71;

    /// Distance from the top of the screen to the centre of row 0 (classic 111.5, quest 128.5).
    float firstCentreFromTop = 111.5f;

    static BoardGeometry classic() { return BoardGeometry{111.5f}; }
    static BoardGeometry quest() { return BoardGeometry{128.5f}; }

    /// Distance from the top of the screen to the board's top edge.
    float top() const { return firstCentreFromTop - 26.5f; }
    /// The centre of a board position; fractional positions are allowed (texts at a centroid).
    engine::Vec2 centre(float column, float row) const
    {
        return {kFirstCentreX + kCellWidth * column, kScreenHeight - (firstCentreFromTop + kCellHeight * row)};
    }
    /// The cell under a view location (top left origin, y down). Nothing left of or above the board; cells right
    /// of or below it come back out of range, for the rule body to refuse.
    std::optional<engine::Vec2> cellAt(engine::Vec2 view) const
    {
        const float dx = view.x - kLeft;
        const float dy = view.y - top();
        if (dx < 0 || dy < 0)
            return std::nullopt;
        return engine::Vec2{std::floor(dx / kCellWidth), std::floor(dy / kCellHeight)};
    }
    static int index(int column, int row) { return row * kColumns + column; }
};
