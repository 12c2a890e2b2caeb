#include "engine/label/TextCanvas.h"

#include <SDL_ttf.h>
#include <cmath>

namespace engine {

void TextCanvas::blend(int x, int y, std::uint8_t grey, std::uint8_t alpha)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha == 0)
        return;
    std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    // "Over" with straight alpha.
    float sa = alpha / 255.0f, da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    float colour = (grey * sa + p[0] * da * (1 - sa)) / oa;
    auto c = static_cast<std::uint8_t>(std::lround(colour));
    p[0] = p[1] = p[2] = c;
    p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

void TextCanvas::drawLine(const TextLayout& layout, const TextLine& line, int x, int y, std::uint8_t grey,
                          std::uint8_t opacity)
{
    int baseline = y + layout.ascent();
    for (const auto& run : line.runs) {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            int top = baseline - TTF_FontAscent(run.font);
            for (int row = 0; row < rgba->h; ++row) {
                const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
                for (int col = 0; col < rgba->w; ++col)
                    blend(x + col, top + row, grey, static_cast<std::uint8_t>(src[col * 4 + 3] * opacity / 255));
            }
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(glyphs);
        x += run.width;
    }
}

} // namespace engine
