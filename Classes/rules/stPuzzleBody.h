#pragma once

#include "Classes/rules/ByteRecord.h"

#include <cstddef>

/// The saved state of a rule body: 952 bytes, little-endian, written and read field by field.
///
/// The global game data keeps one for the game in progress and the saved game stores its bytes. A record
/// read from a file is checked with isUsable() before anything is loaded from it.
struct stPuzzleBody : ByteRecord<952>
{
    static constexpr std::size_t kOffFlags = 0x000, kOffChangeTime = 0x004, kOffCrashTime = 0x008, kOffDropTime = 0x00C,
                                 kOffShowTime = 0x010, kOffMoves = 0x014, kOffMoveCap = 0x016, kOffResultState = 0x020,
                                 kOffShowIndex = 0x021, kOffState = 0x022, kOffIceStormCells = 0x026,
                                 kOffIceStormStep = 0x028, kOffIceStormOffset = 0x02A, kOffLevelMana = 0x02C,
                                 kOffBestMana = 0x030, kOffMoveCount = 0x034, kOffLineTotal = 0x038,
                                 kOffTupleCount = 0x03C, kOffComboCount = 0x040, kOffMaxCombo = 0x044,
                                 kOffSpiritGain = 0x048, kOffLife = 0x04C, kOffTargetScore = 0x050, kOffSelectX = 0x054,
                                 kOffSelectY = 0x056, kOffChangeX1 = 0x058, kOffChangeY1 = 0x05A, kOffChangeX2 = 0x05C,
                                 kOffChangeY2 = 0x05E, kOffItems = 0x060, kOffEffects = 0x070, kOffItemCount = 0x098,
                                 kOffEffectCount = 0x09A, kOffBodySeed = 0x09C, kOffPuzzleData = 0x0C4,
                                 kOffContinueCount = 0x2F0, kOffQuest = 0x2F8;

    /// True when every field a rule body reads lies in range (state, counts, item ids, colours,
    /// coordinates, lives, mission kinds, floats), so that loading it cannot derail play.
    bool isUsable() const;
};

static_assert(sizeof(stPuzzleBody::bytes) == 952);
