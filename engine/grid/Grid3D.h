#pragma once

#include "engine/grid/GridBase.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A grid whose vertices move in three dimensions. It keeps each vertex's resting position beside its current one,
/// texture coordinates over the node's picture, and two triangles a cell as 16-bit indices (counter-clockwise from
/// the front). `blit` draws one pass without culling; a grid that draws otherwise overrides it and draws through
/// `prepareDraw` and the arrays.
class Grid3D : public GridBase
{
public:
    static Grid3D* create(const Size& gridSize);
    static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);

    /// The vertex in column i, row j (0 to the grid width and height, inclusive).
    Vec3 getVertex(int i, int j) const;
    Vec3 getOriginalVertex(int i, int j) const;
    void setVertex(int i, int j, const Vec3& vertex);

    void blit(Renderer& renderer) override;
    void reuse() override;

    /// Flushes the renderer, uses the textured program with the projection and binds the texture and the vertex
    /// arrays, ready for glDrawElements over `getIndices()`.
    void prepareDraw(Renderer& renderer);
    const std::uint16_t* getIndices() const { return m_indices.data(); }
    std::size_t getIndexCount() const { return m_indices.size(); }
    std::size_t getVertexCount() const { return m_vertices.size() / 3; }

protected:
    void calculateVertexPoints() override;
    std::size_t vertexIndex(int i, int j) const;

    std::vector<float> m_vertices;
    std::vector<float> m_originalVertices;
    std::vector<float> m_texCoords;
    std::vector<std::uint16_t> m_indices;
};

} // namespace engine
