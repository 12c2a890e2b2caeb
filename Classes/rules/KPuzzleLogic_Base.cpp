/*
 * Gravity for the matching passes, and the test for a swap. Matched cells are squeezed out of each
 * column, the cells above them sink and new runes enter at row 0. Drop_WithFall has to report the
 * sinking cells before refillColumn runs, because the refill moves them and takes the matched
 * cells away.
 */
#include "Classes/rules/KPuzzleLogic_Base.h"

namespace {
std::uint16_t fallColour(const KPuzzleCell& cell)
{
    return cell.has(PZCELL_RUNESTORE) ? 0xFFFF : static_cast<std::uint16_t>(cell.m_sColor);
}
} // namespace

void KPuzzleLogic_Base::Drop(KPuzzleData& data)
{
    for (int x = 0; x < data.m_Board.m_bCols; ++x)
        refillColumn(data, x, 0, false);
}

void KPuzzleLogic_Base::Drop_WithFall(KPuzzleData& data)
{
    KPuzzleBoard& board = data.m_Board;
    for (int x = 0; x < board.m_bCols; ++x) {
        // Counted from the bottom up, this is the number of gaps below a cell and so the distance
        // it sinks: with rows 3 and 5 matched, row 4 falls one row and row 2 falls two.
        int matched = 0;
        for (int y = board.m_bRows - 1; y >= 0; --y) {
            KPuzzleCell& cell = board.at(x, y);
            if (cell.has(PZCELL_MATCHED)) {
                ++matched;
            } else if (matched > 0) {
                cell.set(PZCELL_FALL);
                GD__StartFall(fallColour(cell), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                              static_cast<std::int16_t>(x), static_cast<std::int16_t>(y + matched));
            }
        }
        refillColumn(data, x, matched, true);
    }
}

void KPuzzleLogic_Base::refillColumn(KPuzzleData& data, int x, int matched, bool withFall)
{
    KPuzzleBoard& board = data.m_Board;
    int born = 0;
    // Going from the top down, each shift moves only rows that were already handled, so no matched
    // cell is skipped.
    for (int k = 0; k < board.m_bRows; ++k) {
        if (!board.at(x, k).has(PZCELL_MATCHED))
            continue;
        for (int y = k; y > 0; --y)
            board.at(x, y) = board.at(x, y - 1);
        KPuzzleCell& top = board.at(x, 0);
        GD__CreateNewCell(data, &top, true);
        if (withFall) {
            top.set(PZCELL_FALL);
            // New runes queue above the board: with three matched, they start at rows -1, -2 and
            // -3 and land on 2, 1 and 0.
            GD__StartFall(fallColour(top), static_cast<std::int16_t>(x), static_cast<std::int16_t>(-(born + 1)),
                          static_cast<std::int16_t>(x), static_cast<std::int16_t>(matched - born - 1));
        }
        ++born;
    }
}

bool KPuzzleLogic_Base::Changable(const KPuzzleData& data, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                  std::int16_t y2, int range)
{
    const KPuzzleBoard& board = data.m_Board;
    if (!board.contains(x1, y1) || !board.contains(x2, y2))
        return false;
    if (board.at(x1, y1).has(PZCELL_ICE) || board.at(x2, y2).has(PZCELL_ICE))
        return false;
    const int dx = x2 - x1, dy = y2 - y1;
    // The distance is squared: a range of 1 allows side neighbours but no diagonal ones, 2 allows
    // both.
    return dx * dx + dy * dy <= range;
}
