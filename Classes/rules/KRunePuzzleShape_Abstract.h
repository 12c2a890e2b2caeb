#pragma once

#include "Classes/rules/KPuzzleAnyShape_Abstract.h"

#include <cstdint>
#include <string>

class KPuzzleData;
struct KPuzzleCell;

/// A goal shape of the catalogue: a one-colour figure whose grid is chosen by a variant number.
class KRunePuzzleShape_Abstract : public KPuzzleAnyShape_Abstract
{
public:
    virtual int getID() const = 0;
    /// Called once when the shape matched `count` board cells: a numbered shape scores like lines of
    /// its colour (power count - 3, one line); the named shapes add nothing.
    virtual void M__MatchOperation(long count, KPuzzleCell* cell, KPuzzleData& data);
    /// Colour modulo 5, then the grid of the variant (and, for one shape, of the extra number).
    virtual void Init(long colour, long variant, long extra);
    virtual std::string M__GetDescription() const { return "null name"; }

    std::int32_t m_nColor = 0;
};
