#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A picture file decoded for a texture: premultiplied RGBA rows, top row first, in one buffer. PNG files are
/// decoded straight into that buffer and touch no shared state, so they may be decoded on any thread; JPEG files
/// go through SDL_image, which keeps state of its own and is used on the GL thread only. Every picture's size is
/// read from its header first: one of another kind (GIF, BMP and WebP among them), or larger than 8192 pixels a
/// side, is refused before anything is decoded.
class PictureFile
{
public:
    enum class Formats
    {
        Any,
        /// A file of another format is left undecoded: `isDeferred()`.
        PngOnly,
    };

    /// Reads and decodes a file (full path). On failure the picture is empty and `error()` says why; a damaged
    /// PNG is refused before it reaches a decoder, so nothing else is printed.
    static PictureFile read(const std::string& fullPath, Formats formats = Formats::Any);

    /// Premultiplies straight RGBA pixels in place.
    static void premultiply(std::uint8_t* rgba, std::size_t pixels);

    bool empty() const { return m_pixels.empty(); }
    /// Not a PNG, and read with `Formats::PngOnly`.
    bool isDeferred() const { return m_deferred; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::uint8_t* pixels() const { return m_pixels.data(); }
    const std::string& error() const { return m_error; }

private:
    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_deferred = false;
    std::string m_error;
};

} // namespace engine
