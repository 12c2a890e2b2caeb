/*
 * Keeps the scene tree and carries entry, exit and clean-up through it. A parent holds references
 * to its children, and they point back with a plain pointer that is cleared on removal or when the
 * parent dies. Additions go through one insertion step and removals through one detaching step,
 * which also run the life-cycle calls when the parent or child is running. Order changes only mark
 * the list dirty; the sorting waits for `sortChildren`.
 */
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/grid/GridBase.h"

#include <algorithm>

namespace engine {
namespace {

unsigned nextArrival()
{
    // Shared by all nodes and increasing, so among siblings of equal z-order the one added later
    // sorts later.
    static unsigned counter = 0;
    return ++counter;
}

ActionManager& actions()
{
    return Director::instance().getActionManager();
}

/// The children as they are now, for walks whose callbacks may change the list.
std::vector<RefPtr<Node>> snapshot(const std::vector<RefPtr<Node>>& children)
{
    // The copied references also keep a child alive if a callback removes it during the walk.
    return children;
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    // Both managers know the node by its address, so nothing may stay registered under it once it
    // is gone.
    actions().forgetTarget(this);
    scheduler().unscheduleAllForTarget(this);
    // A child may outlive this node through another reference and must not keep a dangling parent.
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

Node* Node::create()
{
    return engine::create<Node>();
}

bool Node::init()
{
    return true;
}

Scheduler& Node::scheduler()
{
    return Director::instance().getScheduler();
}

void Node::fillWindow()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

void Node::setPosition(const Vec2& position)
{
    m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchor = anchor;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchor = ignore;
}

void Node::setContentSize(const Size& size)
{
    m_size = size;
}

void Node::setScale(float sx, float sy)
{
    m_scaleX = sx;
    m_scaleY = sy;
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
}

Rect Node::getBoundingBox() const
{
    return Rect(0, 0, m_size.width, m_size.height).transformed(getNodeToParentTransform());
}

// Tree ------------------------------------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (child)
        addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder)
{
    if (child)
        addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child)
        return;
    // To move a node, remove it from its old parent first; it is never taken over silently.
    if (child->m_parent) {
        logError("addChild: the node already has a parent");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused too. A cycle would make
    // upward walks like this one endless.
    for (const Node* up = this; up; up = up->m_parent)
        if (up == child) {
            logError("addChild: a node cannot hold itself or an ancestor");
            return;
        }
    insertChild(child, zOrder, tag);
    // The child is already in the list with its parent set, so its callbacks see a complete tree.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder, int tag)
{
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_arrival = nextArrival();
    child->m_parent = this;
    m_children.emplace_back(child);
    m_childrenDirty = true;
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
    if (it != m_children.end())
        detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup)
{
    // Holds the child by reference rather than by index, which the callbacks below can make stale.
    RefPtr<Node> child = m_children[index];
    // Kept to the end of the frame, so that a callback of the child may go on after removing it.
    child->retain();
    child->autorelease();
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up, actions and timers stay paused from `onExit` and resume if the node enters
    // again.
    if (cleanup)
        child->cleanup();
    // onExit may have changed the list: look the child up again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end())
        m_children.erase(it);
    child->m_parent = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("removeChildByTag: no child with tag %d", tag);
}

void Node::removeAllChildren(bool cleanup)
{
    // The size is read afresh on each pass, so children added by exit callbacks are removed as
    // well.
    while (!m_children.empty())
        detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    // A new arrival number moves the child behind its equals in the order: with A (z 0, arrival 1)
    // and B (z 0, arrival 2), reordering A to z 0 gives it arrival 3, and the list becomes B, A.
    child->m_arrival = nextArrival();
    m_childrenDirty = true;
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : m_children)
        if (child->m_tag == tag)
            return child.get();
    return nullptr;
}

void Node::sortChildren()
{
    if (!m_childrenDirty)
        return;
    // Insertion sort: the list is nearly sorted, and it needs no scratch memory.
    auto before = [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        // Z-order decides first, then arrival: (z 1, arrival 1), (z 0, arrival 2), (z 0, arrival
        // 3) sorts to arrivals 2, 3, 1.
        return a->m_zOrder < b->m_zOrder || (a->m_zOrder == b->m_zOrder && a->m_arrival < b->m_arrival);
    };
    for (std::size_t i = 1; i < m_children.size(); ++i)
        for (std::size_t j = i; j > 0 && before(m_children[j], m_children[j - 1]); --j)
            m_children[j].swap(m_children[j - 1]);
    m_childrenDirty = false;
}

// Life ------------------------------------------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children enter, so that a child added by a callback enters at once through
    // `addChild`.
    m_running = true;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    // The checks skip a child that an earlier callback removed, or removed and added again, which
    // has then already entered.
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
}

void Node::onExit()
{
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this && child->m_running)
            child->onExit();
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    // Cleared last, so the node still counts as running while its children exit.
    m_running = false;
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllTimers();
    for (auto& child : snapshot(m_children))
        child->cleanup();
}

} // namespace engine
