#pragma once

#include "Classes/rules/KRunePuzzleShape_Abstract.h"
#include "Classes/rules/stQuestData_Base.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The quest stage being played: its saved state and the goal shapes it owns, in goal order.
class KQuestLevelData : public stQuestData_Base
{
public:
    /// Mission 0 if it has the kind, else mission 1 if it has it, gains n.
    void setMissionIncrease(std::int16_t kind, std::int16_t n);
    /// Progress of the stage from 0 to 1: the mean of its goals' ratios (score, shapes, missions).
    /// A stage without goals, and a mission whose target is 0, count as met.
    float getClearGoalRate(const KPuzzleAnyShape_Abstract* currentShape) const;

    /// Appends a goal shape (the stage keeps it); none beyond eight.
    void addShape(std::unique_ptr<KRunePuzzleShape_Abstract> shape);
    /// Drops every goal shape and id, for a rebuild of the list.
    void clearShapes();
    KRunePuzzleShape_Abstract* shape(std::size_t i) const { return i < m_Shapes.size() ? m_Shapes[i].get() : nullptr; }
    std::size_t shapeCount() const { return m_Shapes.size(); }
    /// Every goal is met: score, goal shapes left in the body's list, and both missions.
    bool goalsMet(bool shapesLeft) const;

private:
    std::vector<std::unique_ptr<KRunePuzzleShape_Abstract>> m_Shapes;
};
