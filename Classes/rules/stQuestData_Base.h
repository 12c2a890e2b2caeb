#pragma once

#include "Classes/rules/ByteRecord.h"
#include "Classes/rules/Random.h"
#include "Classes/rules/stQuestMission.h"

#include <array>
#include <cstdint>

/// The saved part of a quest stage's state, carried inside the saved game.
using stQuestSaved = ByteRecord<160>;

inline constexpr int kMaxGoalShapes = 8;
inline constexpr int kShapeArgs = 3 * kMaxGoalShapes;

/// The state of the quest stage being played: limit, score and target, two missions, goal-shape ids and
/// the arguments that shaped them. Its first 160 bytes travel with the saved game.
class stQuestData_Base
{
public:
    stQuestData_Base();
    virtual ~stQuestData_Base() = default;

    void Save(stQuestSaved& out) const;
    void Load(const stQuestSaved& in);

    bool isMoveLimited() const { return m_bMoveLimited != 0; }

    std::uint8_t m_bMoveLimited = 0;
    std::int32_t m_nMoves = 0;
    std::array<std::int16_t, kMaxGoalShapes> m_sShapeId{};
    std::int16_t m_sShapeCount = 0; ///< written by the quest screen as it hands the shapes to the body
    std::int16_t m_sFirstShapeId = -1;
    std::int16_t m_sScore = 0;
    std::int16_t m_sTargetScore = 0;
    std::array<stQuestMission, 2> m_Mission{};
    float m_fElapsed = 0;
    float m_fLimit = 0;
    std::array<std::int32_t, kShapeArgs> m_nShapeArg{};
    Random m_Random;
};
