#pragma once

#include <cstdint>

namespace engine {

/// An opaque colour, 0 to 255 a channel.
struct Color3B
{
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
};

/// A colour with alpha, 0 to 255 a channel (not premultiplied).
struct Color4B
{
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color4B&) const = default;
};

/// A colour with alpha, 0 to 1 a channel (not premultiplied).
struct Color4F
{
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color4F&) const = default;
};

/// A blend function pair (GL enums). Textures hold premultiplied alpha, so the default is (ONE, ONE_MINUS_SRC_ALPHA).
struct BlendFunc
{
    unsigned src = 1;      // GL_ONE
    unsigned dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc&) const = default;

    static const BlendFunc PREMULTIPLIED;
    static const BlendFunc ADDITIVE; // (SRC_ALPHA, ONE), as particle files often ask
    static const BlendFunc DISABLE;  // (ONE, ZERO)
};

} // namespace engine
