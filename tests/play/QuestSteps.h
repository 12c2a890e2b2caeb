#pragma once

#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/BoardGeometry.h"
#include "Classes/play/MissionInfoLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "PlayWorld.h"

namespace playtest {

/// The quest screen in the running scene, or null.
inline PuzzleLayer_Quest* questScreen()
{
    return g_Data._pPuzzleLayerQuest;
}

/// The view location of a cell's centre on the quest board.
inline engine::Vec2 questCellView(int column, int row)
{
    return testsupport::Driver::toView(
        BoardGeometry::quest().centre(static_cast<float>(column), static_cast<float>(row)));
}

/// Steps until the mission popup is up (or `seconds` have passed).
inline MissionInfoLayer* stepToMissionPopup(PlayWorld& world, float seconds = 10)
{
    for (float t = 0; t < seconds; t += 0.1f) {
        if (auto* popup = world.driver().find<MissionInfoLayer>())
            return popup;
        world.driver().step(0.1f);
    }
    return nullptr;
}

/// Taps the mission popup away and steps until the board takes touches.
inline bool startQuestPlay(PlayWorld& world)
{
    if (!stepToMissionPopup(world))
        return false;
    // The popup takes a tap once its plaques are in, and starts play when they are gone.
    world.driver().step(1.5f);
    world.driver().tap({160, 300});
    for (float t = 0; t < 10; t += 0.1f) {
        PuzzleLayer_Quest* layer = questScreen();
        if (layer && layer->body()->m_bPlaying && !(layer->body()->m_nFlags & PZBODY_LOCKED) && g_MsgManager.IsEmpty())
            return true;
        world.driver().step(0.1f);
    }
    return false;
}

/// Taps the swap of the quest body's first hint; false when no move exists.
inline bool playQuestHintMove(PlayWorld& world)
{
    stHintArray hint;
    PuzzleLayer_Quest* layer = questScreen();
    if (!layer || !layer->body()->MakeHint(hint))
        return false;
    world.driver().tap(questCellView(hint.entry[0].x1, hint.entry[0].y1));
    world.driver().tap(questCellView(hint.entry[0].x2, hint.entry[0].y2));
    return true;
}

} // namespace playtest
