/*
 * Keeps the goals of a stage: a target score, goal shapes and two missions. goalsMet decides
 * whether the stage is won, while getClearGoalRate measures the way there. The stage owns the
 * shapes, and the shape matcher holds plain pointers into the same list.
 */
#include "Classes/rules/KQuestLevelData.h"

#include <algorithm>

void KQuestLevelData::setMissionIncrease(std::int16_t kind, std::int16_t n)
{
    for (stQuestMission& m : m_Mission)
        if (m.m_nKind == kind) {
            // Only the first mission of this kind gains, even if both have it, and the count may
            // pass its target.
            m.m_sCurrent = static_cast<std::int16_t>(m.m_sCurrent + n);
            return;
        }
}

float KQuestLevelData::getClearGoalRate(const KPuzzleAnyShape_Abstract* currentShape) const
{
    float ratios[4];
    int n = 0;
    if (m_sTargetScore >= 1)
        ratios[n++] = std::min(1.0f, static_cast<float>(m_sScore) / static_cast<float>(m_sTargetScore));
    if (!m_Shapes.empty()) {
        // Shapes are matched in order, so the index of the current one is the number done: index 1
        // of 4 gives 0.25. A null or unknown current shape counts as all done.
        std::size_t done = m_Shapes.size();
        for (std::size_t i = 0; i < m_Shapes.size(); ++i)
            if (currentShape && m_Shapes[i].get() == currentShape)
                done = i;
        ratios[n++] = static_cast<float>(done) / static_cast<float>(m_Shapes.size());
    }
    for (const stQuestMission& m : m_Mission) {
        if (!m.exists())
            continue;
        // A mission that asks for nothing is met.
        ratios[n++] = m.m_sTarget <= 0
                          ? 1.0f
                          : std::min(1.0f, static_cast<float>(m.m_sCurrent) / static_cast<float>(m.m_sTarget));
    }
    if (n == 0)
        return 1.0f;
    const int used = std::min(n, 3);
    float sum = 0;
    for (int i = 0; i < used; ++i)
        sum += ratios[i];
    return sum / static_cast<float>(used);
}

void KQuestLevelData::addShape(std::unique_ptr<KRunePuzzleShape_Abstract> shape)
{
    // A refused shape is destroyed together with the parameter.
    if (shape && m_Shapes.size() < kMaxGoalShapes)
        m_Shapes.push_back(std::move(shape));
}

void KQuestLevelData::clearShapes()
{
    // This destroys the shapes, so pointers to them held by a matcher become invalid.
    // m_sFirstShapeId is kept.
    m_Shapes.clear();
    m_sShapeId.fill(-1);
    m_sShapeCount = 0;
}

bool KQuestLevelData::goalsMet(bool shapesLeft) const
{
    if (m_sTargetScore > 0 && m_sScore < m_sTargetScore)
        return false;
    if (!m_Shapes.empty() && shapesLeft)
        return false;
    for (const stQuestMission& m : m_Mission)
        if (m.exists() && m.m_sCurrent < m.m_sTarget)
            return false;
    return true;
}
