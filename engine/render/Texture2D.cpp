/*
 * Makes a GL texture from a picture file or from pixels in memory, and makes it again after a lost
 * context. The init methods record the size and the source for a reload, either a path or a kept
 * copy of the pixels, and hand over to `upload()`, which does the GL work. Each object is in a
 * shared list from constructor to destructor, and `reloadAll()` walks that list.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/PictureFile.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {
namespace {

std::vector<Texture2D*>& liveTextures()
{
    // Never destroyed: textures held by the caches leave it at exit.
    static auto* live = new std::vector<Texture2D*>();
    return *live;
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
    return initWithPicture(fullPath, PictureFile::read(fullPath));
}

bool Texture2D::initWithPicture(const std::string& fullPath, const PictureFile& picture)
{
    if (picture.empty()) {
        logError("picture %s: damaged (%s)", fullPath.c_str(), picture.error().c_str());
        return false;
    }
    m_path = fullPath;
    m_pixels.clear();
    m_width = picture.width();
    m_height = picture.height();
    return upload(picture.pixels());
}

bool Texture2D::initWithPixels(const std::uint8_t* rgba, int width, int height, bool keepForReload)
{
    // Premultiplying works in place, so it is done on a copy and the caller's pixels stay as they
    // were. `rgba` must hold width × height × 4 bytes.
    std::vector<std::uint8_t> pixels(rgba, rgba + static_cast<std::ptrdiff_t>(width) * height * 4);
    PictureFile::premultiply(pixels.data(), pixels.size() / 4);
    return initWithPremultipliedPixels(pixels.data(), width, height, keepForReload);
}

bool Texture2D::initWithPremultipliedPixels(const std::uint8_t* rgba, int width, int height, bool keepForReload)
{
    if (width <= 0 || height <= 0)
        return false;
    m_width = width;
    m_height = height;
    // `reload()` prefers a path to kept pixels, so one left from an earlier init would bring back
    // the wrong picture.
    m_path.clear();
    if (keepForReload && rgba)
        m_pixels.assign(rgba, rgba + static_cast<std::ptrdiff_t>(width) * height * 4);
    else
        m_pixels.clear();
    return upload(rgba);
}

void Texture2D::keepPixelsForReload(std::vector<std::uint8_t> premultipliedRgba)
{
    // Changes only the copy that `reload()` uses, not the texture. It must hold width × height × 4
    // bytes, because `upload()` passes GL no length.
    m_pixels = std::move(premultipliedRgba);
}

Size Texture2D::getContentSize() const
{
    const float scale = Director::instance().getContentScaleFactor();
    return {m_width / scale, m_height / scale};
}

bool Texture2D::upload(const std::uint8_t* rgba)
{
    // No name is generated on this path, so the destructor has nothing to delete.
    if (!Director::instance().isDrawingEnabled())
        return true; // a host without GL: sizes are all that matter
    const char* what = m_path.empty() ? "(made in memory)" : m_path.c_str();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (m_width > largest || m_height > largest) {
        logError("texture %s: %d by %d pixels is more than the %d a side this GL takes", what, m_width, m_height,
                 largest);
        return false;
    }
    // An error left by an earlier call is not this upload's (GL keeps at most a few at once).
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // A second init keeps the name and replaces the image behind it.
    if (!m_name)
        glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL ES 2 samples a texture whose sides are not powers of two as black unless it has a filter
    // without mipmaps and clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With null pixels this reserves storage whose contents are undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Out of memory, above all: without this the texture would draw black and nobody would know why.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        logError("texture %s: %d by %d pixels could not be uploaded (GL error 0x%x)", what, m_width, m_height, error);
        return false;
    }
    return true;
}

bool Texture2D::reload()
{
    // Forgotten rather than deleted: in the new context the same number may belong to another
    // texture.
    m_name = 0; // the old name died with the old context
    if (!m_path.empty()) {
        const PictureFile picture = PictureFile::read(m_path);
        // `upload()` takes the size from the members, so GL would read past the end of a picture
        // that is now smaller.
        if (picture.empty() || picture.width() != m_width || picture.height() != m_height) {
            logError("picture %s: cannot be read again", m_path.c_str());
            return upload(nullptr);
        }
        return upload(picture.pixels());
    }
    return upload(m_pixels.empty() ? nullptr : m_pixels.data());
}

void Texture2D::reloadAll()
{
    // The result is ignored, so one texture that fails does not keep the others from being
    // restored.
    for (Texture2D* texture : liveTextures())
        texture->reload();
}

std::size_t Texture2D::liveCount()
{
    return liveTextures().size();
}

} // namespace engine
