#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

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
    if (!texture->initWithFile(full))
        return nullptr;
    m_textures.emplace(full, texture);
    return texture.get();
}

} // namespace engine
