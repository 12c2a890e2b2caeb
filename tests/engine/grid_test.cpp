// The 3D grid: a node drawn into the window-sized picture and back through a mesh that an action displaces,
// and the two culled passes a turning page draws.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/director/Director.h"
#include "engine/grid/Grid3D.h"
#include "engine/grid/GridAction.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine;
using enginetest::near;
using enginetest::pixelAtPoint;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

/// Shifts every vertex to the right by a share of the window width as time goes on.
struct SlideRight : Grid3DAction
{
    static SlideRight* create(float duration) { return engine::create<SlideRight>(duration); }
    bool init(float duration) { return initWithDuration(duration, Size(15, 15)); }
    void update(float t) override
    {
        for (int i = 0; i <= 15; ++i)
            for (int j = 0; j <= 15; ++j) {
                Vec3 v = getOriginalVertex(i, j);
                setVertex(i, j, Vec3(v.x + 160 * t, v.y, v.z));
            }
    }
};

/// Draws both faces the way a turning page does: the faces towards the viewer, then the turned-over ones.
struct TwoFacedGrid : Grid3D
{
    bool secondPass = true;
    void blit(Renderer& renderer) override
    {
        prepareDraw(renderer);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(getIndexCount()), GL_UNSIGNED_SHORT, getIndices());
        if (secondPass) {
            glFrontFace(GL_CW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(getIndexCount()), GL_UNSIGNED_SHORT, getIndices());
        }
        renderer.addDrawCalls(1);
        glFrontFace(GL_CCW);
        glDisable(GL_CULL_FACE);
    }
};

/// A window-filling sprite, red on the left half and blue on the right.
Sprite* page(const enginetest::ResourceFolder& res)
{
    res.halves("page.png", 64, 64, kRed, kBlue);
    Sprite* s = Sprite::create("page.png");
    s->setPosition(160, 284);
    s->setScale(10, 17.75f);
    return s;
}

} // namespace

TEST(Grid, AGridActionBendsTheNodesPictureAndLeavesItsGridInactive)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    Scene* scene = Scene::create();
    Sprite* sheet = page(res);
    scene->addChild(sheet);
    d.run(scene);
    ASSERT_PRED2(near, pixelAtPoint({80, 284}), kRed);

    sheet->runAction(SlideRight::create(1));
    d.frames(1);
    auto* grid = dynamic_cast<Grid3D*>(sheet->getGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getVertexCount(), 256u);
    EXPECT_EQ(grid->getIndexCount(), 1350u);
    d.step(0.5f);
    // Slid by a quarter of the window: black on the left edge, the red half now from 80 to 240.
    EXPECT_PRED2(near, pixelAtPoint({40, 284}), kBlack);
    EXPECT_PRED2(near, pixelAtPoint({200, 284}), kRed);
    EXPECT_PRED2(near, pixelAtPoint({280, 284}), kBlue);

    d.step(0.6f); // over: the grid stays on the node, inactive, and the node draws as it is
    EXPECT_FALSE(sheet->getGrid()->isActive());
    EXPECT_PRED2(near, pixelAtPoint({80, 284}), kRed);
    EXPECT_PRED2(near, pixelAtPoint({240, 284}), kBlue);
}

TEST(Grid, TurnedOverFacesShowOnlyInTheSecondCulledPass)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    Scene* scene = Scene::create();
    Sprite* sheet = page(res);
    scene->addChild(sheet);
    RefPtr<TwoFacedGrid> grid(make_ref<TwoFacedGrid>());
    ASSERT_TRUE(grid->initWithSize(Size(15, 15)));
    // Mirror the mesh about the middle: every triangle now turns its back to the viewer.
    for (int i = 0; i <= 15; ++i)
        for (int j = 0; j <= 15; ++j) {
            Vec3 v = grid->getOriginalVertex(i, j);
            grid->setVertex(i, j, Vec3(320 - v.x, v.y, 0.5f));
        }
    grid->setActive(true);
    grid->secondPass = false;
    sheet->setGrid(grid.get());
    d.run(scene);
    EXPECT_PRED2(near, pixelAtPoint({80, 284}), kBlack);

    grid->secondPass = true;
    d.frames(1);
    EXPECT_PRED2(near, pixelAtPoint({80, 284}), kBlue); // the back face, mirrored by the geometry
    EXPECT_PRED2(near, pixelAtPoint({240, 284}), kRed);
}
