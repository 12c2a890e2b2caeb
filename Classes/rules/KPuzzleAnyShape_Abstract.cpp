/*
 * Sizes the figure's row-by-row cell array, filled with -1, and counts occupied positions as those
 * holding 0 or more.
 */
#include "Classes/rules/KPuzzleAnyShape_Abstract.h"

#include <algorithm>

void KPuzzleAnyShape_Abstract::Create(long width, long height)
{
    m_nWidth = static_cast<int>(width);
    m_nHeight = static_cast<int>(height);
    m_Cells.assign(static_cast<std::size_t>(width * height), -1);
}

int KPuzzleAnyShape_Abstract::cellCount() const
{
    return static_cast<int>(std::count_if(m_Cells.begin(), m_Cells.end(), [](int v) { return v >= 0; }));
}
