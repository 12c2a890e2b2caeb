/*
 * Checks classic level changes and single rules of the puzzle screen: the page turn after a clear,
 * the pause under the quit question, a target of zero, a resume between levels, combo badges and
 * the tutorial's score panel. Some tests play hint moves to get there; others write the body's
 * state or send a message through MsgLoop, which reaches the wanted moment without playing up to
 * it. Results are read from both the body and the labels, sprites and sounds.
 */
#include "Classes/data/AchievementData.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/ui/LayerPopup.h"
#include "PlayWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using playtest::PlayWorld;

namespace {
bool played(const testsupport::Driver& d, const std::string& file)
{
    // Both iterators must come from the same list, hence the local.
    const auto sounds = d.soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

/// Plays hint moves until the result popup is up; false when it never came.
ResultLayer* playToResult(PlayWorld& world, int moves = 40)
{
    auto& d = world.driver();
    // The popup is looked for before each move, and a board that does not settle only costs the
    // round its move. The lookup after the loop catches a popup brought up by the last step.
    for (int i = 0; i < moves; ++i) {
        if (auto* result = d.find<ResultLayer>())
            return result;
        if (world.settle(8))
            world.playHintMove();
        d.step(0.5f);
    }
    return d.find<ResultLayer>();
}
// Gives null for an unknown id, so the test asserts on it first. The pointer leads to the list's
// own entry, not a copy, which is why earlier counts are saved as numbers.
const AchievementData* achievement(const std::string& id)
{
    for (const AchievementData& a : AchievementData::getAchievements())
        if (a.getAchievementId() == id)
            return &a;
    return nullptr;
}
} // namespace

// Clears the first level, taps the result popup's button and expects level 2 to be playable, with
// its own label, refilled chances and a move count that starts again.
TEST(ClassicLevels, AClearedLevelTurnsThePageToTheNext)
{
    PlayWorld world;
    auto& d = world.driver();
    world.startClassic();
    // Lowered from the full 3, so that finding 3 on the next level shows a refill.
    g_Data.ChanceSetNum(1);
    ResultLayer* result = playToResult(world);
    ASSERT_TRUE(result);
    d.screenshot(world.shotPath("classic_level_clear.png"));
    EXPECT_TRUE(played(d, "wavLevelClear.ogg"));
    d.step(3);
    auto* next = d.find<engine::MenuItemSprite>(result->getButtonMenu());
    ASSERT_TRUE(next);
    d.clearSounds();
    ASSERT_TRUE(d.tap(next));
    // Steps finely, for at most 2 seconds, so the screenshot 0.2 seconds after the sound catches
    // the page on its way.
    for (int i = 0; i < 40 && !played(d, "wavPaperUp.ogg"); ++i)
        d.step(0.05f);
    EXPECT_TRUE(played(d, "wavPaperUp.ogg"));
    d.step(0.2f);
    d.screenshot(world.shotPath("classic_page_turn.png"));
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getLevel(), 2);
    EXPECT_TRUE(d.findLabel("STAGE I-2"));
    EXPECT_EQ(g_Data.ChanceGetNum(), 3);
    // The turned sheet is gone and the new board plays.
    ASSERT_TRUE(world.playHintMove());
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.screen()->body()->m_nMoveCount, 1);
}

// The spirits are still on their way when the quit question opens, so their effects run under its
// pause and must not lift it.
TEST(ClassicFaults, ASpiritSettingOffKeepsTheQuitQuestionsPause)
{
    PlayWorld world;
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    tagLogicMsg gather{PZMSG_GATHERSPIRIT, 3, 2, 3};
    ASSERT_TRUE(screen->MsgLoop(gather));
    auto* bar = d.find<MenuLayerOnGame>();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(d.tap(bar->getExitButton()));
    ASSERT_TRUE(d.find<LayerPopup>());
    d.step(3); // every spirit has set off and landed
    EXPECT_TRUE(screen->isPaused());
    // A refused selection shows that the pause also holds for input, not just in the flag.
    tagLogicMsg select{PZMSG_SELECTRUNE, 0, 0, 0};
    EXPECT_FALSE(screen->MsgLoop(select));
}

// A need of 0 gives no ratio to draw, so the bar must show its whole frame: the texture rect is as
// wide as the frame itself.
TEST(ClassicFaults, ATargetOfNothingShowsAFullManaBar)
{
    PlayWorld world;
    PlayWorld::choose(GAMEMODE_NORMAL, 0);
    auto& d = world.driver();
    d.run(PuzzleLayer::scene(PLAY_START_NEW, 0, SUBLAYER_NORMAL));
    d.step(0.5f);
    PuzzleLayer* screen = world.screen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->body()->GetNeedExpToNextLevel(), 0);
    const float full = screen->expBar()->getSpriteFrame()->getRect().size.width;
    EXPECT_FLOAT_EQ(screen->expBar()->getTextureRect().size.width, full);
    EXPECT_TRUE(d.findLabel("SCORE 0/0"));
}

TEST(ClassicResume, ARecordSavedWithTheNextLevelUnderWayResumesWithOneReveal)
{
    PlayWorld world;
    auto& d = world.driver();
    // Both ways into a prepared level are saved and resumed: the page turn after a clear and the
    // retry after a failure.
    for (std::uint32_t flag : {PZBODY_PAGEREADY, PZBODY_RETRY}) {
        SCOPED_TRACE(flag);
        PuzzleLayer* screen = world.startClassic();
        ASSERT_TRUE(screen);
        KPuzzleBody_SinglePlay& body = *screen->body();
        // As a resume of a cleared level leaves it: the next board prepared, the level change waiting for the page.
        body.m_sState = flag == PZBODY_PAGEREADY ? PZSTATE_LEVELCHANGE : PZSTATE_RETRYWAIT;
        body.m_sResultState = PZRESULT_PREPARED;
        body.m_nFlags |= flag | PZBODY_LOCKED;
        screen->SaveGame(false);
        ASSERT_EQ(g_Data._bExistSaveGame, 1);
        // Drops the first start's sounds, so the single wavLevelGo.ogg counted below belongs to
        // the resume.
        d.clearSounds();
        // Leave the screen first, as the title's resume prompt comes after it.
        d.run(engine::Scene::create());
        d.run(PuzzleLayer::scene(PLAY_START_RESUME, 0, SUBLAYER_EASY));
        // The resume reveal, which would grow every rune from 1.5 times its size, never starts.
        for (int frame = 0; frame < 5; ++frame) {
            // Checked frame by frame, because an enlarged rune could be back to its size by the
            // time the board settles.
            d.frames(1);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 5; ++x)
                    ASSERT_LE(world.screen()->boardView()->rune(x, y)->getScaleX(), 1.0f) << frame;
        }
        ASSERT_TRUE(world.settle());
        const auto sounds = d.soundsPlayed();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "wavLevelGo.ogg"), 1);
        EXPECT_EQ(world.screen()->body()->m_sResultState, PZRESULT_PLAYING);
        ASSERT_TRUE(world.playHintMove());
        ASSERT_TRUE(world.settle());
        EXPECT_EQ(world.screen()->body()->m_nMoveCount, 1);
    }
}

// A combo step earns the badge of the count its text shows: "2 combo" the first, "6 combo" the fifth and
// "7 combo" the seventh, never one the player has not seen.
TEST(ClassicFaults, AComboEarnsTheBadgeOfTheCountItShows)
{
    // The step is the raw combo value and the text shows one less: step 3 reads "2 combo" and step
    // 8 reads "7 combo".
    const struct
    {
        int step;
        const char* text;
        const char* badge;
    } cases[] = {{3, "2 combo", "combo_1"}, {7, "6 combo", "combo_5"}, {8, "7 combo", "combo_7"}};
    PlayWorld world;
    auto& d = world.driver();
    AchievementData::initAchievements();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        PuzzleLayer* screen = world.startClassic();
        ASSERT_TRUE(screen);
        // Badge counts carry over from case to case, so each case compares with its own starting
        // counts.
        std::map<std::string, int> before;
        for (const char* badge : {"combo_1", "combo_3", "combo_5", "combo_7"}) {
            ASSERT_TRUE(achievement(badge)) << badge;
            before[badge] = achievement(badge)->getCurrent();
        }
        KPuzzleData& data = screen->body()->m_PuzzleData;
        for (int x = 0; x < 4; ++x) {
            KPuzzleCell& cell = data.m_Board.at(x, 0);
            // A colour is held twice, as a bit in the flags and as a number. The old bit is
            // cleared first, then bit 1 << 2 and m_sColor 2 are set to agree.
            cell.clear(PZCELL_COLORMASK);
            cell.set(static_cast<std::uint16_t>(1u << 2));
            cell.m_sColor = 2;
            cell.set(PZCELL_MATCHED);
        }
        data.m_bLineCount[2] = 1;
        data.m_bCombo = static_cast<decltype(data.m_bCombo)>(c.step);
        // Sent straight to the screen, so the hand-made match crashes at exactly the combo step
        // set above.
        tagLogicMsg crash{PZMSG_CRASHSTART, 0, 0, 0};
        ASSERT_TRUE(screen->MsgLoop(crash));
        d.frames(2);
        EXPECT_TRUE(d.findLabel(c.text));
        for (const auto& [badge, count] : before)
            EXPECT_EQ(achievement(badge)->getCurrent(), count + (badge == c.badge ? 1 : 0)) << badge;
    }
}

// The tutorial's target is the score 777 as it stands on the panel, not a hundredfold of it.
TEST(ClassicFaults, TheTutorialsScorePanelShowsItsTargetAsItStands)
{
    PlayWorld world;
    auto& d = world.driver();
    d.run(PuzzleLayer::scene(PLAY_START_TUTORIAL, 0, SUBLAYER_EASY));
    d.step(1);
    EXPECT_TRUE(d.findLabel("SCORE 0/777")) << ::testing::PrintToString(d.labelTexts());
}
