#pragma once

#include "engine/label/FontFile.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The TrueType faces of the labels. A font name is a resource file ("godo-b.ttf"), an absolute path, or a face
/// name without extension, which is looked up as "<name>.ttf". One fallback face draws the characters that a
/// label's own face lacks (a Latin serif falling back to the CJK face), and stands in for a face that cannot be
/// found. Opened faces are kept for the life of the process, one a file: a face of the CJK font holds megabytes of
/// tables, so a size asked for is set on the file's one face, which drops the glyphs the face had drawn; the file is
/// read through a cache of its blocks (FontFile), so that drawing them again at the new size reads no file. A label
/// lays out and draws its text as soon as it has its faces, so the size holds for as long as it needs it.
class FontRegistry
{
public:
    static FontRegistry& instance();

    void setFallbackFont(const std::string& name) { m_fallbackName = name; }
    const std::string& fallbackFontName() const { return m_fallbackName; }

    /// The face of that name at a pixel size, or the fallback face, or null when neither opens.
    TTF_Font* font(const std::string& name, int pixelSize);
    /// The fallback face at a pixel size; null when none is set or it does not open.
    TTF_Font* fallback(int pixelSize);

    /// Whether a label in the face of that name draws every character of the UTF-8 text from a glyph of its own
    /// face or of the fallback face, and none as the box a face shows for a character it lacks. Line breaks pass.
    bool canDraw(const std::string& name, std::string_view text);

private:
    FontRegistry() = default;
    std::string resolve(const std::string& name) const;
    TTF_Font* open(const std::string& path, int pixelSize);
    /// The face at whatever size it is set to, so that asking about its glyphs drops none of them.
    TTF_Font* openAnySize(const std::string& path);

    std::string m_fallbackName;
    struct Face
    {
        std::unique_ptr<FontFile> file; // null when the face reads the file by itself
        TTF_Font* font = nullptr;
        int pixelSize = 0; // the size it is set to
    };
    std::map<std::string, Face> m_faces; // by path
    std::map<std::string, bool> m_reportedMissing;
};

} // namespace engine
