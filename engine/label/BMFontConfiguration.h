#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

/// One glyph of a bitmap font, in pixels of its page picture.
struct BMFontGlyph
{
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

/// A parsed AngelCode text `.fnt` file: line height, the page picture beside it, the glyphs and their kerning.
/// Only the first page is used. Parsed fonts are kept for the life of the process.
struct BMFontConfiguration
{
    int lineHeight = 0;
    int base = 0;
    std::string pagePath; // full path of the page picture
    std::map<char32_t, BMFontGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    /// Parses the text of a `.fnt` file found at `fullPath`; nothing when it has no common line or page.
    static std::optional<BMFontConfiguration> parse(const std::string& text, const std::string& fullPath);
    /// The configuration of a resource `.fnt` file, parsed once; null (and one log line) when it is unusable.
    static const BMFontConfiguration* load(const std::string& name);
};

} // namespace engine
