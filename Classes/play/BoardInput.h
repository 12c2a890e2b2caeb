#pragma once

#include "Classes/play/BoardGeometry.h"
#include "Classes/play/PlayBody.h"

#include <functional>

class BoardView;

/// Turns the touches on a play board into the rule body's controls: a touch picks, swaps or, with an item's
/// effect on, extends the paint path or chooses crash cells; a drag picks one neighbour, once per touch, and only
/// near that cell's centre. Both play screens use it with their own board.
class BoardInput
{
public:
    BoardInput(PlayBody& body, BoardView& board, BoardGeometry geometry, std::function<void(int wav)> play);

    /// A touch began at a view location (top left origin, y down).
    void began(engine::Vec2 view);
    /// The touch moved; `world` is the same point with y up.
    void moved(engine::Vec2 view, engine::Vec2 world);
    void ended() { _bDragDone = false; }

private:
    PlayBody& m_body;
    BoardView& m_board;
    BoardGeometry m_geometry;
    std::function<void(int)> m_play;
    bool _bDragDone = false;
};
