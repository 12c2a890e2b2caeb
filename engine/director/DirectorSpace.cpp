// The one transform between design points and frame pixels: drawing, scissoring and input all use it.
#include "engine/director/DirectorImpl.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

RenderTarget Director::Impl::screenTarget() const
{
    RenderTarget t;
    float sx = frame.width / design.width, sy = frame.height / design.height;
    if (policy == ResolutionPolicy::ShowAll)
        sx = sy = std::min(sx, sy);
    const float w = design.width * sx, h = design.height * sy;
    t.viewportX = static_cast<int>((frame.width - w) / 2);
    t.viewportY = static_cast<int>((frame.height - h) / 2);
    t.viewportWidth = static_cast<int>(std::lround(w));
    t.viewportHeight = static_cast<int>(std::lround(h));
    t.pixelOrigin = Vec2(static_cast<float>(t.viewportX), static_cast<float>(t.viewportY));
    t.pixelsPerPoint = Vec2(sx, sy);
    t.projection = glm::ortho(0.0f, design.width, 0.0f, design.height, -1024.0f, 1024.0f);
    return t;
}

Size Director::getWinSize() const
{
    return m_impl->design;
}

Size Director::getWinSizeInPixels() const
{
    return m_impl->design * m_impl->contentScale;
}

Vec2 Director::convertPixelsToView(const Vec2& pixels) const
{
    const RenderTarget t = m_impl->screenTarget();
    const float top = m_impl->frame.height - static_cast<float>(t.viewportY + t.viewportHeight);
    return {(pixels.x - t.pixelOrigin.x) / t.pixelsPerPoint.x, (pixels.y - top) / t.pixelsPerPoint.y};
}

Vec2 Director::convertToGL(const Vec2& view) const
{
    return {view.x, m_impl->design.height - view.y};
}

Vec2 Director::convertToUI(const Vec2& gl) const
{
    return {gl.x, m_impl->design.height - gl.y};
}

Rect Director::convertToPixels(const Rect& points) const
{
    const RenderTarget t = m_impl->screenTarget();
    return Rect(t.pixelOrigin.x + points.getMinX() * t.pixelsPerPoint.x,
                t.pixelOrigin.y + points.getMinY() * t.pixelsPerPoint.y, points.size.width * t.pixelsPerPoint.x,
                points.size.height * t.pixelsPerPoint.y);
}

} // namespace engine
