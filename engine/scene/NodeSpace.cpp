// The node's transforms and its drawing walk.
#include "engine/grid/GridBase.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

// Space -----------------------------------------------------------------------------------------------------------

Mat4 Node::getNodeToParentTransform() const
{
    const float radians = m_rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 anchor = getAnchorPointInPoints();
    // When the anchor is ignored, the position names the lower left corner, so adding the anchor
    // gives the point where the anchor lands in the parent.
    const Vec2 base = m_ignoreAnchor ? m_position + anchor : m_position;
    // Clockwise rotation in a y-up space, after the scale, about the anchor.
    Mat4 m(1.0f);
    // glm matrices are stored by column: m[0] is where the x axis goes. At 90 degrees it becomes
    // (0, -1), pointing down.
    m[0] = glm::vec4(c * m_scaleX, -s * m_scaleX, 0, 0);
    m[1] = glm::vec4(s * m_scaleY, c * m_scaleY, 0, 0);
    // Chosen so that the anchor lands on `base`: with scale 2, no rotation, anchor (50, 50) and
    // base (100, 100), the offset is 100 - 2 * 50 = 0.
    m[3] = glm::vec4(base.x - (m[0].x * anchor.x + m[1].x * anchor.y), base.y - (m[0].y * anchor.x + m[1].y * anchor.y),
                     0, 1);
    return m;
}

Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 m = getNodeToParentTransform();
    // Each ancestor multiplies from the left, nearest first, so a point passes through this node's
    // transform before its parent's.
    for (const Node* p = m_parent; p; p = p->m_parent)
        m = p->getNodeToParentTransform() * m;
    return m;
}

Mat4 Node::getWorldToNodeTransform() const
{
    // Needs a nonzero scale on the node and its ancestors, or there is no inverse.
    return glm::inverse(getNodeToWorldTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return Vec2(getWorldToNodeTransform() * glm::vec4(worldPoint, 0, 1));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return Vec2(getNodeToWorldTransform() * glm::vec4(nodePoint, 0, 1));
}

// Drawing ---------------------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Mat4& parent)
{
    // Children are visited from here, so hiding a node hides its whole subtree.
    if (!m_visible)
        return;
    const Mat4 world = parent * getNodeToParentTransform();
    // Decided once, so beforeDraw and afterDraw stay paired even if the grid's active state
    // changes while the children draw.
    GridBase* grid = m_grid && m_grid->isActive() ? m_grid.get() : nullptr;
    if (grid)
        grid->beforeDraw(renderer);
    sortChildren();
    // Children with negative z go behind the node's own drawing; those with z 0 or more go on top.
    visitChildren(renderer, world, true);
    draw(renderer, world);
    visitChildren(renderer, world, false);
    if (grid)
        grid->afterDraw(renderer, *this, parent);
}

void Node::visitChildren(Renderer& renderer, const Mat4& world, bool negative)
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        Node* child = m_children[i].get();
        if ((child->m_zOrder < 0) == negative)
            child->visit(renderer, world);
    }
}

void Node::draw(Renderer&, const Mat4&) {}

void Node::setGrid(GridBase* grid)
{
    m_grid.reset(grid);
}

} // namespace engine
