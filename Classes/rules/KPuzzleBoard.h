#pragma once

#include "Classes/rules/ByteRecord.h"
#include "Classes/rules/KPuzzleCell.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Saved form of a board: column by column, 7 cells of 8 bytes each, column x at offset 56 x.
using stPuzzleBoard = ByteRecord<280>;

inline constexpr std::uint32_t PZBOARD_CREATED = 0x1;

/// The grid of rune cells; each cell is a block of its own, so that a swap moves blocks, not contents.
///
/// x is the column (0 at the left), y the row (0 at the top); cell (x, y) is element y * cols + x.
class KPuzzleBoard
{
public:
    static constexpr int kSavedColumnStride = 56;
    static constexpr int kSavedCellSize = 8;

    /// Makes fresh cells for this size; a board that already has this size keeps its cells.
    void CreateBoardAndCell(std::uint8_t width, std::uint8_t height);
    bool bExistMatchedCell() const;
    /// Swaps the two cell blocks (the pointers, not the contents).
    void ChangeCell(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2);
    /// Copies every cell's contents from a board of the same size.
    void CopyData(const KPuzzleBoard& source);
    void Save(stPuzzleBoard& out) const;
    void Load(const stPuzzleBoard& in);

    /// The cell at (x, y), unchecked: callers pass positions on the board.
    KPuzzleCell& at(int x, int y) { return *m_ppCell[static_cast<std::size_t>(y * m_bCols + x)]; }
    const KPuzzleCell& at(int x, int y) const { return *m_ppCell[static_cast<std::size_t>(y * m_bCols + x)]; }
    /// The cell at (x, y), or null off the board; for the screens.
    const KPuzzleCell* GetCell(int x, int y) const
    {
        return contains(x, y) ? m_ppCell[static_cast<std::size_t>(y * m_bCols + x)].get() : nullptr;
    }
    KPuzzleCell* GetCell(int x, int y)
    {
        return contains(x, y) ? m_ppCell[static_cast<std::size_t>(y * m_bCols + x)].get() : nullptr;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_bCols && y < m_bRows; }
    bool isCreated() const { return (m_nBoardFlags & PZBOARD_CREATED) != 0; }

    std::uint8_t m_bWidth = 0;
    std::uint8_t m_bHeight = 0;
    std::uint8_t m_bCols = 0;
    std::uint8_t m_bRows = 0;
    std::uint32_t m_nBoardFlags = 0;

private:
    std::vector<std::unique_ptr<KPuzzleCell>> m_ppCell;
};
