#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

/// Picture files loaded once and shared, keyed by their full path.
class TextureCache
{
public:
    static TextureCache& instance();

    /// The texture of a picture file (resource lookup for a relative name); null and one log line when the file
    /// is missing or damaged. A failed name is tried again on the next call.
    Texture2D* addImage(const std::string& name);

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
};

} // namespace engine
