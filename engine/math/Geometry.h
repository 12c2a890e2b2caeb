#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A point or a vector in points (origin lower left, y up).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
/// A node's transform: 2D nodes use its x/y part, the 3D grid its z too.
using Mat4 = glm::mat4;

/// A vector turned by an angle in radians, counter-clockwise in the y-up space (the affine rotation
/// (cos, sin, -sin, cos)). Node rotations are degrees clockwise; this is the plain mathematical turn.
Vec2 rotateByAngle(Vec2 v, float radians);

/// A width and a height in points.
struct Size
{
    float width = 0;
    float height = 0;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
    Size operator*(float k) const { return {width * k, height * k}; }
};

/// An axis-aligned rectangle: the lower left corner and the size.
struct Rect
{
    Vec2 origin{0, 0};
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(Vec2 o, Size s) : origin(o), size(s) {}
    bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }
    /// Edges count as inside.
    bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// The overlap of two rectangles; an empty rectangle when they do not overlap.
    Rect intersection(const Rect& r) const;
    /// The bounds of this rectangle after a transform.
    Rect transformed(const Mat4& m) const;
};

} // namespace engine
