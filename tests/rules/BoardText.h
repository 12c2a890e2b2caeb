#pragma once

#include "Classes/rules/KPuzzleData.h"

#include <string>

namespace rulestest {

/// Writes a board from text: the rows from the top, separated by '/', one colour digit 0 to 4 a cell.
inline void setBoard(KPuzzleBoard& board, const std::string& rows)
{
    int x = 0, y = 0;
    for (char c : rows) {
        if (c == '/') {
            ++y;
            x = 0;
            continue;
        }
        KPuzzleCell& cell = board.at(x++, y);
        cell.reset();
        cell.setColor(c - '0');
    }
}

/// The colours of a board as text, in the form setBoard reads.
inline std::string boardText(const KPuzzleBoard& board)
{
    std::string out;
    for (int y = 0; y < board.m_bRows; ++y) {
        if (y)
            out += '/';
        for (int x = 0; x < board.m_bCols; ++x)
            out += static_cast<char>('0' + board.at(x, y).m_sColor);
    }
    return out;
}

/// The cells carrying a flag, as text: '#' where set, '.' elsewhere.
inline std::string flagText(const KPuzzleBoard& board, std::uint16_t flag)
{
    std::string out;
    for (int y = 0; y < board.m_bRows; ++y) {
        if (y)
            out += '/';
        for (int x = 0; x < board.m_bCols; ++x)
            out += board.at(x, y).has(flag) ? '#' : '.';
    }
    return out;
}

} // namespace rulestest
