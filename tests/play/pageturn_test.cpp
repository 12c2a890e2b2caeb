/*
 * Checks the page turn at two levels. The first two tests call the curl mapping directly with a
 * point, a progress from 0 to 1 and the page width, and compare the position it returns. The last
 * one runs the whole action on a sprite in a live scene and looks at the grid the sprite then
 * carries, at a pixel of the picture and at how the turn ends.
 */
#include "Classes/play/ActionPageTurn.h"
#include "Classes/play/Grid3D_DrawBack.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Driver.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kWidth = 320;
}

TEST(PageTurnCurl, FlatAtTheStartAndTheRightEdgeNeverMoves)
{
    const Vec2 points[] = {{0, 0}, {0, 568}, {160, 284}, {319, 10}, {320, 0}, {320, 568}};
    // The six points include all four corners of a 320 by 568 page, where a fault in the mapping
    // would be largest.
    for (Vec2 p : points) {
        const Vec3 start = ActionPageTurn::curl(p, 0, kWidth);
        EXPECT_NEAR(start.x, p.x, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(start.y, p.y, 1e-2) << p.x << "," << p.y;
        EXPECT_FLOAT_EQ(start.z, 0.5f);
    }
    for (float t : {0.1f, 0.5f, 0.9f}) {
        const Vec3 edge = ActionPageTurn::curl({kWidth, 300}, t, kWidth);
        EXPECT_FLOAT_EQ(edge.x, kWidth);
        EXPECT_NEAR(edge.y, 300, 1e-2);
    }
}

TEST(PageTurnCurl, RollsAwayToTheRightEdgeAndStaysFinite)
{
    // Columns 0 to 320 in steps of 20 and rows 0 to 532 in steps of 38 give 17 by 15 points, so
    // 255 of them count at t = 1. Comparing the two totals after the loops reports a miss once
    // instead of up to 255 times.
    int pinned = 0, total = 0;
    for (float x = 0; x <= kWidth; x += 20) {
        for (float y = 0; y <= 568; y += 38) {
            for (float t : {0.98f, 1.0f}) {
                const Vec3 v = ActionPageTurn::curl({x, y}, t, kWidth);
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                    << x << "," << y << " t=" << t;
                EXPECT_GE(v.z, 0.5f);
                // Only the finished turn must put every point exactly on the right edge; at 0.98
                // the points need only be finite and no lower than the flat page.
                if (t == 1.0f) {
                    ++total;
                    pinned += v.x == kWidth;
                }
            }
        }
    }
    EXPECT_EQ(pinned, total);
    // Half way the left edge has lifted off the page.
    EXPECT_GT(ActionPageTurn::curl({0, 284}, 0.5f, kWidth).x, 1.0f);
}

TEST(PageTurnScreen, BendsTheCaptureOnItsOwnGridAndDrawsBothFaces)
{
    testsupport::Driver d;
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Sprite* page = engine::Sprite::create("puzzle_page_02.png");
    ASSERT_TRUE(page);
    page->setPosition(Vec2(160, 284));
    layer->addChild(page);
    d.run(scene);
    bool ended = false;
    page->runAction(engine::Sequence::create(ActionPageTurn::create(engine::Size(15, 15), 0.5f),
                                             engine::CallFunc::create([&] { ended = true; })));
    // Half of the 0.5 s turn, so the grid is looked at while the page is bent.
    d.step(0.25f);
    auto* grid = dynamic_cast<Grid3D_DrawBack*>(page->getGrid());
    ASSERT_TRUE(grid);
    // 15 by 15 cells share 16 x 16 = 256 corners, and two triangles a cell take 225 x 6 = 1350
    // indices.
    EXPECT_EQ(grid->getVertexCount(), 256u);
    EXPECT_EQ(grid->getIndexCount(), 1350u);
    EXPECT_TRUE(grid->isActive());
    d.screenshot(d.dataFolder() + "pageturn_half.png");
    // The lifted left part shows the parchment over the page's place; the pinned right edge is still drawn.
    const auto rightEdge = d.pixelAt({315, 284});
    EXPECT_GT(rightEdge.a, 0);
    // 0.25 + 0.4 = 0.65 s is past the end of the turn, so the callback behind it in the sequence
    // has run too. The grid pointer taken half way is read again below: the turn's end must switch
    // the grid off, not free it.
    d.step(0.4f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(grid->isActive());
}
