#pragma once

#include "engine/math/Geometry.h"

namespace engine {

/// One finger on the screen. View locations are in design points from the top left, y down, with the resolution
/// policy undone; `getLocation()` gives the same point in design points from the lower left, y up.
class Touch
{
public:
    Touch(int id, Vec2 view) : m_id(id), m_start(view), m_previous(view), m_view(view) {}

    int getId() const { return m_id; }
    Vec2 getLocationInView() const { return m_view; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    /// Moved since the previous event, in design points, y up.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

    void moveTo(Vec2 view)
    {
        m_previous = m_view;
        m_view = view;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_view;
};

} // namespace engine
