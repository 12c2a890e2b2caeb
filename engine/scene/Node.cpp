#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/grid/GridBase.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

unsigned nextArrival()
{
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
    return children;
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    actions().forgetTarget(this);
    scheduler().unscheduleAllForTarget(this);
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
    if (child->m_parent) {
        logError("addChild: the node already has a parent");
        return;
    }
    insertChild(child, zOrder, tag);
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
    RefPtr<Node> child = m_children[index];
    // Kept to the end of the frame, so that a callback of the child may go on after removing it.
    child->retain();
    child->autorelease();
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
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
    child->m_arrival = nextArrival();
    m_childrenDirty = true;
}

void Node::setLocalZOrder(int zOrder)
{
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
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
    m_running = true;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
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
    m_running = false;
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllTimers();
    for (auto& child : snapshot(m_children))
        child->cleanup();
}

// Actions and timers ----------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (action)
        actions().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actions().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval, unsigned times, float delay)
{
    scheduler().schedule(this, key, std::move(callback), interval, times, delay, !m_running);
}

void Node::scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay)
{
    schedule(std::move(callback), key, 0, 1, delay);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(this, key);
}

void Node::scheduleUpdate(int priority)
{
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !m_running);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllTimers()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::update(float) {}

// Space -----------------------------------------------------------------------------------------------------------

Mat4 Node::getNodeToParentTransform() const
{
    const float radians = m_rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 anchor = getAnchorPointInPoints();
    const Vec2 base = m_ignoreAnchor ? m_position + anchor : m_position;
    // Clockwise rotation in a y-up space, after the scale, about the anchor.
    Mat4 m(1.0f);
    m[0] = glm::vec4(c * m_scaleX, -s * m_scaleX, 0, 0);
    m[1] = glm::vec4(s * m_scaleY, c * m_scaleY, 0, 0);
    m[3] = glm::vec4(base.x - (m[0].x * anchor.x + m[1].x * anchor.y), base.y - (m[0].y * anchor.x + m[1].y * anchor.y),
                     0, 1);
    return m;
}

Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 m = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        m = p->getNodeToParentTransform() * m;
    return m;
}

Mat4 Node::getWorldToNodeTransform() const
{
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
    if (!m_visible)
        return;
    const Mat4 world = parent * getNodeToParentTransform();
    GridBase* grid = m_grid && m_grid->isActive() ? m_grid.get() : nullptr;
    if (grid)
        grid->beforeDraw(renderer);
    sortChildren();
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
