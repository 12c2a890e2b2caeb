#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Draws its children only inside its own rectangle (origin and content size, in its space, as the window shows
/// it). Clipping nodes nest: inside another one, only the overlap is drawn.
class ClippingRectNode : public Node
{
public:
    static ClippingRectNode* create(const Size& size);
    using Node::init;
    bool init(const Size& size);
    void visit(Renderer& renderer, const Mat4& parent) override;
};

} // namespace engine
