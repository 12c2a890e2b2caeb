#pragma once

#include "engine/grid/Grid3D.h"

/// A 3D grid that draws both faces of a bent sheet: first the parts that still face the viewer, then, over them,
/// the parts that have turned over. Both passes cull the other side, so each triangle is drawn once.
class Grid3D_DrawBack : public engine::Grid3D
{
public:
    static Grid3D_DrawBack* create(const engine::Size& gridSize);
    /// Makes its own blank texture of the window's size (sides rounded up to powers of two); false when the
    /// memory for it cannot be had.
    bool init(const engine::Size& gridSize);
    void blit(engine::Renderer& renderer) override;
};
