#pragma once

#include "engine/base/Ref.h"
#include "engine/director/Scheduler.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class GridBase;
class Renderer;

/// A node of the scene graph. Points, origin lower left, y up; rotation in degrees, clockwise. A plain node is
/// anchored at (0, 0); its children are placed from its lower left corner and drawn by z-order, then by age, with
/// negative z behind the node itself. Opacity and colour belong to the node alone and do not pass to children.
///
/// Actions and timers of a node run while the node is in a running scene, from `onEnter` to `onExit`: those
/// started earlier wait for the entry. Removal with clean-up ends them. A removed node is kept alive to the end of
/// the frame, so a callback may remove its own node, or its parent, and go on. Children may be added and removed
/// while the children are being walked.
class Node : public Ref
{
public:
    /// A tag or z-order meaning "none given".
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // Geometry ------------------------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const { return {m_anchor.x * m_size.width, m_anchor.y * m_size.height}; }
    /// When set, the node is placed by its lower left corner whatever its anchor (it still scales and turns about
    /// the anchor). Scenes and layers set it.
    void setIgnoreAnchorPointForPosition(bool ignore);

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_size; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float sx, float sy);
    void setScaleY(float sy) { setScale(m_scaleX, sy); }
    /// The X scale (the scale when both are the same).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    /// Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    /// Its rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Look ----------------------------------------------------------------------------------------------------
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }

    // Tree ----------------------------------------------------------------------------------------------------
    /// Adds a child with its own z-order and tag.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// Removes a child; with `cleanup` its actions and timers (and its subtree's) end. The child lives to the
    /// end of the frame.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    Node* getParent() const { return m_parent; }
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    int getLocalZOrder() const { return m_zOrder; }

    // Life ----------------------------------------------------------------------------------------------------
    /// Entering a running scene: actions and timers start; children enter after the node.
    virtual void onEnter();
    /// Called when the transition into the scene has finished (at once when there is none).
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition out of the scene starts.
    virtual void onExitTransitionDidStart();
    /// Leaving the running scene: actions and timers wait; children exit before the node.
    virtual void onExit();
    /// Ends the actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Actions -------------------------------------------------------------------------------------------------
    /// Starts an action on this node (it waits while the node is not running); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers --------------------------------------------------------------------------------------------------
    /// A timer on this node keyed by the member function (see Scheduler).
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned times = Scheduler::kForever, float delay = 0)
    {
        scheduler().schedule(static_cast<T*>(this), fn, interval, times, delay, !m_running);
    }
    template <class T> void scheduleOnce(void (T::*fn)(float), float delay) { schedule(fn, 0, 1, delay); }
    template <class T> void unschedule(void (T::*fn)(float)) { scheduler().unschedule(static_cast<T*>(this), fn); }
    /// A timer keyed by a name, for a lambda.
    void schedule(Scheduler::Callback callback, const std::string& key, float interval = 0,
                  unsigned times = Scheduler::kForever, float delay = 0);
    void scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    /// Calls `update(dt)` every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    void unscheduleAllTimers();
    virtual void update(float dt);

    // Space ---------------------------------------------------------------------------------------------------
    /// From this node's space to its parent's.
    Mat4 getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // Drawing -------------------------------------------------------------------------------------------------
    /// Draws the subtree: children of negative z, this node, the others. `parent` is the parent's world transform.
    virtual void visit(Renderer& renderer, const Mat4& parent);
    /// Draws this node alone with its world transform; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const Mat4& transform);
    /// A grid that this node's subtree is drawn into and then displaced (see GridBase); null for none.
    void setGrid(GridBase* grid);
    GridBase* getGrid() const { return m_grid.get(); }

protected:
    static Scheduler& scheduler();
    /// What scenes and layers share: the window's size, placed by the lower left corner, scaled about the centre.
    void fillWindow();
    void sortChildren();
    void visitChildren(Renderer& renderer, const Mat4& world, bool negative);

private:
    void insertChild(Node* child, int zOrder, int tag);
    void detachChild(std::size_t index, bool cleanup);

    Vec2 m_position{0, 0};
    Vec2 m_anchor{0, 0};
    Size m_size;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    bool m_running = false;
    bool m_childrenDirty = false;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    unsigned m_arrival = 0;
    Node* m_parent = nullptr;
    std::vector<RefPtr<Node>> m_children;
    RefPtr<GridBase> m_grid;
};

} // namespace engine
