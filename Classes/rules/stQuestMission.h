#pragma once

#include <cstdint>

// Mission kinds of a quest stage.
inline constexpr std::int32_t QMISSION_NONE = -1;
inline constexpr std::int32_t QMISSION_SHAPE = 1;
inline constexpr std::int32_t QMISSION_COMBO2 = 2; ///< a move with 2 or more matched line steps
inline constexpr std::int32_t QMISSION_COMBO3 = 3;
inline constexpr std::int32_t QMISSION_COMBO4 = 4;
inline constexpr std::int32_t QMISSION_COMBO5 = 5;
inline constexpr std::int32_t QMISSION_COMBO6 = 6;
inline constexpr std::int32_t QMISSION_TUPLE2 = 7; ///< a colour with 2 or more lines in one step
inline constexpr std::int32_t QMISSION_TUPLE3 = 8;
inline constexpr std::int32_t QMISSION_TUPLE4 = 9;
inline constexpr std::int32_t QMISSION_TUPLE5 = 10;
inline constexpr std::int32_t QMISSION_TUPLE6 = 11;
inline constexpr std::int32_t QMISSION_ICE = 12;
inline constexpr std::int32_t QMISSION_RUNESTORE = 13;
inline constexpr std::int32_t QMISSION_POISON = 14;

/// One counted goal of a quest stage: combos, tuples or special stones to destroy.
struct stQuestMission
{
    std::int32_t m_nKind = QMISSION_NONE;
    std::int16_t m_sCurrent = 0;
    std::int16_t m_sTarget = 0;
    std::int16_t m_sReleased = 0; ///< stone missions: stones released so far
    std::int16_t m_sBatch = 0;    ///< stone missions: stones released at a time

    bool exists() const { return m_nKind != QMISSION_NONE; }
    bool isStone() const { return m_nKind >= QMISSION_ICE && m_nKind <= QMISSION_POISON; }
};
