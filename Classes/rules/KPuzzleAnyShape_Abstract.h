#pragma once

#include <vector>

/// A figure of cells on a small grid: each position holds a colour index 0 to 4, or -1 where the
/// figure has no cell. Row 0 is the lowest row of the figure on the board.
class KPuzzleAnyShape_Abstract
{
public:
    virtual ~KPuzzleAnyShape_Abstract() = default;

    /// Stores the size and makes the cell array; every position starts as -1.
    void Create(long width, long height);
    int GetCell(long col, long row) const { return m_Cells[static_cast<std::size_t>(row * m_nWidth + col)]; }
    void SetCell(long col, long row, long value)
    {
        m_Cells[static_cast<std::size_t>(row * m_nWidth + col)] = static_cast<int>(value);
    }
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    /// Number of positions that hold a cell.
    int cellCount() const;

private:
    std::vector<int> m_Cells;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
