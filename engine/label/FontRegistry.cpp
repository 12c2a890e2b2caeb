#include "engine/label/FontRegistry.h"

#include "engine/base/Log.h"
#include "engine/label/Utf8.h"
#include "engine/platform/FileUtils.h"

#include <SDL_ttf.h>

namespace engine {

namespace {

// The size a face is opened at when it is first opened only to be asked about its glyphs.
constexpr int kProbePixelSize = 24;

} // namespace

FontRegistry& FontRegistry::instance()
{
    static FontRegistry registry;
    return registry;
}

std::string FontRegistry::resolve(const std::string& name) const
{
    auto& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(name);
    if (path.empty() && name.find('.') == std::string::npos)
        path = files.fullPathForFilename(name + ".ttf");
    return path;
}

TTF_Font* FontRegistry::open(const std::string& path, int pixelSize)
{
    auto it = m_faces.find(path);
    if (it == m_faces.end()) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logError("cannot start the font library: %s", TTF_GetError());
            return nullptr;
        }
        Face face;
        face.file = FontFile::open(path);
        SDL_RWops* stream = face.file ? face.file->stream() : nullptr;
        face.font = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : TTF_OpenFont(path.c_str(), pixelSize);
        if (!face.font)
            logError("cannot open font %s: %s", path.c_str(), TTF_GetError());
        face.pixelSize = pixelSize;
        it = m_faces.emplace(path, std::move(face)).first;
    }
    Face& face = it->second;
    if (face.font && face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            logError("font %s: no size %d: %s", path.c_str(), pixelSize, TTF_GetError());
            return nullptr;
        }
        face.pixelSize = pixelSize;
    }
    return face.font;
}

TTF_Font* FontRegistry::font(const std::string& name, int pixelSize)
{
    std::string path = resolve(name);
    if (!path.empty())
        return open(path, pixelSize);
    if (!m_reportedMissing[name]) {
        m_reportedMissing[name] = true;
        log("font %s is missing; using the fallback face", name.c_str());
    }
    return fallback(pixelSize);
}

TTF_Font* FontRegistry::fallback(int pixelSize)
{
    if (m_fallbackName.empty())
        return nullptr;
    std::string path = resolve(m_fallbackName);
    return path.empty() ? nullptr : open(path, pixelSize);
}

TTF_Font* FontRegistry::openAnySize(const std::string& path)
{
    if (path.empty())
        return nullptr;
    auto it = m_faces.find(path);
    return it != m_faces.end() ? it->second.font : open(path, kProbePixelSize);
}

bool FontRegistry::canDraw(const std::string& name, std::string_view text)
{
    std::string path = resolve(name);
    TTF_Font* main = openAnySize(path);
    TTF_Font* spare = m_fallbackName.empty() ? nullptr : openAnySize(resolve(m_fallbackName));
    if (!main)
        main = spare; // a missing face is drawn by the fallback
    if (!main)
        return false;
    for (char32_t c : utf8::decode(text))
        if (c != U'\n' && !TTF_GlyphIsProvided32(main, c) && !(spare && TTF_GlyphIsProvided32(spare, c)))
            return false;
    return true;
}

} // namespace engine
