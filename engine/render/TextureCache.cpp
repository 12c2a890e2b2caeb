#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

#include <chrono>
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
        const std::shared_future<PictureFile> decoding = std::move(pending->second);
        m_pending.erase(pending);
        const PictureFile& picture = decoding.get();
        made = picture.isDeferred() ? texture->initWithFile(full) : texture->initWithPicture(full, picture);
    } else {
        made = texture->initWithFile(full);
    }
    if (!made)
        return nullptr;
    m_textures.emplace(full, texture);
    return texture.get();
}

void TextureCache::uploadFinishedPrefetches()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // One that failed, or is of another format, stays for addImage to deal with as it does without the
        // prefetch.
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready || it->second.get().empty()) {
            ++it;
            continue;
        }
        auto texture = make_ref<Texture2D>();
        if (texture->initWithPicture(it->first, it->second.get()))
            m_textures.emplace(it->first, texture);
        it = m_pending.erase(it);
    }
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
                                    }).share());
        } catch (const std::system_error&) {
            return; // no thread to be had: the rest is decoded when it is asked for
        }
    }
}

} // namespace engine
