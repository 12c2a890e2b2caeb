/*
 * Builds a goal shape's cells from its catalogue grid in Init, and credits a match to the shape's
 * colour, which Init must have set before.
 */
#include "Classes/rules/KRunePuzzleShape_Abstract.h"

#include "Classes/rules/KPuzzleData.h"
#include "Classes/rules/ShapeCatalogue.h"

#include <cstring>

void KRunePuzzleShape_Abstract::M__MatchOperation(long count, KPuzzleCell*, KPuzzleData& data)
{
    if (getID() >= kFirstNamedShape)
        return;
    const auto c = static_cast<std::size_t>(m_nColor);
    data.m_bLinePower[c] = static_cast<std::uint8_t>(data.m_bLinePower[c] + count - 3);
    data.m_bLineCount[c] = static_cast<std::uint8_t>(data.m_bLineCount[c] + 1);
}

void KRunePuzzleShape_Abstract::Init(long colour, long variant, long extra)
{
    // The % operator keeps the sign of a negative number, so 5 is added before the second
    // remainder: -1 becomes 4.
    m_nColor = static_cast<std::int32_t>(((colour % 5) + 5) % 5);
    const ShapeDef* def = findShapeDef(getID());
    if (!def)
        return;
    const char* grid = shapeGrid(*def, variant, extra);
    // The first row sets the width and each slash adds a row, so "##/#." gives 2 by 2.
    const long width = static_cast<long>(std::strcspn(grid, "/"));
    long height = 1;
    for (const char* p = grid; *p; ++p)
        height += *p == '/';
    Create(width, height);
    long col = 0, row = 0;
    for (const char* p = grid; *p; ++p) {
        if (*p == '/') {
            ++row;
            col = 0;
            continue;
        }
        SetCell(col++, row, *p == '#' ? m_nColor : -1);
    }
}
