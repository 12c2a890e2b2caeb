/*
 * Copies, resets and serialises the state of one puzzle. CopyData carries over only the board, the
 * seed and the byte counters, while Save and Load also cover combo, statistics, mana and match
 * records, each at a fixed offset. Save and Load must therefore be changed together, or existing
 * records will be read wrongly.
 */
#include "Classes/rules/KPuzzleData.h"

#include <algorithm>

// The order of the rows is part of the saved layout. Load goes through this list and Save through
// its own const copy, so both must stay in the same order.
std::array<KPuzzleData::PerColor*, 7> KPuzzleData::statBlock()
{
    return {&m_bStatSpare,   &m_bLinePower, &m_bLineCount,    &m_bRowLines,
            &m_bColumnLines, &m_bDiagLines, &m_bAntiDiagLines};
}

KPuzzleData::PerColor& KPuzzleData::directionLines(int kind)
{
    switch (kind) {
    case MATCH_ROW:
        return m_bRowLines;
    case MATCH_COLUMN:
        return m_bColumnLines;
    case MATCH_DIAGONAL:
        return m_bDiagLines;
    // Takes MATCH_ANTIDIAGONAL's place for every kind not named above, so an unexpected value is
    // counted here too.
    default:
        return m_bAntiDiagLines;
    }
}

// Combo, statistics, mana and match records are not copied; the target keeps its own.
void KPuzzleData::CopyData(const KPuzzleData& source)
{
    m_Board.CopyData(source.m_Board);
    m_Random.setSeed(source.m_Random.getSeed());
    m_bReserved = source.m_bReserved;
    m_bQuestRuneStore = source.m_bQuestRuneStore;
    m_bQuestIce = source.m_bQuestIce;
    m_bQuestPoison = source.m_bQuestPoison;
}

void KPuzzleData::MatchOne_Begin()
{
    // Setting the count to 0 is enough to drop the records, as their bytes are read only up to the
    // count. Mana, combo and move lines are left alone.
    m_nRecordCount = 0;
    for (PerColor* row : statBlock())
        row->fill(0);
}

void KPuzzleData::Save(stPuzzleData& out) const
{
    for (std::size_t at : {std::size_t{49}, std::size_t{50}, std::size_t{51}, std::size_t{514}, std::size_t{515}})
        out.put8(at, 0); // reserved
    out.put32(kOffSeed, m_Random.getSeed());
    out.put8(kOffReserved, m_bReserved);
    out.put8(kOffRuneStore, m_bQuestRuneStore);
    out.put8(kOffIce, m_bQuestIce);
    out.put8(kOffPoison, m_bQuestPoison);
    out.put8(kOffCombo, m_bCombo);
    out.put8(kOffMoveLines, m_bMoveLines);
    out.put16(kOffManaBonus, static_cast<std::uint16_t>(m_sManaBonus));
    out.put16(kOffManaRate, static_cast<std::uint16_t>(m_sManaRate));
    const std::array<const PerColor*, 7> stats = {&m_bStatSpare,   &m_bLinePower, &m_bLineCount,    &m_bRowLines,
                                                  &m_bColumnLines, &m_bDiagLines, &m_bAntiDiagLines};
    // One byte for each colour, row after row: row 2, colour 3 lies at 2 * 5 + 3 = 13 bytes into
    // the block.
    for (std::size_t row = 0; row < stats.size(); ++row)
        for (int c = 0; c < kRuneColors; ++c)
            out.put8(kOffStats + row * kRuneColors + static_cast<std::size_t>(c),
                     (*stats[row])[static_cast<std::size_t>(c)]);
    for (std::size_t c = 0; c < kRuneColors; ++c)
        out.putF(kOffMana + 4 * c, m_fMana[c]);
    out.put16(kOffRecordCount, static_cast<std::uint16_t>(m_nRecordCount));
    // The board is written into a copy of its section, so place has to put it back; without that
    // the record would keep its old board.
    stPuzzleBoard board = out.slice<stPuzzleBoard::kSize>(kOffBoard);
    m_Board.Save(board);
    out.place(kOffBoard, board);
    // Limits the loop to records that exist. Each takes 8 bytes, so record 3 starts at byte 24,
    // and the bytes of unused records are not touched.
    const int records = std::clamp(m_nRecordCount, 0, kMaxMatchRecords);
    for (int r = 0; r < records; ++r)
        for (int b = 0; b < 8; ++b)
            out.put8(kOffRecords + static_cast<std::size_t>(8 * r + b), m_Record[static_cast<std::size_t>(r)].m_b[b]);
    out.put32(kOffMoveMana, static_cast<std::uint32_t>(m_nMoveMana));
    for (std::size_t i = 0; i < m_nReserved.size(); ++i)
        out.put32(kOffReservedInts + 4 * i, static_cast<std::uint32_t>(m_nReserved[i]));
}

void KPuzzleData::Load(const stPuzzleData& in)
{
    m_Random.setSeed(in.u32(kOffSeed));
    m_bReserved = in.u8(kOffReserved);
    m_bQuestRuneStore = in.u8(kOffRuneStore);
    m_bQuestIce = in.u8(kOffIce);
    m_bQuestPoison = in.u8(kOffPoison);
    m_bCombo = in.u8(kOffCombo);
    m_bMoveLines = in.u8(kOffMoveLines);
    m_sManaBonus = in.i16(kOffManaBonus);
    m_sManaRate = in.i16(kOffManaRate);
    auto stats = statBlock();
    for (std::size_t row = 0; row < stats.size(); ++row)
        for (std::size_t c = 0; c < kRuneColors; ++c)
            (*stats[row])[c] = in.u8(kOffStats + row * kRuneColors + c);
    for (std::size_t c = 0; c < kRuneColors; ++c)
        m_fMana[c] = in.f32(kOffMana + 4 * c);
    m_Board.Load(in.slice<stPuzzleBoard::kSize>(kOffBoard));
    // A count above 20 names records that do not exist; only the 20 that fit are read.
    const int saved = std::min<int>(in.i16(kOffRecordCount), kMaxMatchRecords);
    m_nRecordCount = 0;
    for (int r = 0; r < saved; ++r) {
        for (int b = 0; b < 8; ++b)
            m_Record[static_cast<std::size_t>(r)].m_b[b] = in.u8(kOffRecords + static_cast<std::size_t>(8 * r + b));
        ++m_nRecordCount;
    }
    m_nMoveMana = in.i32(kOffMoveMana);
    // Carried through unchanged, so saving again after a load keeps these values.
    for (std::size_t i = 0; i < m_nReserved.size(); ++i)
        m_nReserved[i] = in.i32(kOffReservedInts + 4 * i);
}
