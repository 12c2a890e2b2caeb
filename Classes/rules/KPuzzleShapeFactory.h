#pragma once

#include "Classes/rules/Factory_Vector.h"
#include "Classes/rules/KRunePuzzleShape_Abstract.h"

#include <memory>

/// Makes goal shapes by their catalogue id (1 to 81).
class KPuzzleShapeFactory : private Factory_Vector<KRunePuzzleShape_Abstract>
{
public:
    static constexpr int kCapacity = 100;

    KPuzzleShapeFactory();
    /// Registers the named shapes (70 to 81), then the numbered ones (1 to 69); false at the first clash.
    bool RegisterDefault();
    /// A new, uninitialised shape; null (and a log line) for an id with no shape.
    std::unique_ptr<KRunePuzzleShape_Abstract> Create(int id) const;
    /// A new shape of this id, initialised with its three arguments; null for an id with no shape.
    std::unique_ptr<KRunePuzzleShape_Abstract> MakeShape(int id, long colour, long variant, long extra) const;
};

/// The one shape factory of the process.
extern const KPuzzleShapeFactory g_PuzzleShapeFactory;
