/*
 * Limits the drawing of a subtree to the node's content rectangle, carried into world space and
 * held as a scissor during the visit.
 */
#include "engine/scene/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Size& size)
{
    return engine::create<ClippingRectNode>(size);
}

bool ClippingRectNode::init(const Size& size)
{
    if (!Node::init())
        return false;
    setContentSize(size);
    return true;
}

void ClippingRectNode::visit(Renderer& renderer, const Mat4& parent)
{
    if (!isVisible())
        return;
    const Mat4 world = parent * getNodeToParentTransform();
    renderer.pushScissor(Rect(Vec2(0, 0), getContentSize()).transformed(world));
    // Takes `parent`, not `world`: the base visit applies this node's transform itself.
    Node::visit(renderer, parent);
    renderer.popScissor();
}

} // namespace engine
