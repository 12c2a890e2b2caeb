#pragma once

#include "Classes/rules/KPuzzleData.h"
#include "Classes/rules/KRunePuzzleShape_Abstract.h"

#include <vector>

/// The goal-shape matcher: the current goal shape and the shapes still to match, in goal order.
///
/// The shapes belong to the quest stage object; the matcher only points to them. The current shape,
/// while there is one, is the first entry of the list.
class KPuzzleLogic_MatchAnyShape_FixCell
{
public:
    KPuzzleLogic_MatchAnyShape_FixCell() { m_List.reserve(16); }

    /// Appends a shape; it becomes current when there is none.
    void AddShape(KRunePuzzleShape_Abstract* shape);
    /// On resuming: drops the entries before the one whose id is the stage's first goal shape id.
    void gotoShape(int = 0);
    /// Tries the current shape on the board and takes the first placement that fits.
    void MatchShape_OneColor(KPuzzleData& data);
    bool IsMatchShape_OneStep(KPuzzleData& data);
    /// Forgets every shape (a restarted stage hands them over again).
    void clear()
    {
        m_List.clear();
        m_pCurrent = nullptr;
    }

    KRunePuzzleShape_Abstract* current() const { return m_pCurrent; }
    const std::vector<KRunePuzzleShape_Abstract*>& list() const { return m_List; }

private:
    bool fits(const KPuzzleData& data, int xo, int yo) const;
    void take(KPuzzleData& data, int xo, int yo);

    KRunePuzzleShape_Abstract* m_pCurrent = nullptr;
    std::vector<KRunePuzzleShape_Abstract*> m_List;
};
