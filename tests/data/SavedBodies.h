#pragma once

#include "Classes/rules/KPuzzleCell.h"
#include "Classes/rules/KPuzzleData.h"
#include "Classes/rules/stPuzzleBody.h"

#include <cstdint>

/// Saved rule-body records for the tests: a quiet classic game whose tuple counter carries a marker.
struct SavedBodies
{
    static constexpr int kCols = 5;
    static constexpr int kRows = 7;
    static constexpr int kItemSlots = 4;

    static stPuzzleBody marked(int32_t marker)
    {
        stPuzzleBody body;
        for (std::size_t slot = 0; slot < kItemSlots; ++slot)
            body.put16(stPuzzleBody::kOffItems + 4 * slot, 0xFFFF);
        // Every cell a plain rune of the first colour.
        for (std::size_t x = 0; x < kCols; ++x)
            for (std::size_t y = 0; y < kRows; ++y)
                body.put16(stPuzzleBody::kOffPuzzleData + KPuzzleData::kOffBoard + 56 * x + 8 * y, 1u);
        body.put32(stPuzzleBody::kOffTupleCount, static_cast<uint32_t>(marker));
        return body;
    }
    static int32_t markerOf(const stPuzzleBody& body) { return body.i32(stPuzzleBody::kOffTupleCount); }
};
