#pragma once

#include "engine/base/Ref.h"
#include "engine/render/PictureFile.h"

#include <future>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

/// Picture files loaded once and shared, keyed by their full path. The cache is used on the GL thread only; what
/// runs elsewhere is the decoding of prefetched files, each on a worker thread of its own that touches nothing
/// but the file and its own pixels.
class TextureCache
{
public:
    static TextureCache& instance();

    /// The texture of a picture file (resource lookup for a relative name); null and one log line when the file
    /// is missing or damaged. A failed name is tried again on the next call. A prefetched file is waited for
    /// and uploaded; it is not read again.
    Texture2D* addImage(const std::string& name);

    /// Starts decoding PNG files on worker threads, all at once, so that a later `addImage` of one of them only
    /// waits for its decoding (if still running) and uploads the pixels. Needs no GL context. Names are looked
    /// up now; missing files, files loaded or prefetched already are passed over, and a file of another format
    /// is decoded by `addImage` as usual. What it reports is reported by `addImage`, as without the prefetch.
    void prefetch(const std::vector<std::string>& names);
    /// Uploads the prefetched files whose decoding has finished, so that the frames before they are asked for do
    /// that work rather than the frame that asks (the Director calls it before each frame). A file that failed
    /// waits for `addImage` to report it.
    void uploadFinishedPrefetches();
    /// Prefetched files neither uploaded nor asked for yet.
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_map<std::string, std::shared_future<PictureFile>> m_pending;
};

} // namespace engine
