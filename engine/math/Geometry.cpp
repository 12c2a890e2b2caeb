/*
 * Implements the plane geometry that needs more than a line: turning a vector, overlapping two
 * rectangles and bounding a transformed one.
 */
#include "engine/math/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 rotateByAngle(Vec2 v, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Rect Rect::intersection(const Rect& r) const
{
    const float x0 = std::max(getMinX(), r.getMinX());
    const float y0 = std::max(getMinY(), r.getMinY());
    const float x1 = std::min(getMaxX(), r.getMaxX());
    const float y1 = std::min(getMaxY(), r.getMaxY());
    // Rectangles that only touch along an edge count as not overlapping.
    if (x1 <= x0 || y1 <= y0)
        return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::transformed(const Mat4& m) const
{
    // All four corners are needed, since a rotation can make any of them the extreme: a unit
    // square turned 45 degrees has bounds about 1.41 wide.
    const Vec2 corners[4] = {
        {getMinX(), getMinY()}, {getMaxX(), getMinY()}, {getMinX(), getMaxY()}, {getMaxX(), getMaxY()}};
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& c : corners) {
        const glm::vec4 p = m * glm::vec4(c, 0, 1);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

} // namespace engine
