#pragma once

#include "Classes/play/Grid3DAction_DrawBack.h"

/// The page turn: the captured page is wrapped round a cone whose apex sits on the right edge below the page and
/// drops as time goes on, so the sheet lifts from the left and rolls away to the right edge.
class ActionPageTurn : public Grid3DAction_DrawBack
{
public:
    /// Null when the grid action cannot be made.
    static ActionPageTurn* create(const engine::Size& gridSize, float duration);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    /// Where the curl puts a resting point (x, y) at time t (0 to 1) on a window `width` points wide.
    static engine::Vec3 curl(engine::Vec2 rest, float t, float width);
};
