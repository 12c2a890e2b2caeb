#pragma once

#include "engine/scene/Layer.h"

#include <vector>

namespace engine {

class TableView;

/// A row of a table view: a node the data source fills; the table places it and remembers its index.
class TableViewCell : public Node
{
public:
    static TableViewCell* create();
    int getIdx() const { return m_idx; }
    void setIdx(int idx) { m_idx = idx; }

private:
    int m_idx = -1;
};

/// What the table view shows: how many rows, how tall, and the cell of a row.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int idx) = 0;
    /// The cell for a row: one from `dequeueCell()` when there is one, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
};

/// A vertical list of rows of a fixed height, clipped to its size, that follows the finger and glides on after a
/// flick. Only the rows in view have cells; those that scroll away wait in a free list for the data source to
/// reuse. It follows a touch without swallowing it, so that a popup above it still gets its taps. Row 0 is the
/// bottom row; a reload shows the top of the list.
class TableView : public Layer
{
public:
    static TableView* create(TableViewDataSource* source, const Size& size);
    bool init(TableViewDataSource* source, const Size& size);
    using Layer::init;

    /// Asks the data source again for everything and shows the top of the list.
    void reloadData();
    /// A cell that scrolled away, for reuse; null when there is none.
    TableViewCell* dequeueCell();
    /// The cell of a row that is in view, or null.
    TableViewCell* cellAtIndex(int idx) const;

    /// The vertical position of the rows (the container's y): larger shows lower rows.
    void setContentOffsetY(float y);
    float getContentOffsetY() const;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void update(float dt) override;
    void onExit() override;
    void visit(Renderer& renderer, const Mat4& parent) override;

private:
    float rowHeight();
    float contentHeight();
    float minOffset();
    float maxOffset();
    float rowY(int idx);
    void layoutCells();

    TableViewDataSource* m_source = nullptr;
    Node* m_container = nullptr;
    std::vector<RefPtr<TableViewCell>> m_used;
    std::vector<RefPtr<TableViewCell>> m_free;
    bool m_touching = false;
    float m_velocity = 0;
    unsigned m_lastMoveFrame = 0;
};

} // namespace engine
