/*
 * Loads a sheet's picture through the texture cache and holds it for the node's lifetime.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode() = default;
SpriteBatchNode::~SpriteBatchNode() = default;

SpriteBatchNode* SpriteBatchNode::create(const std::string& picture, unsigned capacity)
{
    return engine::create<SpriteBatchNode>(picture, capacity);
}

bool SpriteBatchNode::init(const std::string& picture, unsigned)
{
    if (!Node::init())
        return false;
    m_texture.reset(TextureCache::instance().addImage(picture));
    // A picture that could not be loaded leaves the pointer null and fails the init.
    return m_texture != nullptr;
}

} // namespace engine
