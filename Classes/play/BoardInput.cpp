/*
 * Translates touches into calls on the rule body and has the board view redraw the markers those
 * calls change. A touch start is resolved to a cell, refused by the body or handled by the item
 * effect that is on, and otherwise selects; a drag may then select one more cell until ended()
 * rearms it.
 */
#include "Classes/play/BoardInput.h"

#include "Classes/data/StringUtil.h"
#include "Classes/play/BoardView.h"
#include "Classes/ui/SoundManager.h"
#include "engine/base/Log.h"

namespace {
constexpr float kDragRadius = 24;
}

BoardInput::BoardInput(PlayBody& body, BoardView& board, BoardGeometry geometry, std::function<void(int)> play)
    : m_body(body), m_board(board), m_geometry(geometry), m_play(std::move(play))
{
}

void BoardInput::began(engine::Vec2 view)
{
    const auto cell = m_geometry.cellAt(view);
    if (!cell)
        return;
    const int c = static_cast<int>(cell->x), r = static_cast<int>(cell->y);
    if (!m_body.checkSelectable(c, r))
        return;
    if (m_body.checkEffect(ITEM_PAINT)) {
        m_play(WAV_RUNE_SELECT);
        // The path is carried out once paintPoint returns 3 or more; the marks are redrawn either
        // way.
        if (m_body.paintPoint(c, r) > 2) {
            m_body.doPaint();
            m_board.startItemChange();
        }
        m_board.drawPaintPath();
        return;
    }
    if (m_body.checkEffect(ITEM_CRASH)) {
        if (m_body.crashPoint(c, r) > 0) {
            m_body.doCrash();
            m_board.startItemChange();
            m_play(WAV_MATCHED);
        }
        m_board.drawCrashPoint();
        return;
    }
    const bool jump = m_body.checkEffect(ITEM_JUMPSWAP);
    m_body.selectRune(c, r);
    if (jump)
        m_board.drawMoveSelect2(c, r);
}

void BoardInput::moved(engine::Vec2 view, engine::Vec2 world)
{
    if (_bDragDone)
        return;
    const auto cell = m_geometry.cellAt(view);
    if (!cell || m_body.checkEffect(ITEM_PAINT) || m_body.checkEffect(ITEM_CRASH))
        return;
    const int c = static_cast<int>(cell->x), r = static_cast<int>(cell->y);
    if (c == m_body.selectX() && r == m_body.selectY())
        return;
    // Cells are 52 by 53 points, so a radius of 24 leaves a strip along the borders where a drag
    // picks nothing.
    if (!g_inCircle(world, m_geometry.centre(static_cast<float>(c), static_cast<float>(r)), kDragRadius))
        return;
    engine::log("touchmoved - selectRune");
    m_body.selectRune(c, r);
    _bDragDone = true;
}
