#pragma once

#include <cstdint>

// Kinds of a match record: the direction of a run, or a goal shape.
inline constexpr std::uint8_t MATCH_ROW = 0;
inline constexpr std::uint8_t MATCH_COLUMN = 1;
inline constexpr std::uint8_t MATCH_DIAGONAL = 2;     ///< down-right
inline constexpr std::uint8_t MATCH_ANTIDIAGONAL = 3; ///< up-right
inline constexpr std::uint8_t MATCH_SHAPE = 4;

/// One matched run or goal shape of a match step, 8 bytes.
///
/// A line keeps its two ends, kind and length; a shape keeps, for each of the seven board rows, the mask
/// of its matched columns, in the bytes that the line form leaves free (byte 4 is always the kind).
struct stMatchRecord
{
    std::uint8_t m_b[8] = {};

    std::uint8_t x1() const { return m_b[0]; }
    std::uint8_t y1() const { return m_b[1]; }
    std::uint8_t x2() const { return m_b[2]; }
    std::uint8_t y2() const { return m_b[3]; }
    std::uint8_t kind() const { return m_b[4]; }
    std::uint8_t length() const { return m_b[5]; }

    static constexpr int rowMaskByte(int row) { return row < 4 ? row : row + 1; }
    /// Column mask of board row `row` (0 to 6) in a shape record.
    std::uint8_t rowMask(int row) const { return m_b[rowMaskByte(row)]; }

    void setLine(int x1, int y1, int x2, int y2, std::uint8_t kind, int length)
    {
        const std::uint8_t b[8] = {static_cast<std::uint8_t>(x1),
                                   static_cast<std::uint8_t>(y1),
                                   static_cast<std::uint8_t>(x2),
                                   static_cast<std::uint8_t>(y2),
                                   kind,
                                   static_cast<std::uint8_t>(length),
                                   0,
                                   0};
        for (int i = 0; i < 8; ++i)
            m_b[i] = b[i];
    }
};
