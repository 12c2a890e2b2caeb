#pragma once

#include <cstdint>

/// One rules message: what a rule body reports to the live play screen. Fixed size, copied by value.
struct tagLogicMsg
{
    uint16_t op = 0;  ///< operation code; kNoMessage means "none"
    uint16_t sub = 0; ///< sub-code
    uint32_t p1 = 0;  ///< first value (some operations pack four bytes into it)
    uint32_t p2 = 0;  ///< second value
};

static_assert(sizeof(tagLogicMsg) == 12, "a rules message is 12 bytes");

/// The op that Peek reports for an empty queue; never posted.
inline constexpr uint16_t kLogicMsgNone = 0xFFFF;
/// A message the pump removes without offering it to any screen.
inline constexpr uint16_t kLogicMsgDiscard = 1001;
