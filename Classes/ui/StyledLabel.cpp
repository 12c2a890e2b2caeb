/*
 * Turns a markup string into child labels, one for each stretch of text that shares a colour, a
 * size and a line. fill() drives it: it cuts the markup at the bars, hands text runs to addText()
 * and the rest to applyRun(), whose colour and size then hold for the text that follows. The pen
 * position x travels from run to run as argument and result, so a change of style in mid-line does
 * not break the line. The height is known only after the last run, so the box is set and the lines
 * are turned over at the end.
 */
#include "Classes/ui/StyledLabel.h"

#include "engine/label/LabelTTF.h"

#include <charconv>
#include <cmath>
#include <optional>

using namespace engine;

namespace {

constexpr const char* kFontName = "godo-b.ttf";

std::optional<Color3B> parseColour(std::string_view hex)
{
    if (hex.size() != 6)
        return std::nullopt;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const char* first = hex.data() + 2 * i;
        auto [end, error] = std::from_chars(first, first + 2, channels[i], 16);
        // Both characters must be read: "1G" stops after the 1 and fails the whole colour.
        if (error != std::errc() || end != first + 2)
            return std::nullopt;
    }
    return Color3B{channels[0], channels[1], channels[2]};
}

std::optional<float> parseSize(std::string_view text, float largest)
{
    float size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // from_chars also reads "inf" and "nan", which the finite test stops. With a limit of 128,
    // "128" passes while "0", "-3" and "129" do not.
    if (!std::isfinite(size) || size <= 0 || size > largest)
        return std::nullopt;
    return size;
}

} // namespace

StyledLabel* StyledLabel::create(const std::string& markup)
{
    return engine::create<StyledLabel>(markup);
}

bool StyledLabel::init(const std::string& markup)
{
    if (!Layer::init())
        return false;
    fill(markup);
    return true;
}

void StyledLabel::fill(std::string_view markup)
{
    removeAllChildren();
    m_color = m_defaultColor;
    m_fontSize = m_defaultFontSize;
    m_totalHeight = 0;
    m_widestLine = 0;
    float x = 0;
    while (!markup.empty()) {
        const std::size_t bar = markup.find('|');
        const std::string_view run = markup.substr(0, bar);
        // With no bar left the rest must become empty here: npos + 1 wraps to 0, and the same run
        // would come round for ever.
        markup = bar == std::string_view::npos ? std::string_view() : markup.substr(bar + 1);
        if (!run.empty() && run[0] == 't')
            x = addText(run.substr(1), x);
        else if (!run.empty())
            applyRun(run);
    }
    setContentSize({m_widestLine, m_totalHeight});
    // Lines were laid from the top down with y growing; turn them into the box, first line uppermost.
    for (const RefPtr<Node>& child : getChildren()) {
        const Vec2 p = child->getPosition();
        // With two lines the total is 30, so y 0 becomes 15 and y 15 becomes 0.
        child->setPosition({p.x, m_totalHeight - m_lineHeight - p.y});
    }
}

void StyledLabel::applyRun(std::string_view run)
{
    const std::string_view value = run.substr(1);
    if (run[0] == 'c') {
        if (auto colour = parseColour(value))
            m_color = *colour;
    } else if (run[0] == 's') {
        if (auto size = parseSize(value, kMaxFontSize))
            m_fontSize = *size;
    }
}

float StyledLabel::addText(std::string_view text, float x)
{
    std::size_t newline;
    while ((newline = text.find('\n')) != std::string_view::npos) {
        x = addSegment(text.substr(0, newline), x, true);
        text = text.substr(newline + 1);
    }
    return addSegment(text, x, false);
}

float StyledLabel::addSegment(std::string_view segment, float x, bool lineFollows)
{
    // An x of zero opens a new line slot even for an empty segment, so the text "a\n\nb" is 45
    // high.
    if (x == 0)
        m_totalHeight += m_lineHeight;
    if (!segment.empty()) {
        if (LabelTTF* label = LabelTTF::create(std::string(segment), kFontName, m_fontSize)) {
            label->setColor(m_color);
            label->setAnchorPoint({0, 1});
            label->setPosition({x, m_totalHeight - m_lineHeight});
            addChild(label);
            x += label->getContentSize().width;
        }
    }
    m_widestLine = std::max(m_widestLine, x);
    return lineFollows ? 0 : x;
}

void StyledLabel::centerAlign(Vec2 point)
{
    const Size size = getContentSize();
    setPosition({point.x - size.width / 2, point.y - size.height / 2});
}
