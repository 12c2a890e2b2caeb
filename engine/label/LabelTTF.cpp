#include "engine/label/LabelTTF.h"

#include "engine/director/Director.h"
#include "engine/label/FontRegistry.h"
#include "engine/label/TextCanvas.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int alignedOffset(int room, int used, int align)
{
    return align == 0 ? 0 : align == 1 ? (room - used) / 2 : room - used;
}

} // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlign, TextVAlignment vAlign)
{
    return engine::create<LabelTTF>(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Sprite::init())
        return false;
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    m_ready = true;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    render();
}

void LabelTTF::setFontSize(float size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment align)
{
    if (align == m_hAlign)
        return;
    m_hAlign = align;
    render();
}

void LabelTTF::enableShadow(Vec2 offset, std::uint8_t opacity)
{
    if (m_shadow && offset == m_shadowOffset && opacity == m_shadowOpacity)
        return;
    m_shadow = true;
    m_shadowOffset = offset;
    m_shadowOpacity = opacity;
    render();
}

void LabelTTF::render()
{
    if (!m_ready)
        return;
    float scale = Director::instance().getContentScaleFactor();
    int pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize * scale)));
    auto& fonts = FontRegistry::instance();
    TTF_Font* face = fonts.font(m_fontName, pixelSize);
    std::vector<TextLine> lines;
    int lineHeight = 0;
    std::unique_ptr<TextLayout> layout;
    if (face) {
        layout = std::make_unique<TextLayout>(face, fonts.fallback(pixelSize));
        lines = layout->layout(m_text, static_cast<int>(m_dimensions.width * scale));
        lineHeight = layout->lineHeight();
    }
    m_lineCount = static_cast<int>(lines.size());

    // The shadow in pixels, y down.
    int sx = m_shadow ? static_cast<int>(std::lround(m_shadowOffset.x * scale)) : 0;
    int sy = m_shadow ? static_cast<int>(std::lround(-m_shadowOffset.y * scale)) : 0;
    int textWidth = 0;
    for (const auto& line : lines)
        textWidth = std::max(textWidth, line.width);
    int textHeight = m_text.empty() ? 0 : lineHeight * m_lineCount;
    int width = m_dimensions.width > 0 ? static_cast<int>(std::lround(m_dimensions.width * scale))
                                       : (textWidth ? textWidth + std::abs(sx) : 0);
    int height = m_dimensions.height > 0 ? static_cast<int>(std::lround(m_dimensions.height * scale))
                                         : (textHeight ? textHeight + std::abs(sy) : 0);

    TextCanvas canvas(std::max(width, 1), std::max(height, 1));
    int top = alignedOffset(height - std::abs(sy), textHeight, static_cast<int>(m_vAlign));
    for (std::size_t i = 0; layout && i < lines.size(); ++i) {
        int x = alignedOffset(width - std::abs(sx), lines[i].width, static_cast<int>(m_hAlign)) + std::max(0, -sx);
        int y = top + static_cast<int>(i) * lineHeight + std::max(0, -sy);
        if (m_shadow)
            canvas.drawLine(*layout, lines[i], x + sx, y + sy, 0, m_shadowOpacity);
        canvas.drawLine(*layout, lines[i], x, y, 255, 255);
    }
    auto texture = make_ref<Texture2D>();
    texture->initWithPixels(canvas.pixels().data(), canvas.width(), canvas.height());
    setTexture(texture.get());
    setTextureRect(Rect(0, 0, width / scale, height / scale));
}

void shrinkToWidth(LabelTTF& label, float maxWidth, float minSize)
{
    while (label.getContentSize().width > maxWidth && label.getFontSize() - 1 >= minSize)
        label.setFontSize(label.getFontSize() - 1);
}

} // namespace engine
