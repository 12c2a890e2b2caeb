#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngCheck.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {
namespace {

std::vector<Texture2D*>& liveTextures()
{
    // Never destroyed: textures held by the caches leave it at exit.
    static auto* live = new std::vector<Texture2D*>();
    return *live;
}

void premultiply(std::uint8_t* rgba, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<std::uint8_t>((rgba[c] * a + 127) / 255);
    }
}

/// The picture as straight RGBA rows, top row first; empty (and why) when it cannot be read.
std::vector<std::uint8_t> readPicture(const std::string& path, int& width, int& height, std::string& why)
{
    const std::optional<std::string> bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        why = "cannot be read";
        return {};
    }
    if (PngCheck::hasPngSignature(*bytes)) {
        why = PngCheck::problem(*bytes);
        if (!why.empty())
            return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        why = IMG_GetError();
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return {};
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    width * 4, pixels.data() + static_cast<std::ptrdiff_t>(y) * width * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

} // namespace

Texture2D::Texture2D()
{
    liveTextures().push_back(this);
}

Texture2D::~Texture2D()
{
    std::erase(liveTextures(), this);
    if (m_name)
        glDeleteTextures(1, &m_name);
}

bool Texture2D::initWithFile(const std::string& fullPath)
{
    int w = 0, h = 0;
    std::string why;
    std::vector<std::uint8_t> pixels = readPicture(fullPath, w, h, why);
    if (pixels.empty() || w <= 0 || h <= 0) {
        logError("picture %s: damaged (%s)", fullPath.c_str(), why.c_str());
        return false;
    }
    premultiply(pixels.data(), pixels.size() / 4);
    m_path = fullPath;
    m_width = w;
    m_height = h;
    return upload(pixels.data());
}

bool Texture2D::initWithPixels(const std::uint8_t* rgba, int width, int height, bool keepForReload)
{
    std::vector<std::uint8_t> pixels(rgba, rgba + static_cast<std::ptrdiff_t>(width) * height * 4);
    premultiply(pixels.data(), pixels.size() / 4);
    return initWithPremultipliedPixels(pixels.data(), width, height, keepForReload);
}

bool Texture2D::initWithPremultipliedPixels(const std::uint8_t* rgba, int width, int height, bool keepForReload)
{
    if (width <= 0 || height <= 0)
        return false;
    m_width = width;
    m_height = height;
    m_path.clear();
    if (keepForReload && rgba)
        m_pixels.assign(rgba, rgba + static_cast<std::ptrdiff_t>(width) * height * 4);
    else
        m_pixels.clear();
    return upload(rgba);
}

void Texture2D::keepPixelsForReload(std::vector<std::uint8_t> premultipliedRgba)
{
    m_pixels = std::move(premultipliedRgba);
}

Size Texture2D::getContentSize() const
{
    const float scale = Director::instance().getContentScaleFactor();
    return {m_width / scale, m_height / scale};
}

bool Texture2D::upload(const std::uint8_t* rgba)
{
    if (!Director::instance().isDrawingEnabled())
        return true; // a host without GL: sizes are all that matter
    if (!m_name)
        glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

bool Texture2D::reload()
{
    m_name = 0; // the old name died with the old context
    if (!m_path.empty()) {
        int w = 0, h = 0;
        std::string why;
        std::vector<std::uint8_t> pixels = readPicture(m_path, w, h, why);
        if (pixels.empty() || w != m_width || h != m_height) {
            logError("picture %s: cannot be read again", m_path.c_str());
            return upload(nullptr);
        }
        premultiply(pixels.data(), pixels.size() / 4);
        return upload(pixels.data());
    }
    return upload(m_pixels.empty() ? nullptr : m_pixels.data());
}

void Texture2D::reloadAll()
{
    for (Texture2D* texture : liveTextures())
        texture->reload();
}

std::size_t Texture2D::liveCount()
{
    return liveTextures().size();
}

} // namespace engine
