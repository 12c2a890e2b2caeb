#pragma once

#include "Classes/rules/KPuzzleLogic_Base.h"

/// The line matcher: runs of four or more cells sharing a colour bit with the run's first cell, in rows,
/// columns and both diagonals. Each run is marked, recorded (the first 20 of a step) and reported to
/// the body; a cell may belong to several runs of one step.
class KPuzzleLogic_CrossGather : public KPuzzleLogic_Base
{
public:
    static constexpr int kMinRun = 4;

    void Match_XLine(KPuzzleData& data) { scan(data, MATCH_ROW, false); }
    void Match_YLine(KPuzzleData& data) { scan(data, MATCH_COLUMN, false); }
    void Match_DLine(KPuzzleData& data) { scan(data, MATCH_DIAGONAL, false); }
    void Match_RDLine(KPuzzleData& data) { scan(data, MATCH_ANTIDIAGONAL, false); }
    /// True at the first run found; they mark, record and report nothing.
    bool Check_Match_XLine(KPuzzleData& data) { return scan(data, MATCH_ROW, true); }
    bool Check_Match_YLine(KPuzzleData& data) { return scan(data, MATCH_COLUMN, true); }
    bool Check_Match_DLine(KPuzzleData& data) { return scan(data, MATCH_DIAGONAL, true); }
    bool Check_Match_RDLine(KPuzzleData& data) { return scan(data, MATCH_ANTIDIAGONAL, true); }
    /// Any run on the board, in any direction.
    bool hasAnyLine(KPuzzleData& data)
    {
        return Check_Match_XLine(data) || Check_Match_YLine(data) || Check_Match_DLine(data) ||
               Check_Match_RDLine(data);
    }

    /// A run on any of the lines that pass through cell (x, y).
    bool hasLineThrough(KPuzzleData& data, int x, int y);

    /// One match step of a move: the four matchers, then the step's scoring hook.
    bool IsMatchShape_OneStep(KPuzzleData& data);
    /// Matches and drops silently until the board holds no run (a new board).
    void MatchShape(KPuzzleData& data);

private:
    struct Line
    {
        int x0, y0, dx, dy, n;
    };
    /// The diagonal y = x + i from its upper-left end.
    static Line diagonal(int w, int h, int i);
    /// The diagonal x + y = s from its upper-right end toward the lower left.
    static Line antiDiagonal(int w, int h, int s);
    /// MatchOne_Begin, the four matchers and the scoring hook; true when a cell is marked.
    bool matchLines(KPuzzleData& data);
    bool scan(KPuzzleData& data, std::uint8_t kind, bool checkOnly);
    bool scanLine(KPuzzleData& data, const Line& line, std::uint8_t kind, bool checkOnly);
    void takeRun(KPuzzleData& data, const Line& line, std::uint8_t kind, int start, int length, KPuzzleCell& first);
};
