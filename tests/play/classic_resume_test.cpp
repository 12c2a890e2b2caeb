#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "PlayWorld.h"

#include <gtest/gtest.h>

using playtest::PlayWorld;

namespace {
struct SavedState
{
    const char* name;
    std::int16_t result;
    std::int16_t state;
    int levelAfter;      ///< the level played after the resume
    bool offerComesBack; ///< the continue popup opens again
};

constexpr SavedState kStates[] = {
    {"playing", PZRESULT_PLAYING, PZSTATE_IDLE, 1, false},
    {"continue offer", PZRESULT_CONTINUE, PZSTATE_IDLE, 1, true},
    {"level failed", PZRESULT_LEVELFAIL, PZSTATE_RETRYWAIT, 1, false},
    {"level cleared", PZRESULT_CLEARED, PZSTATE_LEVELCHANGE, 2, false},
};
} // namespace

// A saved game resumes in each of its result states: the board comes back and plays, the continue offer is made
// again, a failed level is played again, and a cleared one goes on to the next level.
TEST(ClassicResume, EverySavedResultStateResumesIntoPlay)
{
    PlayWorld world;
    auto& d = world.driver();
    for (const SavedState& saved : kStates) {
        SCOPED_TRACE(saved.name);
        PlayWorld::choose(GAMEMODE_EASY, 0);
        PuzzleLayer* screen = world.startClassic();
        ASSERT_TRUE(screen);
        screen->body()->m_sResultState = saved.result;
        screen->body()->m_sState = saved.state;
        screen->SaveGame(false);
        ASSERT_EQ(g_Data._bExistSaveGame, 1);
        // Straight from the old game's screen: the resumed one's first message must survive the old one's exit.
        d.run(PuzzleLayer::scene(PLAY_START_RESUME, 0, SUBLAYER_EASY));
        if (saved.offerComesBack) {
            d.step(3);
            EXPECT_TRUE(d.find<ContinuePopLayer>());
            d.screenshot(world.shotPath("classic_resume_offer.png"));
            continue;
        }
        ASSERT_TRUE(world.settle());
        EXPECT_EQ(world.screen()->body()->m_sResultState, PZRESULT_PLAYING);
        EXPECT_EQ(ReadyGameInfo::sharedInstance()->getLevel(), saved.levelAfter);
        ASSERT_TRUE(world.playHintMove());
        ASSERT_TRUE(world.settle());
        EXPECT_GE(world.screen()->body()->m_nMoveCount, 1);
    }
}
