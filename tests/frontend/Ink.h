#pragma once

#include "engine/label/LabelTTF.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace frontendtest {

/// The box of what a label draws (its ink, without the empty band a line keeps above and below its letters), in
/// its parent's space; nothing for a label that draws nothing. Faint edge pixels of the letters do not count.
inline std::optional<engine::Rect> inkBox(const engine::LabelTTF& label)
{
    const engine::Texture2D* texture = label.getTexture();
    if (!texture || texture->getKeptPixels().empty())
        return std::nullopt;
    const auto& pixels = texture->getKeptPixels();
    const int wide = texture->getPixelsWide();
    const int high = texture->getPixelsHigh();
    int left = wide, right = -1, top = high, bottom = -1;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            if (pixels[(static_cast<std::size_t>(y) * wide + x) * 4 + 3] > 64) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    const engine::Rect box = label.getBoundingBox();
    const float sx = box.size.width / static_cast<float>(wide);
    const float sy = box.size.height / static_cast<float>(high);
    return engine::Rect(box.getMinX() + left * sx, box.getMaxY() - (bottom + 1) * sy, (right + 1 - left) * sx,
                        (bottom + 1 - top) * sy);
}

/// True when the two boxes share more than a line of zero width.
inline bool crosses(const engine::Rect& a, const engine::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

inline std::string describe(const engine::Rect& r)
{
    return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") to (" +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}

} // namespace frontendtest
