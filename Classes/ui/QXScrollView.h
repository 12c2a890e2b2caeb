#pragma once

#include "engine/base/WeakRef.h"
#include "engine/scene/Layer.h"

/// Hears the taps of a scroll view.
class QXScrollViewDelegate
{
public:
    /// A tap ended on this node: the topmost visible node with a tag above 0 under the finger.
    virtual void onQXScrollViewTapNode(engine::Node* node) = 0;

protected:
    ~QXScrollViewDelegate() = default;
};

/// A vertical list window: it shows a band of a taller container, follows the finger, glides on after a flick
/// (losing 4 points of speed a frame), snaps back into range when it stops, and clips its content to its own
/// rectangle. A finger that moves 10 points or less is a tap on the topmost tagged node under it.
///
///     auto* list = QXScrollView::create({320, 400});
///     list->addContent(row, 0, stageNumber);           // rows laid out in the container from its lower left
///     list->setScrollContentSize({320, rows * 60.0f});
///     list->setScrollOffset({0, offsetOfTheCurrentRow});
///     list->adjustPosition();
///     list->setDelegate(this);
///
/// Offset 0 shows the bottom of the content; a larger offset shows higher content.
class QXScrollView : public engine::Layer
{
public:
    static constexpr float kTapDistance = 10;
    static constexpr float kFriction = 4;

    static QXScrollView* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    using engine::Layer::init;
    virtual bool init(const engine::Size& viewSize, engine::Node* container);

    /// The size of the window onto the content.
    void setContentSize(const engine::Size& size) override;
    virtual void addContent(engine::Node* node, int zOrder, int tag);
    engine::Node* getContainer() const { return m_container.get(); }
    void setDelegate(QXScrollViewDelegate* delegate) { m_delegate = delegate; }

    void setScrollOffset(engine::Vec2 offset);
    engine::Vec2 getScrollOffset() const { return m_offset; }
    /// The size of all the content; its height bounds the offset.
    void setScrollContentSize(const engine::Size& size);
    const engine::Size& getScrollContentSize() const { return m_scrollSize; }
    /// Brings the offset back into range at once; content shorter than the view is pinned to its top.
    void adjustPosition();
    /// Points a frame, positive while the content moves down.
    float getVelocity() const { return m_velocity; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Mat4& parent) override;

    /// The topmost visible node with a tag above 0 under a point of the parent's space, or null.
    static engine::Node* findTaggedNode(engine::Node* parent, engine::Vec2 point);

private:
    void moveTo(float offsetY);
    engine::Rect viewRectInWorld(const engine::Mat4& world) const;

    engine::RefPtr<engine::Node> m_container;
    engine::Size m_viewSize;
    engine::Vec2 m_offset{0, 0};
    engine::Size m_scrollSize;
    engine::Vec2 m_lastTouch{0, 0};
    bool m_touching = false;
    float m_velocity = 0;
    QXScrollViewDelegate* m_delegate = nullptr;
    engine::WeakRef<engine::Node> m_tapCandidate;
    engine::Vec2 m_touchStart{0, 0};
};
