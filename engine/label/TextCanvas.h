#pragma once

#include "engine/label/TextLayout.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Straight RGBA pixels, row 0 at the top, into which label text is drawn.
class TextCanvas
{
public:
    TextCanvas(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height * 4) {}

    /// Draws a line with its top left at (x, y) in the given grey (255 white, 0 black) and opacity.
    void drawLine(const TextLayout& layout, const TextLine& line, int x, int y, std::uint8_t grey,
                  std::uint8_t opacity);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

private:
    void blend(int x, int y, std::uint8_t grey, std::uint8_t alpha);

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
