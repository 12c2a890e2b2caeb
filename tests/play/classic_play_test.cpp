/*
 * Plays the first move of a new easy game by touches, from the locked reveal to the settled board,
 * and checks that sounds, labels, body and sprites tell the same story at each stage.
 */
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "PlayWorld.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <gtest/gtest.h>

using playtest::PlayWorld;

namespace {
bool played(const testsupport::Driver& d, const std::string& file)
{
    // A local copy keeps begin and end on one list.
    const auto sounds = d.soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}
} // namespace

TEST(ClassicPlay, RevealsTheBoardAndPlaysAMoveByTouches)
{
    PlayWorld world;
    auto& d = world.driver();
    d.run(PuzzleLayer::scene(PLAY_START_NEW, 0, SUBLAYER_EASY));
    // Stops inside the reveal on purpose; settling here would unlock the board before the tap
    // below.
    d.step(1.0f);
    d.screenshot(world.shotPath("classic_reveal.png"));
    PuzzleLayer* screen = world.screen();
    ASSERT_TRUE(screen);
    // Mid-reveal the board is still locked: a tap selects nothing.
    d.tap(PlayWorld::cellView(2, 3));
    EXPECT_FALSE(screen->body()->m_nFlags & PZBODY_SELECTED);
    ASSERT_TRUE(world.settle());
    EXPECT_TRUE(played(d, "wavLevelGo.ogg"));
    EXPECT_TRUE(d.findLabel("SCORE 0/200")) << ::testing::PrintToString(d.labelTexts());
    const int moves = screen->body()->getMovePoint();
    EXPECT_TRUE(d.findLabel(std::to_string(moves)));
    d.screenshot(world.shotPath("classic_start.png"));

    // Forgets the reveal's sounds, so those checked next come from the move.
    d.clearSounds();
    ASSERT_TRUE(world.playHintMove());
    d.step(0.1f);
    EXPECT_TRUE(played(d, "wavRuneSelect.ogg"));
    d.step(0.3f);
    d.screenshot(world.shotPath("classic_crash.png"));
    ASSERT_TRUE(world.settle());
    EXPECT_TRUE(played(d, "wavRuneChange.ogg"));
    EXPECT_TRUE(played(d, "wavMatched.ogg"));
    EXPECT_EQ(screen->body()->m_nMoveCount, 1);
    EXPECT_GT(screen->body()->getCurLevelMana(), 0);
    // Every rune is back on its cell, shown and whole.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Crashing and falling move and fade the sprites, so a rune left hidden, faint or off
            // its cell's centre would show an animation that did not finish or reset.
            engine::Sprite* rune = screen->boardView()->rune(x, y);
            EXPECT_TRUE(rune->isVisible());
            EXPECT_EQ(rune->getOpacity(), 255);
            EXPECT_EQ(rune->getPosition(),
                      BoardGeometry::classic().centre(static_cast<float>(x), static_cast<float>(y)));
        }
    }
    d.screenshot(world.shotPath("classic_after_move.png"));
}
