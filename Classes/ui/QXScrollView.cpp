/*
 * Scrolls a container node vertically behind a fixed window, driven by touches and by a per-frame
 * update. A touch records a possible tap and stops any glide; moves shift the container and build
 * up a velocity; after release, update spends that velocity and then pulls the offset back into
 * range. The offset may therefore leave its range during a drag or a glide. Drawing is clipped to
 * the window, and tap search walks the node tree with the point converted into each child's space.
 */
#include "Classes/ui/QXScrollView.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/ui/Menu.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

using namespace engine;

namespace {

// A batch node has no size of its own; it counts as covering its parent.
Rect hitRectOf(const Node& child, const Node& parent)
{
    Rect box = child.getBoundingBox();
    // Without this a batch node's empty box would hide its sprites from the tap search.
    if (dynamic_cast<const SpriteBatchNode*>(&child))
        box.size = parent.getBoundingBox().size;
    return box;
}

Vec2 toChildSpace(const Node& child, Vec2 point)
{
    const glm::vec4 local = glm::inverse(child.getNodeToParentTransform()) * glm::vec4(point, 0, 1);
    return {local.x, local.y};
}

} // namespace

QXScrollView* QXScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new QXScrollView();
    if (!view->init(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    // init sets only m_viewSize, but adjustPosition reads the content size, so both must be set.
    view->setContentSize(viewSize);
    return view;
}

bool QXScrollView::init(const Size& viewSize, Node* container)
{
    if (!Layer::init())
        return false;
    setTouchEnabled(true);
    m_viewSize = viewSize;
    m_container.reset(container ? container : Layer::create());
    m_container->setAnchorPoint({0, 0});
    m_container->setPosition({0, 0});
    addChild(m_container.get());
    scheduleUpdate();
    return true;
}

void QXScrollView::setContentSize(const Size& size)
{
    Layer::setContentSize(size);
    m_viewSize = size;
}

void QXScrollView::addContent(Node* node, int zOrder, int tag)
{
    m_container->addChild(node, zOrder, tag);
}

void QXScrollView::setScrollOffset(Vec2 offset)
{
    m_offset = offset;
    // The sign flips because showing higher content means lowering the container: offset 60 puts
    // it at y = -60. No range check happens here; adjustPosition does that.
    m_container->setPosition({offset.x, -offset.y});
}

void QXScrollView::setScrollContentSize(const Size& size)
{
    m_scrollSize = size;
    m_container->setContentSize(size);
}

void QXScrollView::moveTo(float offsetY)
{
    // The horizontal offset returns to 0 on every vertical move.
    m_offset = {0, offsetY};
    m_container->setPosition({0, -offsetY});
}

void QXScrollView::adjustPosition()
{
    if (m_offset.y < 0)
        moveTo(0);
    const float viewHeight = getContentSize().height;
    // The top bound is tested last, on the offset just corrected, so it wins for short content.
    // View 400 and content 1000 cap the offset at 600; content 300 gives -100, which lifts the
    // container until its top meets the view's.
    if (viewHeight + m_offset.y > m_scrollSize.height)
        moveTo(m_scrollSize.height - viewHeight);
}

void QXScrollView::registerWithTouchDispatcher()
{
    TouchDispatcher::instance().addTargetedDelegate(this, Menu::kDefaultPriority, true);
}

bool QXScrollView::onTouchBegan(Touch* touch)
{
    m_touchStart = m_lastTouch = touch->getLocationInView();
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (point.x < 0 || point.x > m_viewSize.width || point.y < 0 || point.y > m_viewSize.height)
        return false;
    // Read before the velocity is cleared, since it decides whether this touch can be a tap.
    const bool wasMoving = m_velocity != 0;
    m_touching = true;
    m_velocity = 0;
    // A touch that stops a glide is never a tap.
    m_tapCandidate.reset(wasMoving ? nullptr : findTaggedNode(this, point));
    return true;
}

void QXScrollView::onTouchMoved(Touch* touch)
{
    if (!m_touching)
        return;
    const Vec2 now = touch->getLocationInView();
    const float diff = now.y - m_lastTouch.y;
    // Old speed must not outweigh a reversal: with velocity 10 and diff -4 the average would be 3,
    // still the old way; after the reset it is -2.
    if (m_velocity * diff < 0)
        m_velocity = 0; // the finger turned
    m_velocity = 0.5f * diff + 0.5f * m_velocity;
    m_lastTouch = now;
    moveTo(m_offset.y + diff);
    const Vec2 travel = now - m_touchStart;
    // The distance is measured from where the touch began, and a dropped candidate stays dropped
    // even if the finger returns.
    if (travel.x * travel.x + travel.y * travel.y > kTapDistance * kTapDistance)
        m_tapCandidate.reset();
}

void QXScrollView::onTouchEnded(Touch*)
{
    if (!m_touching)
        return;
    m_touching = false;
    // With no velocity left, update returns at once and would never correct the offset, so it is
    // done here. Otherwise the correction waits until the glide stops.
    if (m_velocity == 0)
        adjustPosition();
    // The candidate is held weakly, so a node destroyed during the touch gives null and no tap is
    // reported.
    Node* tapped = m_tapCandidate.get();
    m_tapCandidate.reset();
    if (tapped && m_delegate)
        m_delegate->onQXScrollViewTapNode(tapped);
}

void QXScrollView::onTouchCancelled(Touch*)
{
    if (!m_touching)
        return;
    m_touching = false;
    m_tapCandidate.reset();
    if (m_velocity == 0)
        adjustPosition();
}

void QXScrollView::update(float)
{
    // While a finger is down, the touch handlers alone move the content.
    if (m_velocity == 0 || m_touching)
        return;
    moveTo(m_offset.y + m_velocity);
    // Friction counts per frame, not per second: a velocity of 10 moves the content 10, 6 and 2
    // points, then stops.
    const float speed = std::fabs(m_velocity) - kFriction;
    if (speed <= 0) {
        m_velocity = 0;
        adjustPosition();
    } else {
        m_velocity = std::copysign(speed, m_velocity);
    }
}

Node* QXScrollView::findTaggedNode(Node* parent, Vec2 point)
{
    Node* found = nullptr;
    int bestZ = 0;
    const auto& children = parent->getChildren();
    // Going from the last child back, with equal z-orders skipped below, lets the later sibling
    // win a tie.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* child = it->get();
        if (!child->isVisible() || !hitRectOf(*child, *parent).containsPoint(point))
            continue;
        if (found && child->getLocalZOrder() <= bestZ)
            continue;
        if (child->getTag() > 0) {
            found = child;
            bestZ = child->getLocalZOrder();
        }
        // A tagged descendant replaces its tagged ancestor, yet competes with the ancestor's
        // siblings by the ancestor's z-order. Only children whose box holds the point are
        // searched, so rows outside the container's content size cannot be tapped.
        if (Node* inner = findTaggedNode(child, toChildSpace(*child, point))) {
            found = inner;
            bestZ = child->getLocalZOrder();
        }
    }
    return found;
}

Rect QXScrollView::viewRectInWorld(const Mat4& world) const
{
    return Rect(0, 0, m_viewSize.width, m_viewSize.height).transformed(world);
}

void QXScrollView::visit(Renderer& renderer, const Mat4& parent)
{
    if (!isVisible())
        return;
    // Inside another clip only the overlap is drawn; with no overlap, nothing.
    renderer.pushScissor(viewRectInWorld(parent * getNodeToParentTransform()));
    Layer::visit(renderer, parent);
    renderer.popScissor();
}
