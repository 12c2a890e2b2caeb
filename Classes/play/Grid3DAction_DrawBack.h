#pragma once

#include "engine/grid/GridAction.h"

/// A grid action whose grid draws both faces of the sheet (`Grid3D_DrawBack`).
class Grid3DAction_DrawBack : public engine::Grid3DAction
{
public:
    engine::GridBase* getGrid() override;
};
