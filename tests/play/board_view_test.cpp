#include "Classes/play/BoardView.h"
#include "Classes/play/PlayBody.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/ePZMSG.h"
#include "PlayWorld.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

TEST(BoardView, FallTimesGrowByRowAndLongOrOddFallsTakeTheShortTime)
{
    const struct
    {
        int rows;
        float seconds;
    } kCases[] = {{0, 0}, {1, 0.15f}, {3, 0.21f}, {9, 0.39f}, {10, 0.18f}, {-2, 0.18f}};
    for (const auto& c : kCases)
        EXPECT_FLOAT_EQ(BoardView::fallTime(c.rows), c.seconds) << c.rows;
}

TEST(BoardView, RevealDelaysAreTheGeometricSumsInAShuffledOrder)
{
    auto v = BoardView::shuffledDelays(0.98f);
    std::sort(v.begin(), v.end());
    float sum = 0, term = 1;
    for (std::size_t n = 0; n < v.size(); ++n) {
        EXPECT_NEAR(v[n], sum, 1e-4) << n;
        sum += term;
        term *= 0.98f;
    }
    EXPECT_NEAR(v.back(), 24.84f, 0.01f);
}

// A fall whose rune cannot be shown (no sprite parked in its column) still lands and counts: a drop of only such
// falls still writes its wait, and one beside a shown fall writes it when that one lands. The board never waits
// for an animation that was never started.
TEST(BoardView, AFallWithNothingToShowStillEndsTheDrop)
{
    playtest::PlayWorld world;
    auto& d = world.driver();
    KPuzzleBody_SinglePlay body;
    body.M__Init(5, 7);
    body.M__PrepareForGame(1, 1);
    PlayBodyOf<KPuzzleBody_SinglePlay> link(body);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Sprite* page = engine::Sprite::create("puzzle_page_01.png");
    page->setPosition({160, 284});
    layer->addChild(page);
    engine::Node* batch = engine::SpriteBatchNode::create("image1-hd.png", 29);
    layer->addChild(batch);
    BoardView* view = BoardView::create(link, BoardGeometry::classic(), false);
    layer->addChild(view);
    view->build(*page, *batch, *layer);
    d.run(scene);
    body.m_fDropTime = 0;
    view->dropStart();
    const auto packed = [](int column, int start, int end) {
        return static_cast<std::uint32_t>(column) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(start)) << 8) |
               (static_cast<std::uint32_t>(end) << 24);
    };
    view->fall(tagLogicMsg{PZMSG_FALL, 3, packed(1, -1, 0), 0}); // a new rune, but nothing is parked
    d.frames(2);
    EXPECT_FLOAT_EQ(body.m_fDropTime, kDropWait);

    body.m_fDropTime = 0;
    view->dropStart();
    view->fall(tagLogicMsg{PZMSG_FALL, 3, packed(1, -1, 0), 0});
    view->fall(tagLogicMsg{PZMSG_FALL, 2, packed(1, 0, 2), 0}); // an existing rune, two rows
    d.frames(2);
    EXPECT_EQ(body.m_fDropTime, 0) << "the shown fall is still under way";
    d.step(0.3f);
    EXPECT_FLOAT_EQ(body.m_fDropTime, kDropWait);
    EXPECT_EQ(view->fallCount(), 0);
}
