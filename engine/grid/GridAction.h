#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine {

class GridBase;
class Grid3D;

/// An interval action that works on a grid over its node. On start it asks `getGrid()` for a grid and installs it
/// on the node (an active grid of the same kind and size already there is put back at rest and reused instead);
/// at the end the grid stays on the node, inactive, until someone sets another (or none).
class GridAction : public ActionInterval
{
public:
    bool initWithDuration(float duration, const Size& gridSize);
    void startWithTarget(Node* target) override;
    void stop() override;
    /// Makes the grid that this action installs.
    virtual GridBase* getGrid() = 0;
    const Size& getGridSize() const { return m_gridSize; }

protected:
    Size m_gridSize;
};

/// A grid action on a Grid3D: it moves vertices.
class Grid3DAction : public GridAction
{
public:
    GridBase* getGrid() override;
    /// The target's grid as a Grid3D, or null.
    Grid3D* getTargetGrid() const;
    Vec3 getVertex(int i, int j) const;
    Vec3 getOriginalVertex(int i, int j) const;
    void setVertex(int i, int j, const Vec3& vertex);
};

} // namespace engine
