#include "engine/label/TextCanvas.h"

#include <SDL_ttf.h>
#include <cmath>

namespace engine {

void TextCanvas::blend(int x, int y, std::uint8_t grey, std::uint8_t alpha)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha == 0)
        return;
    std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    if (p[3] == 0 || alpha == 255) {
        // Nothing beneath, or nothing of it left: what the blend below comes to, without its arithmetic.
        p[0] = p[1] = p[2] = grey;
        p[3] = alpha;
        return;
    }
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
        // Only the coverage is used: read it where the surface keeps it, without converting the surface.
        const bool direct = glyphs && glyphs->format->BytesPerPixel == 4 && glyphs->format->Amask != 0;
        SDL_Surface* converted =
            glyphs && !direct ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (SDL_Surface* surface = direct ? glyphs : converted) {
            const Uint32 mask = surface->format->Amask;
            const Uint8 shift = surface->format->Ashift;
            int top = baseline - TTF_FontAscent(run.font);
            for (int row = 0; row < surface->h; ++row) {
                const auto* src = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                  row * surface->pitch);
                for (int col = 0; col < surface->w; ++col) {
                    const auto coverage = static_cast<unsigned>((src[col] & mask) >> shift);
                    blend(x + col, top + row, grey, static_cast<std::uint8_t>(coverage * opacity / 255));
                }
            }
        }
        SDL_FreeSurface(converted);
        SDL_FreeSurface(glyphs);
        x += run.width;
    }
}

} // namespace engine
