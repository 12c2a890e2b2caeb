#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The corner colour of a node's quads: its colour and opacity, premultiplied when the blend function expects
/// premultiplied colour (source factor ONE), as the textures are.
struct QuadColor
{
    std::uint8_t r, g, b, a;

    QuadColor(const Color3B& color, std::uint8_t opacity, const BlendFunc& blend)
    {
        const bool premultiply = blend.src == BlendFunc::PREMULTIPLIED.src;
        const unsigned k = premultiply ? opacity : 255;
        r = static_cast<std::uint8_t>(color.r * k / 255);
        g = static_cast<std::uint8_t>(color.g * k / 255);
        b = static_cast<std::uint8_t>(color.b * k / 255);
        a = opacity;
    }
    void apply(QuadVertex& v) const
    {
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = a;
    }
};

} // namespace engine
