#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

enum class TextHAlignment
{
    Left,
    Center,
    Right
};
enum class TextVAlignment
{
    Top,
    Center,
    Bottom
};

/// A TrueType label: text drawn into a texture at the screen's pixel density, anchored at its centre. With no
/// dimensions it is as large as its text; with a width it wraps (a height of 0 grows with the text); a newline
/// always breaks. Characters its face lacks come from the fallback face (see FontRegistry). The colour tints the
/// white text; a shadow stays dark. Giving it the text, size or face it already has costs nothing. Its texture
/// keeps its pixels, so it comes back after a context loss.
class LabelTTF : public Sprite
{
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                            TextVAlignment vAlign = TextVAlignment::Top);
    LabelTTF() = default;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);
    using Sprite::init;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setHorizontalAlignment(TextHAlignment align);

    /// A dark copy of the text behind it, `offset` points away, at the given opacity.
    void enableShadow(Vec2 offset, std::uint8_t opacity = 160);

    /// The number of lines the text takes.
    int getLineCount() const { return m_lineCount; }

private:
    void render();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    bool m_shadow = false;
    Vec2 m_shadowOffset{0, 0};
    std::uint8_t m_shadowOpacity = 0;
    int m_lineCount = 0;
    bool m_ready = false;
};

/// Makes the label one size smaller at a time until it is no wider than `maxWidth`, but never below `minSize`.
void shrinkToWidth(LabelTTF& label, float maxWidth, float minSize = 8);

} // namespace engine
