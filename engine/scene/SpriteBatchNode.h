#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

/// A node of size zero that holds sprites of one sheet. Batching needs no batch node (consecutive quads of one
/// texture and blend are drawn in one call anyway); this one only keeps the sheet loaded and names it. Its children
/// keep their own blending.
class SpriteBatchNode : public Node
{
public:
    /// Null (and one log line) when the picture is missing. The capacity is a hint.
    SpriteBatchNode();
    ~SpriteBatchNode() override;
    static SpriteBatchNode* create(const std::string& picture, unsigned capacity = 29);
    using Node::init;
    bool init(const std::string& picture, unsigned capacity);
    Texture2D* getTexture() const { return m_texture.get(); }

private:
    RefPtr<Texture2D> m_texture;
};

} // namespace engine
