/*
 * Installs a grid on a node for the length of an action and gives 3D actions access to its
 * vertices. Starting resets a matching active grid or sets a newly made one; stopping only marks
 * the grid inactive. Vertex calls look the grid up through the target each time, so without a
 * Grid3D there reads give a zero vector and writes do nothing.
 */
#include "engine/grid/GridAction.h"

#include "engine/grid/Grid3D.h"
#include "engine/scene/Node.h"

namespace engine {

bool GridAction::initWithDuration(float duration, const Size& gridSize)
{
    m_gridSize = gridSize;
    return ActionInterval::initWithDuration(duration);
}

void GridAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    GridBase* old = target->getGrid();
    // An inactive grid is replaced even when its size matches.
    if (old && old->isActive() && old->getGridSize() == m_gridSize) {
        old->reuse();
        return;
    }
    GridBase* grid = getGrid();
    if (grid)
        grid->setActive(true);
    target->setGrid(grid);
}

void GridAction::stop()
{
    if (m_target)
        if (GridBase* grid = m_target->getGrid())
            grid->setActive(false);
    ActionInterval::stop();
}

GridBase* Grid3DAction::getGrid()
{
    return Grid3D::create(m_gridSize);
}

Grid3D* Grid3DAction::getTargetGrid() const
{
    return m_target ? dynamic_cast<Grid3D*>(m_target->getGrid()) : nullptr;
}

Vec3 Grid3DAction::getVertex(int i, int j) const
{
    Grid3D* grid = getTargetGrid();
    return grid ? grid->getVertex(i, j) : Vec3(0);
}

Vec3 Grid3DAction::getOriginalVertex(int i, int j) const
{
    Grid3D* grid = getTargetGrid();
    return grid ? grid->getOriginalVertex(i, j) : Vec3(0);
}

void Grid3DAction::setVertex(int i, int j, const Vec3& vertex)
{
    if (Grid3D* grid = getTargetGrid())
        grid->setVertex(i, j, vertex);
}

} // namespace engine
