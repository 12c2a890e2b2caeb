/*
 * Converts the stored view points on each call, so the results follow the Director's current
 * conversion.
 */
#include "engine/input/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Vec2 Touch::getLocation() const
{
    return Director::instance().convertToGL(m_view);
}

Vec2 Touch::getPreviousLocation() const
{
    return Director::instance().convertToGL(m_previous);
}

Vec2 Touch::getStartLocation() const
{
    return Director::instance().convertToGL(m_start);
}

} // namespace engine
