#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"

#include <string>
#include <string_view>

/// A label made of runs of text in several colours and sizes, from a short markup of runs split by "|":
/// "cRRGGBB" sets the colour (six hexadecimal digits), "sN" the size, "t..." adds text, in which a newline breaks
/// the line. Colour and size start black and 12 and hold until changed; a malformed run is skipped on its own.
///
///     StyledLabel::create("tDouble Score|cFF0000| x2\nthe next move")->centerAlign({160, 300});
///
/// Lines are 15 points apart whatever their size. The box is 15 points a line, and each line hangs from 15 points
/// below its own slot: the first line's top lies 15 points below the top of the box.
class StyledLabel : public engine::Layer
{
public:
    static constexpr float kLineHeight = 15;
    static constexpr float kDefaultFontSize = 12;
    static constexpr float kMaxFontSize = 128;

    static StyledLabel* create(const std::string& markup);
    using engine::Layer::init;
    bool init(const std::string& markup);

    /// Places the label so that its box is centred on the point.
    void centerAlign(engine::Vec2 point);

private:
    void fill(std::string_view markup);
    void applyRun(std::string_view run);
    float addText(std::string_view text, float x);
    float addSegment(std::string_view segment, float x, bool lineFollows);

    float m_lineHeight = kLineHeight;
    float m_defaultFontSize = kDefaultFontSize;
    engine::Color3B m_defaultColor{0, 0, 0};
    float m_totalHeight = 0;
    float m_widestLine = 0;

    engine::Color3B m_color;
    float m_fontSize = kDefaultFontSize;
};
