#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The TrueType faces of the labels. A font name is a resource file ("godo-b.ttf"), an absolute path, or a face
/// name without extension, which is looked up as "<name>.ttf". One fallback face draws the characters that a
/// label's own face lacks (a Latin serif falling back to the CJK face), and stands in for a face that cannot be
/// found. Opened faces are kept for the life of the process.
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

private:
    FontRegistry() = default;
    std::string resolve(const std::string& name) const;
    TTF_Font* open(const std::string& path, int pixelSize);

    std::string m_fallbackName;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::map<std::string, bool> m_reportedMissing;
};

} // namespace engine
