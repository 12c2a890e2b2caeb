/*
 * Builds a board of separately allocated cells, then swaps them, copies them between boards, or
 * packs them to and from the saved record. CreateBoardAndCell has to run first, because it makes
 * the cells and sets the sizes that the other methods index and loop by. Save and Load use the
 * same offsets and must change together.
 */
#include "Classes/rules/KPuzzleBoard.h"

#include <utility>

void KPuzzleBoard::CreateBoardAndCell(std::uint8_t width, std::uint8_t height)
{
    // Returning here leaves the old contents as they are; nothing is reset.
    if (isCreated() && m_bWidth == width && m_bHeight == height)
        return;
    m_ppCell.clear();
    m_nBoardFlags &= ~PZBOARD_CREATED;
    m_bWidth = m_bCols = width;
    m_bHeight = m_bRows = height;
    m_ppCell.resize(static_cast<std::size_t>(width) * height);
    for (auto& cell : m_ppCell)
        cell = std::make_unique<KPuzzleCell>();
    m_nBoardFlags |= PZBOARD_CREATED;
}

bool KPuzzleBoard::bExistMatchedCell() const
{
    for (const auto& cell : m_ppCell)
        if (cell->has(PZCELL_MATCHED))
            return true;
    return false;
}

void KPuzzleBoard::ChangeCell(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2)
{
    // A pointer to a cell taken before the swap follows that cell to its new position.
    std::swap(m_ppCell[static_cast<std::size_t>(y1 * m_bCols + x1)],
              m_ppCell[static_cast<std::size_t>(y2 * m_bCols + x2)]);
}

void KPuzzleBoard::CopyData(const KPuzzleBoard& source)
{
    for (std::size_t i = 0; i < m_ppCell.size() && i < source.m_ppCell.size(); ++i)
        *m_ppCell[i] = *source.m_ppCell[i];
}

void KPuzzleBoard::Save(stPuzzleBoard& out) const
{
    for (int x = 0; x < m_bCols; ++x)
        for (int y = 0; y < m_bRows; ++y) {
            const KPuzzleCell& c = at(x, y);
            const std::size_t o = static_cast<std::size_t>(kSavedColumnStride * x + kSavedCellSize * y);
            // Column 4, row 6 starts at 56 * 4 + 8 * 6 = 272 and just fits in 280 bytes; column 5
            // starts at 280 and is skipped.
            if (o + kSavedCellSize > stPuzzleBoard::kSize)
                continue;
            out.put16(o, c.m_sFlag);
            out.put16(o + 2, static_cast<std::uint16_t>(c.m_sColor));
            out.put8(o + 4, c.m_bCount);
            out.put8(o + 5, c.m_bValue);
            out.put8(o + 6, c.m_bTargetX);
            out.put8(o + 7, c.m_bTargetY);
        }
}

void KPuzzleBoard::Load(const stPuzzleBoard& in)
{
    for (int x = 0; x < m_bCols; ++x)
        for (int y = 0; y < m_bRows; ++y) {
            const std::size_t o = static_cast<std::size_t>(kSavedColumnStride * x + kSavedCellSize * y);
            // A cell outside the record keeps its present contents.
            if (o + kSavedCellSize > stPuzzleBoard::kSize)
                continue;
            KPuzzleCell& c = at(x, y);
            c.m_sFlag = in.u16(o);
            c.m_sColor = in.i16(o + 2);
            c.m_bCount = in.u8(o + 4);
            c.m_bValue = in.u8(o + 5);
            c.m_bTargetX = in.u8(o + 6);
            c.m_bTargetY = in.u8(o + 7);
        }
}
