#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// A stretch of one line drawn with one face.
struct TextRun
{
    TTF_Font* font;
    std::string text; // UTF-8
    int width;        // pixels
};

/// One laid-out line of a label.
struct TextLine
{
    std::vector<TextRun> runs;
    int width = 0;
};

/// Breaks label text into lines and runs of faces. A newline always breaks; with a width limit, lines also break
/// at spaces and before or after Chinese and Japanese characters (Korean breaks at its spaces). No line begins
/// with a closing mark, a small kana or the prolonged sound mark, none ends with an opening bracket, and a number
/// stays with the Chinese or Japanese counter after it; a piece so kept together that is wider than the limit
/// breaks between its characters. Each character is drawn with the main face, or the fallback face when only that
/// one has it.
class TextLayout
{
public:
    TextLayout(TTF_Font* main, TTF_Font* fallback) : m_main(main), m_fallback(fallback) {}

    /// `maxWidth` in pixels; 0 for no limit.
    std::vector<TextLine> layout(const std::string& text, int maxWidth) const;
    int lineHeight() const;
    /// The main face's ascent: every run of a line sits on its baseline.
    int ascent() const;

private:
    TTF_Font* faceFor(char32_t c) const;
    int measure(const std::u32string& text) const;
    TextLine makeLine(const std::u32string& text) const;
    void wrapParagraph(const std::u32string& text, int maxWidth, std::vector<std::u32string>& lines) const;
    void breakWord(const std::u32string& word, int maxWidth, std::vector<std::u32string>& lines,
                   std::u32string& line) const;

    TTF_Font* m_main;
    TTF_Font* m_fallback;
};

} // namespace engine
