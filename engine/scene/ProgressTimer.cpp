/*
 * Draws a cropped part of a sprite's picture as one quad. The sprite is held but not added as a
 * child, so it is not visited from here; draw reads its texture, rectangle, colour and blending
 * afresh each time. The content size is taken from the sprite once, in init. getShownRect turns
 * percentage, midpoint and rates into a rectangle, and draw cuts the same fractions out of the
 * texture rectangle, so the picture is cropped rather than squeezed.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/QuadColor.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return engine::create<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite)
{
    if (!sprite || !Node::init())
        return false;
    m_sprite.reset(sprite);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percent)
{
    m_percentage = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressTimer::getShownRect() const
{
    const Size size = getContentSize();
    const float f = m_percentage / 100.0f;
    const Vec2 mid = glm::clamp(m_midpoint, Vec2(0), Vec2(1));
    // Along an axis that changes, the shown part grows from the midpoint outwards (pushed back in at the edges).
    const auto span = [f](float m, float rate, float length) {
        // Rate blends between the whole length and the percentage: rate 0.5 at 40% shows 1 - 0.5 +
        // 0.5 * 0.4 = 0.7 of it.
        const float shown = length * (1 - rate + rate * f);
        // Equals m * (length - shown): length 200 at 25% with midpoint 0.5 shows 50 starting at
        // 75.
        float start = m * length - shown * m;
        return std::pair{std::clamp(start, 0.0f, length - shown), shown};
    };
    auto [x, w] = span(mid.x, std::clamp(m_rate.x, 0.0f, 1.0f), size.width);
    auto [y, h] = span(mid.y, std::clamp(m_rate.y, 0.0f, 1.0f), size.height);
    return Rect(x, y, w, h);
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform)
{
    // Relies on the sprite stored by a successful init.
    Texture2D* texture = m_sprite->getTexture();
    const Rect shown = getShownRect();
    // A shown part above zero also means a content size above zero, which the divisions below
    // need.
    if (!texture || shown.size.width <= 0 || shown.size.height <= 0 || getOpacity() == 0 || m_sprite->getOpacity() == 0)
        return;
    const Size whole = getContentSize();
    // The sprite's texture rectangle runs from the top of the picture.
    const Rect tex = m_sprite->getTextureRect();
    // Both opacities run to 255, so the product is scaled back: 128 and 128 give 64.
    const auto opacity = static_cast<std::uint8_t>(getOpacity() * m_sprite->getOpacity() / 255);
    const QuadColor color(m_sprite->getColor(), opacity, m_sprite->getBlendFunc());
    QuadVertex q[4];
    const float xs[4] = {shown.getMinX(), shown.getMaxX(), shown.getMinX(), shown.getMaxX()};
    const float ys[4] = {shown.getMinY(), shown.getMinY(), shown.getMaxY(), shown.getMaxY()};
    const Size texturePoints = texture->getContentSize();
    for (int i = 0; i < 4; ++i) {
        q[i].x = transform[0].x * xs[i] + transform[1].x * ys[i] + transform[3].x;
        q[i].y = transform[0].y * xs[i] + transform[1].y * ys[i] + transform[3].y;
        q[i].u = (tex.getMinX() + xs[i] / whole.width * tex.size.width) / texturePoints.width;
        // Node y grows upwards and texture rows downwards, so y 0 takes the rectangle's bottom
        // row.
        q[i].v = (tex.getMaxY() - ys[i] / whole.height * tex.size.height) / texturePoints.height;
        color.apply(q[i]);
    }
    renderer.drawQuad(texture, m_sprite->getBlendFunc(), q);
}

} // namespace engine
