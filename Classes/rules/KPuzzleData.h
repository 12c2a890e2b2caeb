#pragma once

#include "Classes/rules/ByteRecord.h"
#include "Classes/rules/KPuzzleBoard.h"
#include "Classes/rules/Random.h"
#include "Classes/rules/stMatchRecord.h"

#include <array>
#include <cstdint>

/// Saved form of a board with its generator, counters, statistics, records and move mana (556 bytes).
using stPuzzleData = ByteRecord<556>;

inline constexpr int kMaxMatchRecords = 20;

/// The board together with everything one matching pass reads or writes.
///
/// Besides the cells it carries the generator that colours new cells, the special stones still to be
/// made, the combo of the move, the per-colour statistics of the current step, the mana scored per
/// colour, up to 20 match records of the step and the mana of the whole move.
class KPuzzleData
{
public:
    using PerColor = std::array<std::uint8_t, kRuneColors>;

    // Offsets inside stPuzzleData.
    static constexpr std::size_t kOffSeed = 0, kOffReserved = 4, kOffRuneStore = 5, kOffIce = 6, kOffPoison = 7,
                                 kOffCombo = 8, kOffMoveLines = 9, kOffManaBonus = 10, kOffManaRate = 12,
                                 kOffStats = 14, kOffMana = 52, kOffRecordCount = 72, kOffBoard = 74, kOffRecords = 354,
                                 kOffMoveMana = 516, kOffReservedInts = 520;

    /// Copies the cells, the generator's seed and the special-stone counters; nothing else.
    void CopyData(const KPuzzleData& source);
    void MatchAll_Begin()
    {
        m_bCombo = 0;
        m_bMoveLines = 0;
        m_nMoveMana = 0;
    }
    /// Start of one match step: no records, all step statistics 0 (m_fMana keeps older values).
    void MatchOne_Begin();
    void MatchOne_Success() { ++m_bCombo; }
    void Save(stPuzzleData& out) const;
    /// Restores into a board already created with the saved size; counts beyond 20 are cut to 20.
    void Load(const stPuzzleData& in);

    /// The direction counter of a line kind 0 to 3.
    PerColor& directionLines(int kind);

    KPuzzleBoard m_Board;
    Random m_Random;
    std::uint8_t m_bReserved = 0;
    std::uint8_t m_bQuestRuneStore = 0;
    std::uint8_t m_bQuestIce = 0;
    std::uint8_t m_bQuestPoison = 0;
    std::uint8_t m_bCombo = 0;
    std::uint8_t m_bMoveLines = 0;
    std::int16_t m_sManaBonus = 0;
    std::int16_t m_sManaRate = 0;
    PerColor m_bStatSpare{};
    PerColor m_bLinePower{};
    PerColor m_bLineCount{};
    PerColor m_bRowLines{};
    PerColor m_bColumnLines{};
    PerColor m_bDiagLines{};
    PerColor m_bAntiDiagLines{};
    std::array<float, kRuneColors> m_fMana{};
    std::array<stMatchRecord, kMaxMatchRecords> m_Record{};
    std::int32_t m_nRecordCount = 0;
    std::int32_t m_nMoveMana = 0;
    std::array<std::int32_t, 9> m_nReserved{};

private:
    std::array<PerColor*, 7> statBlock();
};
