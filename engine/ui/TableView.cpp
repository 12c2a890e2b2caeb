#include "engine/ui/TableView.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Visibility.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDeceleration = 0.95f; // of the glide speed kept each frame
constexpr float kStopSpeed = 0.5f;     // points a frame under which a glide ends

} // namespace

TableViewCell* TableViewCell::create()
{
    return engine::create<TableViewCell>();
}

TableView* TableView::create(TableViewDataSource* source, const Size& size)
{
    return engine::create<TableView>(source, size);
}

bool TableView::init(TableViewDataSource* source, const Size& size)
{
    if (!Layer::init())
        return false;
    m_source = source;
    setContentSize(size);
    m_container = Node::create();
    addChild(m_container);
    setTouchEnabled(true);
    scheduleUpdate();
    reloadData();
    return true;
}

void TableView::registerWithTouchDispatcher()
{
    TouchDispatcher::instance().addTargetedDelegate(this, getTouchPriority(), false);
}

float TableView::rowHeight()
{
    return m_source ? m_source->tableCellSizeForIndex(this, 0).height : 0;
}

float TableView::contentHeight()
{
    return m_source ? rowHeight() * static_cast<float>(m_source->numberOfCellsInTableView(this)) : 0;
}

float TableView::minOffset()
{
    return getContentSize().height - contentHeight();
}

float TableView::maxOffset()
{
    return std::max(0.0f, minOffset());
}

float TableView::rowY(int idx)
{
    return static_cast<float>(idx) * rowHeight();
}

void TableView::reloadData()
{
    for (auto& cell : m_used) {
        m_container->removeChild(cell.get(), true);
        m_free.push_back(cell);
    }
    m_used.clear();
    m_velocity = 0;
    m_container->setContentSize(Size(getContentSize().width, contentHeight()));
    setContentOffsetY(minOffset());
}

TableViewCell* TableView::dequeueCell()
{
    if (m_free.empty())
        return nullptr;
    RefPtr<TableViewCell> cell = m_free.back();
    m_free.pop_back();
    cell->autorelease()->retain(); // the caller gets it as from create: held by the frame's pool
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(int idx) const
{
    for (const auto& cell : m_used) {
        if (cell->getIdx() == idx)
            return cell.get();
    }
    return nullptr;
}

float TableView::getContentOffsetY() const
{
    return m_container->getPositionY();
}

void TableView::setContentOffsetY(float y)
{
    m_container->setPosition(0, std::clamp(y, minOffset(), maxOffset()));
    layoutCells();
}

void TableView::layoutCells()
{
    float height = rowHeight();
    int count = m_source ? m_source->numberOfCellsInTableView(this) : 0;
    if (height <= 0 || count == 0)
        return;
    // The band of the container that is in view.
    float low = -getContentOffsetY(), high = low + getContentSize().height;
    auto inView = [&](int idx) { return rowY(idx) + height > low && rowY(idx) < high; };
    for (auto it = m_used.begin(); it != m_used.end();) {
        if ((*it)->getIdx() < count && inView((*it)->getIdx())) {
            ++it;
            continue;
        }
        m_container->removeChild(it->get(), true);
        m_free.push_back(*it);
        it = m_used.erase(it);
    }
    for (int idx = 0; idx < count; ++idx) {
        if (!inView(idx) || cellAtIndex(idx))
            continue;
        TableViewCell* cell = m_source->tableCellAtIndex(this, idx);
        if (!cell)
            continue;
        cell->setIdx(idx);
        cell->setAnchorPoint({0, 0});
        cell->setPosition(0, rowY(idx));
        m_container->addChild(cell);
        m_used.emplace_back(cell);
    }
}

bool TableView::onTouchBegan(Touch* touch)
{
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (m_touching || !isShownWithAncestors(this) ||
        !Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local))
        return false;
    m_touching = true;
    m_velocity = 0;
    return true;
}

void TableView::onTouchMoved(Touch* touch)
{
    float dy = touch->getDelta().y;
    m_velocity = dy;
    m_lastMoveFrame = Director::instance().getTotalFrames();
    setContentOffsetY(getContentOffsetY() + dy);
}

void TableView::onTouchEnded(Touch*)
{
    m_touching = false;
    // A finger that stood still before it lifted throws nothing.
    if (Director::instance().getTotalFrames() > m_lastMoveFrame + 2)
        m_velocity = 0;
}

void TableView::onTouchCancelled(Touch*)
{
    m_touching = false;
    m_velocity = 0;
}

void TableView::onExit()
{
    onTouchCancelled(nullptr); // a touch that was under way ends with the visit
    Layer::onExit();
}

void TableView::update(float)
{
    if (m_touching || m_velocity == 0)
        return;
    setContentOffsetY(getContentOffsetY() + m_velocity);
    m_velocity *= kDeceleration;
    float y = getContentOffsetY();
    if (std::fabs(m_velocity) < kStopSpeed || y <= minOffset() || y >= maxOffset())
        m_velocity = 0;
}

void TableView::visit(Renderer& renderer, const Mat4& parent)
{
    if (!isVisible())
        return;
    Mat4 world = parent * getNodeToParentTransform();
    Rect box = Rect(0, 0, getContentSize().width, getContentSize().height).transformed(world);
    renderer.pushScissor(box);
    Layer::visit(renderer, parent);
    renderer.popScissor();
}

} // namespace engine
