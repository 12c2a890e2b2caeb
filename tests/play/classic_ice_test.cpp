/*
 * Takes a hard classic game to the edge of the ice storm by setting its move counter, then plays
 * hint moves over it. The body's flags and cells tell what the rules did, and the board view's
 * sprites must agree with them.
 */
#include "Classes/play/PlayEffects.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/RuneImages.h"
#include "PlayWorld.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <gtest/gtest.h>

using playtest::PlayWorld;

namespace {
bool played(const testsupport::Driver& d, const std::string& file)
{
    const auto sounds = d.soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

// Reads the ice flag from the board's data, not from the sprites, over all 35 cells.
int frozenCells(PuzzleLayer& screen)
{
    int frozen = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            frozen += screen.body()->m_PuzzleData.m_Board.at(x, y).has(PZCELL_ICE) ? 1 : 0;
    return frozen;
}
} // namespace

// The storm's move brings the snow; the moves after it freeze cells, drawn with their ice pictures, and the first
// end of turn past an offset of 50 credits the milestone once.
TEST(ClassicIce, TheStormSnowsThenFreezesCellsAndCountsItsMilestone)
{
    PlayWorld world;
    PlayWorld::choose(GAMEMODE_HARD, 0);
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    KPuzzleBody_SinglePlay& body = *screen->body();
    // One short of the storm's move, so the next hint move is the one that sets it off.
    body.m_nMoveCount = body.GetMoveNumForIceStorm() - 1;
    ASSERT_TRUE(world.playHintMove());
    ASSERT_TRUE(world.settle());
    EXPECT_TRUE(body.m_nFlags & PZBODY_ICESTORM);
    EXPECT_TRUE(d.findByTag(PlayEffects::kTagSnowSteady));
    EXPECT_TRUE(d.findByTag(601));
    d.screenshot(world.shotPath("classic_ice_storm.png"));

    // Fifty moves on into the storm.
    body.m_sIceStormOffset = 50;
    // Offset and move count are moved on together, so they still describe the same moment of the
    // storm.
    body.m_nMoveCount = body.GetMoveNumForIceStorm() + 50;
    d.clearSounds();
    // One move may freeze nothing, so a second is allowed.
    for (int move = 0; move < 2 && frozenCells(*screen) == 0; ++move) {
        ASSERT_TRUE(world.playHintMove());
        ASSERT_TRUE(world.settle());
    }
    ASSERT_GT(frozenCells(*screen), 0);
    EXPECT_TRUE(played(d, "wavPenaltyIce.ogg"));
    EXPECT_TRUE(body.m_nFlags & PZBODY_ICE51);
    EXPECT_FALSE(body.m_nFlags & PZBODY_ICE101);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            const KPuzzleCell& cell = body.m_PuzzleData.m_Board.at(x, y);
            if (!cell.has(PZCELL_ICE))
                continue;
            engine::Sprite* rune = screen->boardView()->rune(x, y);
            // The ice picture depends on the rune's colour, so the frame is looked up per cell.
            auto* ice = engine::SpriteFrameCache::instance().getSpriteFrameByName(RuneImages::ice(cell.m_sColor));
            EXPECT_TRUE(rune->isFrameDisplayed(ice)) << x << "," << y;
        }
    }
    d.screenshot(world.shotPath("classic_ice_frozen.png"));
}
