/*
 * Gives the action a two-faced grid of its own size, or null when that grid cannot be made.
 */
#include "Classes/play/Grid3DAction_DrawBack.h"

#include "Classes/play/Grid3D_DrawBack.h"
#include "engine/base/Log.h"

engine::GridBase* Grid3DAction_DrawBack::getGrid()
{
    engine::log("DrawBack getGrid ok");
    return Grid3D_DrawBack::create(getGridSize());
}
