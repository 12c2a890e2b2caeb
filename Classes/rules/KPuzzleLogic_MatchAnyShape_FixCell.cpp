/*
 * Matches one goal shape at a time against the board and moves on to the next once it has been
 * placed. fits tests a placement; take marks and records it, calls the shape's own match operation
 * and removes the shape from the list. m_pCurrent is the first list entry, or null when the list
 * is empty, and with a null current nothing is matched.
 */
#include "Classes/rules/KPuzzleLogic_MatchAnyShape_FixCell.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/rules/KQuestLevelManager.h"
#include "engine/base/Log.h"

void KPuzzleLogic_MatchAnyShape_FixCell::AddShape(KRunePuzzleShape_Abstract* shape)
{
    if (!shape)
        return;
    m_List.push_back(shape);
    if (!m_pCurrent)
        m_pCurrent = shape;
}

void KPuzzleLogic_MatchAnyShape_FixCell::gotoShape(int)
{
    if (!m_pCurrent)
        return;
    const KQuestLevelData* stage = g_Data._questLevelManager.getLevel();
    const int firstId = stage ? stage->m_sFirstShapeId : -1;
    m_pCurrent = nullptr;
    std::size_t keep = 0;
    // With ids 12, 70 and 5 and a first id of 70, the entries 70 and 5 remain. If no entry has the
    // id, the whole list goes and there is no current shape.
    while (keep < m_List.size() && m_List[keep]->getID() != firstId)
        ++keep;
    m_List.erase(m_List.begin(), m_List.begin() + static_cast<std::ptrdiff_t>(keep));
    if (!m_List.empty())
        m_pCurrent = m_List.front();
}

bool KPuzzleLogic_MatchAnyShape_FixCell::fits(const KPuzzleData& data, int xo, int yo) const
{
    const KPuzzleBoard& board = data.m_Board;
    const int h = board.m_bRows;
    for (int c = 0; c < m_pCurrent->getWidth(); ++c)
        for (int r = 0; r < m_pCurrent->getHeight(); ++r) {
            // A value outside the colour range is a free square: the board may hold anything
            // there.
            const int value = m_pCurrent->GetCell(c, r);
            if (value < 0 || value >= kRuneColors)
                continue;
            // Shapes count rows from the bottom, the board from the top: with h = 7, yo = 1 and r
            // = 2 the cell is in row 3.
            if (!board.at(xo + c, h - 1 - yo - r).has(static_cast<std::uint16_t>(1u << value)))
                return false;
            engine::log("Loc : %d,%d", xo + c, yo + r);
        }
    return true;
}

void KPuzzleLogic_MatchAnyShape_FixCell::take(KPuzzleData& data, int xo, int yo)
{
    KPuzzleBoard& board = data.m_Board;
    const int h = board.m_bRows;
    std::uint8_t masks[8] = {};
    long count = 0;
    for (int c = 0; c < m_pCurrent->getWidth(); ++c)
        for (int r = 0; r < m_pCurrent->getHeight(); ++r) {
            const int value = m_pCurrent->GetCell(c, r);
            if (value < 0 || value >= kRuneColors)
                continue;
            const int y = h - 1 - yo - r;
            board.at(xo + c, y).set(PZCELL_MATCHED);
            // Bit n of a mask stands for column n. The record takes masks for rows 0 to 6 only.
            if (y < 7)
                masks[y] = static_cast<std::uint8_t>(masks[y] | (1u << (xo + c)));
            ++count;
        }
    if (data.m_nRecordCount < kMaxMatchRecords) {
        stMatchRecord& record = data.m_Record[static_cast<std::size_t>(data.m_nRecordCount++)];
        for (int row = 0; row < 7; ++row)
            record.m_b[stMatchRecord::rowMaskByte(row)] = masks[row];
        record.m_b[4] = MATCH_SHAPE;
    }
    // This comes before the list moves on, since the shape is reached through m_pCurrent. Erasing
    // its entry does not destroy the shape, which the stage owns.
    m_pCurrent->M__MatchOperation(count, nullptr, data);
    m_pCurrent = nullptr;
    if (!m_List.empty())
        m_List.erase(m_List.begin());
    if (!m_List.empty())
        m_pCurrent = m_List.front();
}

void KPuzzleLogic_MatchAnyShape_FixCell::MatchShape_OneColor(KPuzzleData& data)
{
    const int W = data.m_Board.m_bCols, H = data.m_Board.m_bRows;
    if (!m_pCurrent || m_pCurrent->getWidth() > W || m_pCurrent->getHeight() > H)
        return;
    // The leftmost placement wins, and among those the lowest, because yo counts from the bottom.
    // At most one shape is taken per call.
    for (int xo = 0; xo <= W - m_pCurrent->getWidth(); ++xo)
        for (int yo = 0; yo <= H - m_pCurrent->getHeight(); ++yo)
            if (fits(data, xo, yo)) {
                take(data, xo, yo);
                return;
            }
}

bool KPuzzleLogic_MatchAnyShape_FixCell::IsMatchShape_OneStep(KPuzzleData& data)
{
    MatchShape_OneColor(data);
    // This looks at the whole board, so the marks of an earlier step must have been dropped before
    // the call.
    return data.m_Board.bExistMatchedCell();
}
