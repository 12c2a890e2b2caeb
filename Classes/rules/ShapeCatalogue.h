#pragma once

#include <array>

/// One entry of the rune shape catalogue: the grids of every variant, rows from shape row 0 upward,
/// separated by '/', '#' a cell and '.' a free position.
struct ShapeDef
{
    int id;
    const char* name;
    int variants;   ///< the variant number is taken modulo this
    bool usesExtra; ///< the grid also depends on the extra number (variant mod 2, extra mod 4)
    std::array<const char*, 9> grids;
};

inline constexpr int kShapeCount = 81;
inline constexpr int kFirstNamedShape = 70;

/// The 81 shapes, by id from 1.
const std::array<ShapeDef, kShapeCount>& shapeCatalogue();
/// The entry of a shape id, or null.
const ShapeDef* findShapeDef(int id);
/// The grid chosen by a variant and an extra number (both taken as non-negative remainders).
const char* shapeGrid(const ShapeDef& def, long variant, long extra);
