/*
 * Fills a table from shape id to creator and makes goal shapes from it. Each id is a template
 * argument of KRunePuzzleShape, so integer sequences are expanded at compile time to name all the
 * classes. Callers own the shapes they receive.
 */
#include "Classes/rules/KPuzzleShapeFactory.h"

#include "Classes/rules/KRunePuzzleShape.h"
#include "Classes/rules/ShapeCatalogue.h"
#include "engine/base/Log.h"

#include <utility>

namespace {
template <int Id> bool registerShape(Factory_Vector<KRunePuzzleShape_Abstract>& factory)
{
    using Shape = KRunePuzzleShape<Id>;
    return factory.Register(Id, std::make_unique<Creator<Shape, KRunePuzzleShape_Abstract>>());
}

template <int... Ids>
bool registerAll(Factory_Vector<KRunePuzzleShape_Abstract>& factory, std::integer_sequence<int, Ids...>)
{
    // The sequence counts from 0 but the ids from 1. The && fold stops at the first registration
    // that fails.
    return (registerShape<Ids + 1>(factory) && ...);
}

template <int... Ids>
bool registerNamed(Factory_Vector<KRunePuzzleShape_Abstract>& factory, std::integer_sequence<int, Ids...>)
{
    return (registerShape<Ids + kFirstNamedShape>(factory) && ...);
}
} // namespace

// Filled during static initialisation, so static objects in other source files cannot rely on it
// in their own constructors.
const KPuzzleShapeFactory g_PuzzleShapeFactory;

KPuzzleShapeFactory::KPuzzleShapeFactory() : Factory_Vector(kCapacity)
{
    RegisterDefault();
}

bool KPuzzleShapeFactory::RegisterDefault()
{
    // The base is private, so the conversion has to be made inside the class before the free
    // helpers can take the table.
    auto& table = static_cast<Factory_Vector<KRunePuzzleShape_Abstract>&>(*this);
    // With 81 shapes and 70 as the first named id, the sequences hold 12 and 69 numbers.
    return registerNamed(table, std::make_integer_sequence<int, kShapeCount - kFirstNamedShape + 1>{}) &&
           registerAll(table, std::make_integer_sequence<int, kFirstNamedShape - 1>{});
}

std::unique_ptr<KRunePuzzleShape_Abstract> KPuzzleShapeFactory::Create(int id) const
{
    auto shape = CreateObject(id);
    if (!shape)
        engine::log("no rune shape with id %d", id);
    return shape;
}

std::unique_ptr<KRunePuzzleShape_Abstract> KPuzzleShapeFactory::MakeShape(int id, long colour, long variant,
                                                                          long extra) const
{
    auto shape = Create(id);
    if (shape)
        shape->Init(colour, variant, extra);
    return shape;
}
