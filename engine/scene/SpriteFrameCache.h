#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class RefDictionary;
class SpriteFrame;

/// The frames of the loaded sprite sheets, by name. A sheet is a property list (a `frames` dictionary of
/// "{{x,y},{w,h}}" rectangles in pixels and a `metadata` dictionary naming the picture beside it).
class SpriteFrameCache
{
public:
    static SpriteFrameCache& instance();

    /// Loads a sheet; a sheet already loaded is not read again. False, with one log line, when the sheet or its
    /// picture is missing or damaged; then nothing of it is added.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Reads sheets ahead and starts decoding their pictures on worker threads (see `TextureCache::prefetch`),
    /// for an `addSpriteFramesWithFile` of them to come. Needs no GL context. A sheet that cannot be read is
    /// reported now, once, and its later add fails without a second report.
    void prefetchSheets(const std::vector<std::string>& plists);
    /// Drops the frames of a sheet.
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame, or null (no log line: callers fall back to files).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

private:
    SpriteFrameCache() = default;
    bool parseFrames(const RefDictionary& frames, const std::string& texturePath, std::vector<std::string>& names,
                     std::vector<RefPtr<SpriteFrame>>& parsed) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::vector<std::string>> m_sheets;
    std::unordered_map<std::string, RefPtr<RefDictionary>> m_prefetched;
};

} // namespace engine
