#pragma once

#include "Classes/rules/KPuzzleLogic_CrossGather.h"
#include "Classes/rules/KPuzzleLogic_MatchAnyShape_FixCell.h"

/// The line matcher with goal shapes tried first: a step in which the current goal shape fits
/// matches only the shape, and is not a combo step.
class KPuzzleLogic_Quest : public KPuzzleLogic_CrossGather
{
public:
    /// The body scores a matched goal shape.
    virtual void M__GatherOperation_Shape(KPuzzleData& data) = 0;

    /// The quest match step: the current goal shape, or else the line step.
    bool IsMatchShape_OneStep(KPuzzleData& data)
    {
        data.MatchOne_Begin();
        if (m_ShapeMatcher.IsMatchShape_OneStep(data)) {
            M__GatherOperation_Shape(data);
            return true;
        }
        return KPuzzleLogic_CrossGather::IsMatchShape_OneStep(data);
    }

    KPuzzleLogic_MatchAnyShape_FixCell& GetShapeMatcher() { return m_ShapeMatcher; }
    const KPuzzleLogic_MatchAnyShape_FixCell& GetShapeMatcher() const { return m_ShapeMatcher; }

protected:
    KPuzzleLogic_MatchAnyShape_FixCell m_ShapeMatcher;
};
