#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/ResultLayer.h"
#include "PlayWorld.h"

#include <gtest/gtest.h>
#include <random>

using playtest::PlayWorld;

// Taps and drags anywhere above the bar at any moment: on the margins, the score panel, mid-swap, mid-cascade and
// mid-reveal (the bar's own buttons open popups, whose tests are theirs). The game
// never crashes, shows every move it takes, and always comes back to an unlocked board.
TEST(BoardInput, TapsAndDragsAnywhereNeverLockTheBoard)
{
    PlayWorld world;
    auto& d = world.driver();
    PlayWorld::choose(GAMEMODE_HARD, 0); // a long level: many moves before it ends
    d.run(PuzzleLayer::scene(1, 0, SUBLAYER_HARD));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-20, 340), y(-20, 495);
    auto scatter = [&](int touches) {
        for (int i = 0; i < touches; ++i) {
            if (random() % 3 == 0) {
                // One draw a statement: the order of a call's arguments is the compiler's.
                const engine::Vec2 from{x(random), y(random)};
                const engine::Vec2 to{x(random), y(random)};
                d.drag(from, to, 3);
            } else {
                d.tap({x(random), y(random)});
            }
        }
    };
    scatter(10); // during the reveal
    ASSERT_TRUE(world.settle());
    PuzzleLayer* screen = world.screen();
    for (int round = 0; round < 6; ++round) {
        if (!world.playHintMove())
            break;
        scatter(12); // during the swap, the crash and the falls
        world.passHintPage();
        const bool settled = world.settle();
        if (screen->body()->m_sResultState != PZRESULT_PLAYING)
            break; // the level ended on this move
        ASSERT_TRUE(settled) << "round " << round;
        // What the body counts is what the screen shows: no move was taken behind the player's back.
        EXPECT_TRUE(d.findLabel(std::to_string(screen->body()->getMovePoint())));
        EXPECT_EQ(screen->boardView()->changeCount(), 0);
        EXPECT_EQ(screen->boardView()->crashCount(), 0);
        EXPECT_EQ(screen->boardView()->fallCount(), 0);
        if (screen->body()->m_sResultState != PZRESULT_PLAYING || d.find<ResultLayer>())
            break;
    }
}
