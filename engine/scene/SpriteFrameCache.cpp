#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/RefString.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdio>

namespace engine {
namespace {

/// "{{x,y},{w,h}}" in pixels; false when the text is not such a rectangle.
bool parseRect(const std::string& text, float out[4])
{
    char tail = 0;
    return std::sscanf(text.c_str(), " {{ %f , %f } , { %f , %f }}%c", &out[0], &out[1], &out[2], &out[3], &tail) ==
               4 &&
           out[2] >= 0 && out[3] >= 0;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// The sheet's picture: the one its metadata names, else the sheet's own name with ".png", in the sheet's folder as
/// the sheet was named (a resource name or a path).
std::string pictureOf(const RefDictionary& root, const std::string& plist)
{
    const RefDictionary* metadata = root.dictionaryForKey("metadata");
    std::string picture = metadata ? metadata->valueForKey("textureFileName") : std::string();
    if (picture.empty())
        picture = plist.substr(0, plist.rfind('.')) + ".png";
    return folderOf(plist) + picture;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static auto* cache = new SpriteFrameCache(); // never destroyed, like the texture cache
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (m_sheets.count(plist))
        return true;
    RefPtr<RefDictionary> root;
    if (auto early = m_prefetched.find(FileUtils::instance().fullPathForFilename(plist)); early != m_prefetched.end()) {
        root = early->second; // null when it was damaged, which was reported then
        m_prefetched.erase(early);
    } else {
        root = PropertyList::loadDictionary(plist);
    }
    if (!root)
        return false;
    const RefDictionary* frames = root->dictionaryForKey("frames");
    if (!frames) {
        logError("sprite sheet %s: no frames", plist.c_str());
        return false;
    }
    std::vector<std::string> names;
    std::vector<RefPtr<SpriteFrame>> parsed;
    if (!parseFrames(*frames, pictureOf(*root, plist), names, parsed))
        return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        m_frames[names[i]] = parsed[i];
    m_sheets.emplace(plist, std::move(names));
    return true;
}

void SpriteFrameCache::prefetchSheets(const std::vector<std::string>& plists)
{
    std::vector<std::string> pictures;
    for (const std::string& plist : plists) {
        // Kept by full path: the same name in another resource folder is another sheet. A sheet that cannot be
        // read is left to be reported when it is added.
        std::string full = FileUtils::instance().fullPathForFilename(plist);
        if (full.empty() || m_sheets.count(plist) || m_prefetched.count(full))
            continue;
        const std::optional<std::string> text = FileUtils::instance().readFile(full);
        if (!text)
            continue;
        RefPtr<RefDictionary> root = PropertyList::parseDictionary(*text, plist);
        if (root)
            pictures.push_back(pictureOf(*root, plist));
        m_prefetched.emplace(std::move(full), root);
    }
    TextureCache::instance().prefetch(pictures);
}

bool SpriteFrameCache::parseFrames(const RefDictionary& frames, const std::string& texturePath,
                                   std::vector<std::string>& names, std::vector<RefPtr<SpriteFrame>>& parsed) const
{
    Texture2D* texture = TextureCache::instance().addImage(texturePath);
    if (!texture)
        return false;
    const float scale = Director::instance().getContentScaleFactor();
    for (const std::string& name : frames.allKeys()) {
        const RefDictionary* frame = frames.dictionaryForKey(name);
        float r[4];
        const std::string rect = frame ? frame->valueForKey("frame", frame->valueForKey("textureRect")) : "";
        const bool rotated =
            frame && (frame->valueForKey("rotated") == "true" || frame->valueForKey("textureRotated") == "true");
        if (!frame || rotated || !parseRect(rect, r) || r[0] < 0 || r[1] < 0 ||
            r[0] + r[2] > texture->getPixelsWide() || r[1] + r[3] > texture->getPixelsHigh()) {
            logError("sprite sheet %s: frame %s is damaged", texturePath.c_str(), name.c_str());
            return false;
        }
        // Sheet rectangles count rows from the top; the frame keeps that (the sprite flips when it draws).
        auto f = make_ref<SpriteFrame>();
        f->init(texture, Rect(r[0] / scale, r[1] / scale, r[2] / scale, r[3] / scale));
        names.push_back(name);
        parsed.push_back(f);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = m_sheets.find(plist);
    if (it == m_sheets.end())
        return;
    for (const std::string& name : it->second)
        m_frames.erase(name);
    m_sheets.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    m_frames[name].reset(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

} // namespace engine
