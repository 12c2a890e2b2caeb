#include "engine/label/TextLayout.h"

#include "engine/label/Utf8.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace engine {
namespace {

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters that must not begin a line: closing marks, small kana, the prolonged sound and iteration marks.
bool isClosing(char32_t c)
{
    static const std::u32string closing =
        U"、。，．・：；？！）」』】〉》〕〗〙〟’”｝］｠»ー‐゠–〜～…‥々〻ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U",.!?:;)]}%";
    return closing.find(c) != std::u32string::npos;
}

// Characters that must not end a line: opening brackets and quotes.
bool isOpening(char32_t c)
{
    static const std::u32string opening = U"（「『【〈《〔〖〘〝‘“｛［｟«([{";
    return opening.find(c) != std::u32string::npos;
}

bool isDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// Chinese and Japanese may break between any two characters.
bool breaksAround(char32_t c)
{
    return utf8::isCjk(c) && !utf8::isHangul(c);
}

// Whether a line may break between two neighbouring characters. A number stays whole (full-width digits are
// Chinese and Japanese characters too) and with the counter that follows it ("10個", "20次").
bool mayBreakBetween(char32_t c, char32_t next)
{
    if (next == 0 || isClosing(next) || isOpening(c))
        return false;
    if (isSpace(c))
        return !isSpace(next);
    if (isDigit(c) && (isDigit(next) || breaksAround(next)))
        return false;
    return (breaksAround(c) || breaksAround(next)) && !isSpace(next);
}

// Cuts a paragraph into words: a line may break after each one.
std::vector<std::u32string> words(const std::u32string& text)
{
    std::vector<std::u32string> out;
    std::u32string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        word += c;
        if (mayBreakBetween(c, i + 1 < text.size() ? text[i + 1] : 0)) {
            out.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        out.push_back(word);
    return out;
}

std::u32string trimEnd(std::u32string text)
{
    while (!text.empty() && isSpace(text.back()))
        text.pop_back();
    return text;
}

} // namespace

TTF_Font* TextLayout::faceFor(char32_t c) const
{
    if (!m_fallback || c == U'\n' || TTF_GlyphIsProvided32(m_main, c) || !TTF_GlyphIsProvided32(m_fallback, c))
        return m_main;
    return m_fallback;
}

int TextLayout::lineHeight() const
{
    return TTF_FontLineSkip(m_main);
}

int TextLayout::ascent() const
{
    return TTF_FontAscent(m_main);
}

TextLine TextLayout::makeLine(const std::u32string& text) const
{
    TextLine line;
    for (std::size_t i = 0; i < text.size();) {
        TTF_Font* face = faceFor(text[i]);
        std::size_t end = i + 1;
        while (end < text.size() && faceFor(text[end]) == face)
            ++end;
        TextRun run{face, utf8::encode(text.substr(i, end - i)), 0};
        int height = 0;
        TTF_SizeUTF8(face, run.text.c_str(), &run.width, &height);
        line.width += run.width;
        line.runs.push_back(std::move(run));
        i = end;
    }
    return line;
}

int TextLayout::measure(const std::u32string& text) const
{
    return makeLine(text).width;
}

void TextLayout::breakWord(const std::u32string& word, int maxWidth, std::vector<std::u32string>& lines,
                           std::u32string& line) const
{
    for (char32_t c : word) {
        if (!line.empty() && measure(trimEnd(line + c)) > maxWidth) {
            lines.push_back(trimEnd(line));
            line.clear();
        }
        if (!(line.empty() && isSpace(c)))
            line += c;
    }
}

void TextLayout::wrapParagraph(const std::u32string& text, int maxWidth, std::vector<std::u32string>& lines) const
{
    std::u32string line;
    for (const auto& word : words(text)) {
        if (measure(trimEnd(line + word)) <= maxWidth) {
            line += word;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(trimEnd(line));
            line.clear();
        }
        if (measure(trimEnd(word)) <= maxWidth)
            line = word;
        else
            breakWord(word, maxWidth, lines, line);
    }
    lines.push_back(trimEnd(line));
}

std::vector<TextLine> TextLayout::layout(const std::string& text, int maxWidth) const
{
    std::vector<std::u32string> lines;
    std::u32string all = utf8::decode(text);
    std::size_t start = 0;
    while (true) {
        std::size_t end = all.find(U'\n', start);
        std::u32string paragraph = all.substr(start, end == std::u32string::npos ? end : end - start);
        if (maxWidth > 0)
            wrapParagraph(paragraph, maxWidth, lines);
        else
            lines.push_back(paragraph);
        if (end == std::u32string::npos)
            break;
        start = end + 1;
    }
    std::vector<TextLine> out;
    out.reserve(lines.size());
    for (const auto& line : lines)
        out.push_back(makeLine(line));
    return out;
}

} // namespace engine
