/*
 * Draws a bent sheet from both sides by running the same triangles through two culled passes.
 * create fails cleanly when init cannot get its blank texture, which is sized from the window in
 * pixels.
 */
#include "Classes/play/Grid3D_DrawBack.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>
#include <new>
#include <vector>

using namespace engine;

namespace {
// Gives the smallest power of two not below n: 1080 becomes 2048, 1024 stays, and 0 gives 1.
int nextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
} // namespace

Grid3D_DrawBack* Grid3D_DrawBack::create(const Size& gridSize)
{
    auto* grid = new Grid3D_DrawBack();
    if (!grid->init(gridSize)) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool Grid3D_DrawBack::init(const Size& gridSize)
{
    const Size pixels = Director::instance().getWinSizeInPixels();
    const int width = nextPowerOfTwo(static_cast<int>(pixels.width));
    const int height = nextPowerOfTwo(static_cast<int>(pixels.height));
    std::vector<std::uint8_t> blank;
    try {
        // Four bytes a pixel: 2048 x 1024 takes 8 MB, enough for the allocation to be worth
        // catching.
        blank.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    } catch (const std::bad_alloc&) {
        log("page turn: no memory for a grid texture of %d x %d", width, height);
        return false;
    }
    auto texture = make_ref<Texture2D>();
    if (!texture->initWithPixels(blank.data(), width, height, false))
        return false;
    return initWithSize(gridSize, texture.get(), false);
}

void Grid3D_DrawBack::blit(Renderer& renderer)
{
    const auto count = static_cast<GLsizei>(getIndexCount());
    prepareDraw(renderer);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, getIndices());
    // Reversing the winding makes the culling keep the triangles that the first pass dropped.
    glFrontFace(GL_CW);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, getIndices());
    renderer.addDrawCalls(1);
    // Winding and culling are set back so that later drawing is not affected.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}
