#pragma once

#include <cstdint>

// Flag bits of KPuzzleCell::m_sFlag.
inline constexpr std::uint16_t PZCELL_COLOR0 = 0x0001; ///< light
inline constexpr std::uint16_t PZCELL_COLOR1 = 0x0002; ///< water
inline constexpr std::uint16_t PZCELL_COLOR2 = 0x0004; ///< tree
inline constexpr std::uint16_t PZCELL_COLOR3 = 0x0008; ///< fire
inline constexpr std::uint16_t PZCELL_COLOR4 = 0x0010; ///< dark
inline constexpr std::uint16_t PZCELL_COLORMASK = 0x001F;
inline constexpr std::uint16_t PZCELL_RUNESTORE = 0x0020; ///< hidden-colour (question) stone
inline constexpr std::uint16_t PZCELL_MATCHED = 0x0040;
inline constexpr std::uint16_t PZCELL_ICE = 0x0080;
inline constexpr std::uint16_t PZCELL_FALL = 0x0100;     ///< moved by the last drop; the screen clears it
inline constexpr std::uint16_t PZCELL_RUNSTART = 0x0200; ///< only on the matchers' private copy
inline constexpr std::uint16_t PZCELL_SPIRIT = 0x0400;
inline constexpr std::uint16_t PZCELL_ITEM = 0x0800;
inline constexpr std::uint16_t PZCELL_SHRINK = 0x1000;
inline constexpr std::uint16_t PZCELL_POISON = 0x2000;

inline constexpr int kRuneColors = 5;
inline constexpr std::uint8_t kNoTarget = 0xFF;

/// One rune stone of the board: flag bits, colour index and three small values, 8 bytes when saved.
///
/// The matchers test the colour bits of m_sFlag only; m_sColor is what the screens draw.
struct KPuzzleCell
{
    std::uint16_t m_sFlag = 0;
    std::int16_t m_sColor = -1;
    std::uint8_t m_bCount = 0; ///< turns of a spirit stone; the item type on an item cell
    std::uint8_t m_bValue = 0; ///< the item's value on an item cell
    std::uint8_t m_bTargetX = kNoTarget;
    std::uint8_t m_bTargetY = kNoTarget;

    /// Back to the bytes of a new cell: no flags, no colour, no target.
    void reset() { *this = KPuzzleCell{}; }
    /// Sets colour index and its single colour bit.
    void setColor(int color)
    {
        m_sColor = static_cast<std::int16_t>(color);
        m_sFlag = static_cast<std::uint16_t>((m_sFlag & ~PZCELL_COLORMASK) | (1u << color));
    }
    bool has(std::uint16_t flag) const { return (m_sFlag & flag) != 0; }
    void set(std::uint16_t flag) { m_sFlag = static_cast<std::uint16_t>(m_sFlag | flag); }
    void clear(std::uint16_t flag) { m_sFlag = static_cast<std::uint16_t>(m_sFlag & ~flag); }
    /// Index of the lowest colour bit, -1 when the cell has none.
    int lowestColor() const
    {
        for (int c = 0; c < kRuneColors; ++c)
            if (m_sFlag & (1u << c))
                return c;
        return -1;
    }
};
