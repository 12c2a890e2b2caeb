/*
 * Copies a quest stage's state to and from its 160-byte saved form. Save and Load go through the
 * same offsets in the same order, so a field added to one must be added to the other. The random
 * generator is not part of the record and keeps its own state across a Load.
 */
#include "Classes/rules/stQuestData_Base.h"

namespace {
// The parts adjoin: 8 ids of 2 bytes fill 0x08 to 0x17, two missions of 12 bytes fill 0x20 to
// 0x37, and 24 arguments of 4 bytes run from 0x40 to the end at 160. The usability check of the
// saved body uses these offsets as plain numbers, so both must change together.
constexpr std::size_t kOffMoveLimited = 0x00, kOffMoves = 0x04, kOffShapeIds = 0x08, kOffShapeCount = 0x18,
                      kOffFirstShape = 0x1A, kOffScore = 0x1C, kOffTarget = 0x1E, kOffMission = 0x20, kMissionSize = 12,
                      kOffElapsed = 0x38, kOffLimit = 0x3C, kOffShapeArgs = 0x40;
}

stQuestData_Base::stQuestData_Base()
{
    // Marks every argument as unset with -1, because 0 could be a real argument.
    m_nShapeArg.fill(-1);
}

void stQuestData_Base::Save(stQuestSaved& out) const
{
    out.put8(kOffMoveLimited, m_bMoveLimited);
    out.put32(kOffMoves, static_cast<std::uint32_t>(m_nMoves));
    for (std::size_t i = 0; i < m_sShapeId.size(); ++i)
        out.put16(kOffShapeIds + 2 * i, static_cast<std::uint16_t>(m_sShapeId[i]));
    out.put16(kOffShapeCount, static_cast<std::uint16_t>(m_sShapeCount));
    out.put16(kOffFirstShape, static_cast<std::uint16_t>(m_sFirstShapeId));
    out.put16(kOffScore, static_cast<std::uint16_t>(m_sScore));
    out.put16(kOffTarget, static_cast<std::uint16_t>(m_sTargetScore));
    for (std::size_t m = 0; m < m_Mission.size(); ++m) {
        const std::size_t o = kOffMission + kMissionSize * m;
        out.put32(o, static_cast<std::uint32_t>(m_Mission[m].m_nKind));
        out.put16(o + 4, static_cast<std::uint16_t>(m_Mission[m].m_sCurrent));
        out.put16(o + 6, static_cast<std::uint16_t>(m_Mission[m].m_sTarget));
        out.put16(o + 8, static_cast<std::uint16_t>(m_Mission[m].m_sReleased));
        out.put16(o + 10, static_cast<std::uint16_t>(m_Mission[m].m_sBatch));
    }
    out.putF(kOffElapsed, m_fElapsed);
    out.putF(kOffLimit, m_fLimit);
    for (std::size_t i = 0; i < m_nShapeArg.size(); ++i)
        out.put32(kOffShapeArgs + 4 * i, static_cast<std::uint32_t>(m_nShapeArg[i]));
}

// Takes the values as they are, without range checks; a record from a file must pass
// stPuzzleBody::isUsable() first.
void stQuestData_Base::Load(const stQuestSaved& in)
{
    m_bMoveLimited = in.u8(kOffMoveLimited);
    m_nMoves = in.i32(kOffMoves);
    for (std::size_t i = 0; i < m_sShapeId.size(); ++i)
        m_sShapeId[i] = in.i16(kOffShapeIds + 2 * i);
    m_sShapeCount = in.i16(kOffShapeCount);
    m_sFirstShapeId = in.i16(kOffFirstShape);
    m_sScore = in.i16(kOffScore);
    m_sTargetScore = in.i16(kOffTarget);
    for (std::size_t m = 0; m < m_Mission.size(); ++m) {
        const std::size_t o = kOffMission + kMissionSize * m;
        m_Mission[m].m_nKind = in.i32(o);
        m_Mission[m].m_sCurrent = in.i16(o + 4);
        m_Mission[m].m_sTarget = in.i16(o + 6);
        m_Mission[m].m_sReleased = in.i16(o + 8);
        m_Mission[m].m_sBatch = in.i16(o + 10);
    }
    m_fElapsed = in.f32(kOffElapsed);
    m_fLimit = in.f32(kOffLimit);
    for (std::size_t i = 0; i < m_nShapeArg.size(); ++i)
        m_nShapeArg[i] = in.i32(kOffShapeArgs + 4 * i);
}
