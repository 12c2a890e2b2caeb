/*
 * Decides whether a saved body record may be loaded, without changing or repairing it. isUsable
 * takes the board data and the quest part out of the record and runs four checks in turn, on body
 * fields, items, board and quest; the first that fails makes the whole record unusable. The ranges
 * come mostly from the constants that the rules themselves use, so a new state, item or mission
 * kind has to widen the matching check or saves that hold it are refused.
 */
#include "Classes/rules/KPuzzleCell.h"
#include "Classes/rules/KPuzzleData.h"
#include "Classes/rules/PuzzleBodyTypes.h"
#include "Classes/rules/stMatchRecord.h"
#include "Classes/rules/stPuzzleBody.h"
#include "Classes/rules/stQuestData_Base.h"
#include "Classes/rules/stQuestMission.h"

#include <cmath>

// Every check below guards a rule that would otherwise index out of a table, loop without end or
// divide by nothing on a damaged file.
namespace {
constexpr int kCols = 5, kRows = 7;
constexpr float kMaxSeconds = 1.0e6f;
constexpr long kMaxMana = 10'000'000; // far above any stage's target, far below what hundredths overflow
constexpr long kMaxManaRate = 100, kMaxManaBonus = 100;
// Accepts the low 14 flag bits except PZCELL_RUNSTART; a cell with that bit or either of the top
// two set fails the check.
constexpr std::uint16_t kKnownCellFlags = 0x3FFF & ~PZCELL_RUNSTART;

bool inRange(long v, long lo, long hi)
{
    return v >= lo && v <= hi;
}

// Rejects NaN and infinity as well as values out of range. The default lower bound of 0 suits wait
// times; a caller whose value may be negative passes its own.
bool sane(float v, float lo = 0.0f, float hi = kMaxSeconds)
{
    return std::isfinite(v) && v >= lo && v <= hi;
}

bool onBoard(long x, long y)
{
    return inRange(x, 0, kCols - 1) && inRange(y, 0, kRows - 1);
}

bool bodyFieldsUsable(const stPuzzleBody& r)
{
    using B = stPuzzleBody;
    const int state = r.i16(B::kOffState);
    if (!inRange(state, PZSTATE_PREPARING, PZSTATE_LAST) || !inRange(r.u8(B::kOffResultState), 0, PZRESULT_CONTINUE))
        return false;
    for (std::size_t off : {B::kOffChangeTime, B::kOffCrashTime, B::kOffDropTime, B::kOffShowTime})
        if (!sane(r.f32(off)))
            return false;
    if (r.i16(B::kOffMoves) > kMoveCap || !inRange(r.i16(B::kOffMoveCap), 0, kMoveCap))
        return false;
    if (!inRange(r.i16(B::kOffIceStormCells), 0, 2) || !inRange(r.i16(B::kOffIceStormStep), 0, 5) ||
        r.i16(B::kOffIceStormOffset) < 0)
        return false;
    // Walks six adjacent 32-bit counters, from the move count at 0x034 to the spirit gain at
    // 0x048, so the loop depends on their order in the record.
    for (std::size_t off = B::kOffMoveCount; off <= B::kOffSpiritGain; off += 4)
        if (r.i32(off) < 0)
            return false;
    if (r.i32(B::kOffLevelMana) > kMaxMana || !inRange(r.i32(B::kOffBestMana), -kMaxMana, kMaxMana))
        return false;
    if (!inRange(r.i32(B::kOffLife), 0, 9) || r.i32(B::kOffContinueCount) < 0 || r.i32(B::kOffTargetScore) < 0)
        return false;
    // Three x/y pairs of 16-bit values lie 4 bytes apart: the selected cell and the two cells of
    // the change.
    for (std::size_t off = B::kOffSelectX; off <= B::kOffChangeX2; off += 4)
        if (!onBoard(r.i16(off), r.i16(off + 2)))
            return false;
    return true;
}

bool itemsUsable(const stPuzzleBody& r)
{
    using B = stPuzzleBody;
    int filled = 0;
    for (std::size_t s = 0; s < kItemSlots; ++s) {
        const std::size_t o = B::kOffItems + 4 * s;
        const int id = r.i16(o);
        if (r.u8(o + 3) > 1) // an empty slot keeps its switch for the item that fills it
            return false;
        if (id == -1)
            continue;
        if (!inRange(id, 0, kItemIds - 1) || r.i8(o + 2) < 0)
            return false;
        ++filled;
    }
    // The stored count must equal the slots in use: ids 2, -1, 8, -1 need a count of 2.
    if (r.i16(B::kOffItemCount) != filled)
        return false;
    const int effects = r.i16(B::kOffEffectCount);
    if (!inRange(effects, 0, kMaxEffects))
        return false;
    for (int e = 0; e < effects; ++e) {
        const std::size_t o = B::kOffEffects + 4 * static_cast<std::size_t>(e);
        const int id = r.i16(o);
        // Only entries below the stored count are examined. Three item ids are refused as timed
        // effects, and an entry must have at least one move left.
        if (!inRange(id, 0, kItemIds - 1) || id == ITEM_GATHERSPIRIT || id == ITEM_WINDOFCHANGE ||
            id == ITEM_MAKESPIRIT || r.i16(o + 2) < 1)
            return false;
    }
    return true;
}

bool boardDataUsable(const stPuzzleData& d)
{
    if (d.i16(KPuzzleData::kOffManaRate) > kMaxManaRate ||
        !inRange(d.i16(KPuzzleData::kOffManaBonus), -kMaxManaBonus, kMaxManaBonus))
        return false;
    for (std::size_t c = 0; c < kRuneColors; ++c)
        if (!std::isfinite(d.f32(KPuzzleData::kOffMana + 4 * c)))
            return false;
    const int records = d.i16(KPuzzleData::kOffRecordCount);
    if (!inRange(records, 0, kMaxMatchRecords))
        return false;
    for (int i = 0; i < records; ++i) {
        const std::size_t o = KPuzzleData::kOffRecords + 8 * static_cast<std::size_t>(i);
        const int kind = d.u8(o + 4);
        if (kind > MATCH_SHAPE)
            return false;
        // A line needs both ends on the board and a length of 4 to 7. Shape records skip this test
        // because the same bytes hold their row masks.
        if (kind != MATCH_SHAPE &&
            (!onBoard(d.u8(o), d.u8(o + 1)) || !onBoard(d.u8(o + 2), d.u8(o + 3)) || !inRange(d.u8(o + 5), 4, kRows)))
            return false;
    }
    for (int x = 0; x < kCols; ++x)
        for (int y = 0; y < kRows; ++y) {
            // Cells are stored column by column, 7 rows of 8 bytes making 56 per column, so cell
            // (2, 3) starts 136 bytes into the board.
            const std::size_t o = KPuzzleData::kOffBoard + static_cast<std::size_t>(56 * x + 8 * y);
            const std::uint16_t flags = d.u16(o);
            const int colour = d.i16(o + 2);
            // The colour is held twice, as a number and as one flag bit, and the two must agree:
            // colour 3 needs exactly the value 8 under the mask.
            if ((flags & ~kKnownCellFlags) != 0 || !inRange(colour, 0, kRuneColors - 1) ||
                (flags & PZCELL_COLORMASK) != (1u << colour))
                return false;
        }
    return true;
}

bool questUsable(const stQuestSaved& q)
{
    if (q.u8(0x00) > 1 || !inRange(q.i16(0x18), 0, kMaxGoalShapes))
        return false;
    const int first = q.i16(0x1A);
    if (!inRange(first, -1, 81))
        return false;
    // Both -1 and 0 pass as empty entries, since a fresh quest state holds 0 in this array and -1
    // as its first shape id.
    for (std::size_t i = 0; i < kMaxGoalShapes; ++i)
        if (!inRange(q.i16(0x08 + 2 * i), -1, 81))
            return false;
    if (q.i16(0x1C) < 0 || q.i16(0x1E) < 0)
        return false;
    for (std::size_t m = 0; m < 2; ++m) {
        const std::size_t o = 0x20 + 12 * m;
        const int kind = q.i32(o);
        if (kind == QMISSION_NONE || kind == 0) // a classic record leaves the quest part at 0
            continue;
        // The range starts at QMISSION_COMBO2, so QMISSION_SHAPE is refused here; a batch may not
        // exceed the 35 cells of the board.
        if (!inRange(kind, QMISSION_COMBO2, QMISSION_POISON) || q.i16(o + 4) < 0 || q.i16(o + 6) < 0 ||
            q.i16(o + 8) < 0 || !inRange(q.i16(o + 10), 0, kCols * kRows))
            return false;
    }
    // Spirit stones and continues take seconds off the clock, so the elapsed time may fall below 0.
    return sane(q.f32(0x38), -kMaxSeconds) && sane(q.f32(0x3C));
}
} // namespace

bool stPuzzleBody::isUsable() const
{
    const stPuzzleData data = slice<stPuzzleData::kSize>(kOffPuzzleData);
    return bodyFieldsUsable(*this) && itemsUsable(*this) && boardDataUsable(data) &&
           questUsable(slice<stQuestSaved::kSize>(kOffQuest));
}
