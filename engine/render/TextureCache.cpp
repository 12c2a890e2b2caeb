#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

#include <system_error>

namespace engine {

TextureCache& TextureCache::instance()
{
    // Never destroyed: its textures would outlive the GL context at exit.
    static auto* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    const std::string full = FileUtils::instance().fullPathForFilename(name);
    if (full.empty()) {
        logError("picture %s: no such file", name.c_str());
        return nullptr;
    }
    auto it = m_textures.find(full);
    if (it != m_textures.end())
        return it->second.get();
    auto texture = make_ref<Texture2D>();
    bool made = false;
    if (auto pending = m_pending.find(full); pending != m_pending.end()) {
        const PictureFile picture = pending->second.get();
        m_pending.erase(pending);
        made = picture.isDeferred() ? texture->initWithFile(full) : texture->initWithPicture(full, picture);
    } else {
        made = texture->initWithFile(full);
    }
    if (!made)
        return nullptr;
    m_textures.emplace(full, texture);
    return texture.get();
}

void TextureCache::prefetch(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        std::string full = FileUtils::instance().fullPathForFilename(name);
        if (full.empty() || m_textures.count(full) || m_pending.count(full))
            continue;
        try {
            m_pending.emplace(full, std::async(std::launch::async, [full] {
                                  return PictureFile::read(full, PictureFile::Formats::PngOnly);
                              }));
        } catch (const std::system_error&) {
            return; // no thread to be had: the rest is decoded when it is asked for
        }
    }
}

} // namespace engine
