#include "engine/grid/Grid3D.h"

#include "engine/director/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

namespace engine {

Grid3D* Grid3D::create(const Size& gridSize)
{
    auto* grid = new Grid3D();
    if (!grid->initWithSize(gridSize)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    auto* grid = new Grid3D();
    if (!grid->initWithSize(gridSize, texture, flipped)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

std::size_t Grid3D::vertexIndex(int i, int j) const
{
    return static_cast<std::size_t>(i) * (static_cast<std::size_t>(m_gridSize.height) + 1) +
           static_cast<std::size_t>(j);
}

void Grid3D::calculateVertexPoints()
{
    const int w = static_cast<int>(m_gridSize.width), h = static_cast<int>(m_gridSize.height);
    const float scale = Director::instance().getContentScaleFactor();
    Texture2D* texture = getTexture();
    const float texW = static_cast<float>(texture->getPixelsWide()) / scale;
    const float texH = static_cast<float>(texture->getPixelsHigh()) / scale;
    m_vertices.assign(static_cast<std::size_t>((w + 1) * (h + 1)) * 3, 0);
    m_texCoords.assign(static_cast<std::size_t>((w + 1) * (h + 1)) * 2, 0);
    m_indices.clear();
    for (int i = 0; i <= w; ++i)
        for (int j = 0; j <= h; ++j) {
            const std::size_t k = vertexIndex(i, j);
            const float x = static_cast<float>(i) * m_step.x, y = static_cast<float>(j) * m_step.y;
            m_vertices[k * 3] = x;
            m_vertices[k * 3 + 1] = y;
            m_texCoords[k * 2] = x / texW;
            m_texCoords[k * 2 + 1] = m_flipped ? (m_window.height - y) / texH : y / texH;
        }
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            const auto a = static_cast<std::uint16_t>(vertexIndex(i, j));
            const auto b = static_cast<std::uint16_t>(vertexIndex(i + 1, j));
            const auto c = static_cast<std::uint16_t>(vertexIndex(i + 1, j + 1));
            const auto d = static_cast<std::uint16_t>(vertexIndex(i, j + 1));
            for (std::uint16_t v : {a, b, d, b, c, d})
                m_indices.push_back(v);
        }
    m_originalVertices = m_vertices;
}

Vec3 Grid3D::getVertex(int i, int j) const
{
    const std::size_t k = vertexIndex(i, j) * 3;
    return {m_vertices[k], m_vertices[k + 1], m_vertices[k + 2]};
}

Vec3 Grid3D::getOriginalVertex(int i, int j) const
{
    const std::size_t k = vertexIndex(i, j) * 3;
    return {m_originalVertices[k], m_originalVertices[k + 1], m_originalVertices[k + 2]};
}

void Grid3D::setVertex(int i, int j, const Vec3& vertex)
{
    const std::size_t k = vertexIndex(i, j) * 3;
    m_vertices[k] = vertex.x;
    m_vertices[k + 1] = vertex.y;
    m_vertices[k + 2] = vertex.z;
}

void Grid3D::reuse()
{
    m_vertices = m_originalVertices;
}

void Grid3D::prepareDraw(Renderer& renderer)
{
    renderer.flush();
    renderer.useShader(Renderer::Shader::TextureColor);
    glBindTexture(GL_TEXTURE_2D, getTexture()->getName());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(GLProgram::kPosition);
    glEnableVertexAttribArray(GLProgram::kTexCoord);
    glDisableVertexAttribArray(GLProgram::kColor);
    glVertexAttrib4f(GLProgram::kColor, 1, 1, 1, 1);
    glVertexAttribPointer(GLProgram::kPosition, 3, GL_FLOAT, GL_FALSE, 0, m_vertices.data());
    glVertexAttribPointer(GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, 0, m_texCoords.data());
}

void Grid3D::blit(Renderer& renderer)
{
    prepareDraw(renderer);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, m_indices.data());
    renderer.addDrawCalls(1);
}

} // namespace engine
