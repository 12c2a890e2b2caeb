/*
 * Draws a picture as nine quads whose borders keep their size while the middle stretches. init
 * settles the texture, the source rectangle within it and the centre within that source, and
 * starts the content size at the source's size. draw works out the cut lines again from the
 * current content size, so a resize needs no other call. Source cuts and target cuts share their
 * indexes: cell (row, col) lies between entries row and row + 1, col and col + 1 of each.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/QuadColor.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite::Scale9Sprite() = default;
Scale9Sprite::~Scale9Sprite() = default;

Scale9Sprite* Scale9Sprite::create(const std::string& name, const Rect& rect, const Rect& centre)
{
    return engine::create<Scale9Sprite>(name, rect, centre);
}

bool Scale9Sprite::init(const std::string& name, const Rect& rect, const Rect& centre)
{
    if (!Node::init())
        return false;
    Rect base;
    // A loaded frame wins over a file of the same name.
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name)) {
        m_texture.reset(frame->getTexture());
        base = frame->getRect();
    } else if (Texture2D* texture = TextureCache::instance().addImage(name)) {
        m_texture.reset(texture);
        base = Rect(Vec2(0, 0), texture->getContentSize());
    } else {
        return false;
    }
    // `rect` is relative to the picture, so it is moved by the frame's origin, then cut to the
    // frame to keep neighbours on the sheet out. A frame at (100, 50) sized 40 by 40 with rect
    // (10, 10, 50, 20) gives (110, 60, 30, 20).
    m_source = rect.size.width > 0 && rect.size.height > 0
                   ? Rect(base.origin + rect.origin, rect.size).intersection(base)
                   : base;
    const Size s = m_source.size;
    // Measured from the source's corner, not the picture's: a 30 by 30 source gets the centre (10,
    // 10, 10, 10).
    m_centre = centre.size.width > 0 && centre.size.height > 0
                   ? centre
                   : Rect(s.width / 3, s.height / 3, s.width / 3, s.height / 3);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(s);
    return true;
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform)
{
    if (!m_texture || getOpacity() == 0)
        return;
    const Size size = getContentSize();
    const Size src = m_source.size;
    // Source columns left to right and rows top to bottom, in points of the picture.
    const float srcX[4] = {0, m_centre.getMinX(), m_centre.getMaxX(), src.width};
    const float srcY[4] = {0, m_centre.getMinY(), m_centre.getMaxY(), src.height};
    // Fixed borders shrink evenly when the size is smaller than they are.
    const float kx = std::min(1.0f, size.width / std::max(srcX[1] + src.width - srcX[2], 1e-6f));
    // Borders of 10 and 10 in a height of 12 give 0.6, so each becomes 6 and the centre closes to
    // nothing. The small minimum avoids dividing by zero when there are no borders.
    const float ky = std::min(1.0f, size.height / std::max(srcY[1] + src.height - srcY[2], 1e-6f));
    // The third cut is measured back from the far edge: source 30 with borders of 10, drawn 100
    // wide, cuts at 0, 10, 90 and 100.
    const float dstX[4] = {0, srcX[1] * kx, size.width - (src.width - srcX[2]) * kx, size.width};
    const float dstTop[4] = {0, srcY[1] * ky, size.height - (src.height - srcY[2]) * ky, size.height};
    const Size tex = m_texture->getContentSize();
    const QuadColor color(getColor(), getOpacity(), m_blend);
    QuadVertex quads[36];
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float x[2] = {dstX[col], dstX[col + 1]};
            // Rows count from the top but node y from the bottom: at height 100, a top row 10 high
            // spans y 90 to 100.
            const float y[2] = {size.height - dstTop[row + 1], size.height - dstTop[row]}; // bottom, top
            const float u[2] = {(m_source.getMinX() + srcX[col]) / tex.width,
                                (m_source.getMinX() + srcX[col + 1]) / tex.width};
            const float v[2] = {(m_source.getMinY() + srcY[row + 1]) / tex.height,
                                (m_source.getMinY() + srcY[row]) / tex.height};
            for (int k = 0; k < 4; ++k) {
                QuadVertex& q = quads[n++];
                // Bit 0 of k picks left or right and bit 1 bottom or top, the same corner order as
                // Sprite::draw.
                const float px = x[k & 1], py = y[k >> 1];
                q.x = transform[0].x * px + transform[1].x * py + transform[3].x;
                q.y = transform[0].y * px + transform[1].y * py + transform[3].y;
                q.u = u[k & 1];
                q.v = v[k >> 1];
                color.apply(q);
            }
        }
    renderer.drawQuads(m_texture.get(), m_blend, quads, 9);
}

} // namespace engine
