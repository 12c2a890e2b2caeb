/*
 * Finds runs along rows, columns and both diagonals. scan walks the lines of one direction and
 * scanLine splits each line into runs; takeRun then marks, records and reports a run, unless the
 * call only checks. The four directions of a step all run before any cell is dropped, so runs that
 * cross can share cells. matchLines frames them with the reset of the step's statistics and the
 * final scoring hook.
 */
#include "Classes/rules/KPuzzleLogic_CrossGather.h"

#include <algorithm>

KPuzzleLogic_CrossGather::Line KPuzzleLogic_CrossGather::diagonal(int w, int h, int i)
{
    // The start is clipped to the top or left edge: on 7 by 6 cells, i = -2 starts at (2, 0) and
    // holds five cells.
    const int x0 = std::max(0, -i), y0 = x0 + i;
    return {x0, y0, 1, 1, std::min(w - x0, h - y0)};
}

KPuzzleLogic_CrossGather::Line KPuzzleLogic_CrossGather::antiDiagonal(int w, int h, int s)
{
    // On 7 by 6 cells, s = 8 would start at x = 8; it is clipped to (6, 2) and holds four cells.
    const int x0 = std::min(w - 1, s), y0 = s - x0;
    return {x0, y0, -1, 1, std::min(x0 + 1, h - y0)};
}

bool KPuzzleLogic_CrossGather::scan(KPuzzleData& data, std::uint8_t kind, bool checkOnly)
{
    const int w = data.m_Board.m_bCols, h = data.m_Board.m_bRows;
    bool found = false;
    auto run = [&](const Line& line) {
        // A check stops at the first run. A matching pass goes on, and scanLine stands left of the
        // || so that an earlier find cannot skip it.
        if (!found || !checkOnly)
            found = scanLine(data, line, kind, checkOnly) || found;
    };
    switch (kind) {
    case MATCH_ROW:
        for (int y = 0; y < h; ++y)
            run({0, y, 1, 0, w});
        break;
    case MATCH_COLUMN:
        for (int x = 0; x < w; ++x)
            run({x, 0, 0, 1, h});
        break;
    case MATCH_DIAGONAL:
        // The diagonals y = x + i that hold at least four cells, from their upper-left ends.
        for (int i = kMinRun - w; i <= h - kMinRun; ++i)
            run(diagonal(w, h, i));
        break;
    default:
        // The diagonals x + y = s, from their upper-right ends toward the lower left.
        for (int s = kMinRun - 1; s <= w + h - kMinRun - 1; ++s)
            run(antiDiagonal(w, h, s));
        break;
    }
    return found;
}

// The run that is found need not contain (x, y) itself; it only has to lie on one of the cell's
// lines.
bool KPuzzleLogic_CrossGather::hasLineThrough(KPuzzleData& data, int x, int y)
{
    const int w = data.m_Board.m_bCols, h = data.m_Board.m_bRows;
    if (scanLine(data, {0, y, 1, 0, w}, MATCH_ROW, true) || scanLine(data, {x, 0, 0, 1, h}, MATCH_COLUMN, true))
        return true;
    // Corner diagonals shorter than four cells cannot hold a run, so the ranges below leave them
    // out, as in scan.
    const int i = y - x, s = x + y;
    if (i >= kMinRun - w && i <= h - kMinRun && scanLine(data, diagonal(w, h, i), MATCH_DIAGONAL, true))
        return true;
    return s >= kMinRun - 1 && s <= w + h - kMinRun - 1 &&
           scanLine(data, antiDiagonal(w, h, s), MATCH_ANTIDIAGONAL, true);
}

bool KPuzzleLogic_CrossGather::scanLine(KPuzzleData& data, const Line& line, std::uint8_t kind, bool checkOnly)
{
    KPuzzleCell first;
    first.m_sFlag = PZCELL_RUNSTART;
    int start = 0, length = 0;
    bool found = false;
    // The extra pass at i == line.n closes a run that reaches the edge.
    for (int i = 0; i <= line.n; ++i) {
        const bool end = i == line.n;
        if (!end) {
            const KPuzzleCell& cell = data.m_Board.at(line.x0 + i * line.dx, line.y0 + i * line.dy);
            // Cells are compared with the run's first cell, not with their neighbour: after a
            // first cell with two colour bits, cells that have only one or only the other both
            // continue the run.
            if (length > 0 && (cell.m_sFlag & first.m_sFlag & PZCELL_COLORMASK) != 0) {
                ++length;
                continue;
            }
            if (length >= kMinRun) {
                if (checkOnly)
                    return true;
                takeRun(data, line, kind, start, length, first);
                found = true;
            }
            // The cell that breaks a run opens the next one. It is copied, so marks set on the
            // board later do not show in first.
            first = cell;
            first.clear(PZCELL_RUNSTART);
            start = i;
            length = 1;
        } else if (length >= kMinRun) {
            if (checkOnly)
                return true;
            takeRun(data, line, kind, start, length, first);
            found = true;
        }
    }
    return found;
}

void KPuzzleLogic_CrossGather::takeRun(KPuzzleData& data, const Line& line, std::uint8_t kind, int start, int length,
                                       KPuzzleCell& first)
{
    const int fx = line.x0 + start * line.dx, fy = line.y0 + start * line.dy;
    const int lx = fx + (length - 1) * line.dx, ly = fy + (length - 1) * line.dy;
    // A step can hold more runs than there are records; the extra ones are marked and scored only.
    if (data.m_nRecordCount < kMaxMatchRecords) {
        stMatchRecord& record = data.m_Record[static_cast<std::size_t>(data.m_nRecordCount++)];
        // An antidiagonal is walked from its upper right, so its ends are swapped to record it
        // from left to right like rows and diagonals.
        if (kind == MATCH_ANTIDIAGONAL)
            record.setLine(lx, ly, fx, fy, kind, length);
        else
            record.setLine(fx, fy, lx, ly, kind, length);
    }
    for (int i = 0; i < length; ++i) {
        const int x = fx + i * line.dx, y = fy + i * line.dy;
        data.m_Board.at(x, y).set(PZCELL_MATCHED);
        // The middle is index 2 for runs of four and of five. The hook is called before this run
        // has marked its later cells.
        if (i == length / 2)
            M__CrashOperation(data, first, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kind,
                              static_cast<std::int16_t>(length));
    }
    // For an antidiagonal the reported position is one step past the lower-left end and may be off
    // the board: a run from (3, 0) to (0, 3) reports (-1, 4).
    const int hx = kind == MATCH_ANTIDIAGONAL ? lx + line.dx : lx;
    const int hy = kind == MATCH_ANTIDIAGONAL ? ly + line.dy : ly;
    M__GatherOperation_Step1(data, first, static_cast<std::int16_t>(hx), static_cast<std::int16_t>(hy),
                             static_cast<std::int16_t>(length), kind);
}

bool KPuzzleLogic_CrossGather::matchLines(KPuzzleData& data)
{
    data.MatchOne_Begin();
    Match_XLine(data);
    Match_YLine(data);
    Match_DLine(data);
    Match_RDLine(data);
    M__GatherOperation_StepFinal(data);
    return data.m_Board.bExistMatchedCell();
}

bool KPuzzleLogic_CrossGather::IsMatchShape_OneStep(KPuzzleData& data)
{
    // The marks stay for the caller to drop; another step before that would return true again
    // because of them.
    if (!matchLines(data))
        return false;
    data.MatchOne_Success();
    return true;
}

void KPuzzleLogic_CrossGather::MatchShape(KPuzzleData& data)
{
    data.MatchAll_Begin();
    // Drop takes the marked cells away; without it matchLines would stay true and the loop would
    // not end.
    while (matchLines(data)) {
        data.MatchOne_Success();
        Drop(data);
    }
}
