/*
 * Drives the tutorials through cases a normal run does not meet: touches on wrong cells, presses
 * while the board is busy, an exit during an item banner, the screen guide's pointers and the
 * touch label in four languages. The TutorialEdges helpers wait until a step accepts input before
 * they tap, so a test can be written as a list of moves. Step numbers start at 0, and the checks
 * compare them with the board's flags, move count and sounds. The label test is parameterized by
 * language and builds its own world.
 */
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/Tutorial_Ctr.h"
#include "Classes/ui/SoundManager.h"
#include "PlayWorld.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <gtest/gtest.h>

using playtest::PlayWorld;

namespace {

bool shown(const engine::Node* node)
{
    return node && node->isVisible();
}

/// A tutorial on the classic screen, walked a step at a time the way a player would.
class TutorialEdges : public ::testing::Test
{
protected:
    PlayWorld world;
    // Refers into world, which must stay declared above it so that it is constructed first.
    testsupport::Driver& d = world.driver();
    Tutorial_Ctr* t = nullptr;

    void start(int kind)
    {
        world.startClassic(PLAY_START_TUTORIAL, kind);
        t = world.screen()->_pTutorial;
        // The ASSERT macros return from the function they stand in without a value, which is why
        // this helper and the ones below return void.
        ASSERT_TRUE(t);
    }
    bool locked() const { return world.screen()->body()->m_nFlags & PZBODY_LOCKED; }
    /// Steps until the step's buttons show, or a try step takes touches.
    bool offered(bool waitForBoard = true)
    {
        // Gives up after about 20 seconds of game time and returns false, so a stuck lesson fails
        // the caller's assertion instead of looping forever.
        for (float s = 0; s < 20; s += 0.05f) {
            // Either button is enough, because some steps show only the exit. A try step is judged
            // by its touch state instead.
            const bool ready = t->stepType() == Tutorial_Ctr::STEP_TRY
                                   ? t->isTouchEnabled()
                                   : shown(t->nextButton()) || shown(t->exitButton());
            // Passing false skips the board check, for a test that wants to act while a swap is
            // still running.
            if (ready && (!waitForBoard || !locked()))
                return true;
            d.step(0.05f);
        }
        return false;
    }
    void next()
    {
        ASSERT_TRUE(offered());
        ASSERT_TRUE(d.tap(t->nextButton()));
        d.step(0.05f);
    }
    void touch(int column, int row)
    {
        ASSERT_TRUE(offered());
        d.tap(PlayWorld::cellView(column, row));
        d.step(0.05f);
    }
};

} // namespace

TEST_F(TutorialEdges, TheMoveLessonTakesOneTouchOnItsCellThenTheDrag)
{
    // The steps run as follows: next leads from 0 to 1, the touches on (2, 2) and (3, 1) to 3,
    // next to 4, the touch on (1, 2) to 5 and the drag to 6.
    start(Tutorial_Ctr::TUTORIAL_MOVE);
    next();
    ASSERT_TRUE(offered());
    d.tap(PlayWorld::cellView(0, 0));
    d.tap(PlayWorld::cellView(3, 1));
    d.step(0.05f);
    EXPECT_EQ(t->step(), 1) << "touches off the lesson's cell do nothing";
    EXPECT_FALSE(world.screen()->body()->m_nFlags & PZBODY_SELECTED);
    // Read before the first swap: the two touches must cost one move in all, and the later drag
    // one more.
    const int moves = world.screen()->body()->getMovePoint();
    touch(2, 2);
    touch(3, 1);
    EXPECT_EQ(world.screen()->body()->getMovePoint(), moves - 1) << "the lesson's two touches are a real swap";
    next();
    // A touch the busy body refuses is no lesson done: the step waits for one that selects.
    ASSERT_TRUE(offered());
    // The lock is set by hand to imitate a busy board. It has to be cleared again before touch(),
    // whose wait would otherwise run out on a locked board.
    world.screen()->body()->m_nFlags |= PZBODY_LOCKED;
    d.tap(PlayWorld::cellView(1, 2));
    d.step(0.05f);
    EXPECT_EQ(t->step(), 4);
    world.screen()->body()->m_nFlags &= ~PZBODY_LOCKED;
    touch(1, 2);
    ASSERT_EQ(t->step(), 5);
    ASSERT_TRUE(offered());
    d.screenshot(world.shotPath("tutorial_drag.png"));
    d.tap(PlayWorld::cellView(1, 2));
    d.step(0.05f);
    EXPECT_EQ(t->step(), 5) << "a second touch on (1, 2) is not the drag";
    EXPECT_TRUE(world.screen()->body()->m_nFlags & PZBODY_SELECTED) << "and leaves the stone selected";
    d.drag(PlayWorld::cellView(1, 2), PlayWorld::cellView(1, 1));
    d.step(0.05f);
    EXPECT_EQ(t->step(), 6);
    EXPECT_EQ(world.screen()->body()->getMovePoint(), moves - 2);
}

TEST_F(TutorialEdges, ANextPressWhileTheSwapRunsIsDroppedAndALaterOneAdvances)
{
    // The first double's crash and drop outlast the text that follows it.
    start(Tutorial_Ctr::TUTORIAL_TUPLE);
    // Two presses and two touches bring the lesson from step 0 to step 4, where the swap has been
    // made and its effects are still running.
    next();
    next();
    touch(0, 2);
    touch(0, 3);
    ASSERT_EQ(t->step(), 4);
    // The default wait would sit out the lock and miss the moment under test.
    ASSERT_TRUE(offered(false));
    if (locked()) {
        // Emptied so that the touch sound found below can only come from this press, which is
        // heard even though it is dropped.
        d.clearSounds();
        ASSERT_TRUE(d.tap(t->nextButton()));
        d.step(0.05f);
        EXPECT_EQ(t->step(), 4);
        EXPECT_TRUE(shown(t->nextButton())) << "the buttons stay for a later press";
        const auto sounds = d.soundsPlayed();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), SoundManager::fileName(WAV_TOUCH_01)), sounds.end());
    } else {
        ADD_FAILURE() << "the double's drop should still run when its text is up";
    }
    // Waits for the board to be free before it presses, so this press is the one that advances.
    next();
    EXPECT_EQ(t->step(), 5);
}

TEST_F(TutorialEdges, ATouchLeftOfTheBoardCountsAsTheFirstColumn)
{
    start(Tutorial_Ctr::TUTORIAL_TUPLE);
    next();
    next();
    // The run test unpacks this value as cell % 65536 for the column and cell / 65536 for the row,
    // so column 0, row 2 is 131072.
    ASSERT_EQ(t->expectedCell(), static_cast<int>(Tutorial_Ctr::packCell(0, 2)));
    ASSERT_TRUE(offered());
    const engine::Vec2 cell = PlayWorld::cellView(0, 2);
    d.tap({cell.x, cell.y + 53});
    d.step(0.05f);
    EXPECT_EQ(t->step(), 2) << "the cell below is not the lesson's";
    // An offset of -44 divided by a wider cell lies between -1 and 0. Conversion to an integer
    // cuts toward zero and gives column 0, where rounding down would give -1.
    d.tap({1, cell.y});
    d.step(0.05f);
    EXPECT_EQ(t->step(), 3) << "44 points left of the board's edge truncates to column 0";
}

TEST_F(TutorialEdges, TheExitWaitsForTheItemBannerAndLeavesWithTheMenuMusic)
{
    // Chosen before start() so that the items are in place when the screen is built and slot 0 can
    // be tapped.
    ReadyGameInfo::sharedInstance()->addChooseItem(3);
    ReadyGameInfo::sharedInstance()->addChooseItem(8);
    start(Tutorial_Ctr::TUTORIAL_ITEM);
    next();
    ASSERT_TRUE(offered());
    d.screenshot(world.shotPath("tutorial_item_marker.png"));
    ASSERT_TRUE(d.tap(world.screen()->_pMenuOnGame->getItemButton(0)));
    d.step(0.05f);
    ASSERT_EQ(t->step(), 2);
    ASSERT_TRUE(offered());
    // The flag is raised by hand in place of a real banner. The tap must land on the button and
    // still leave the tutorial running.
    world.screen()->_bItemMessage = 1;
    ASSERT_TRUE(d.tap(t->exitButton()));
    d.step(0.05f);
    EXPECT_EQ(world.screen()->_pTutorial, t) << "no exit while an item banner is up";
    world.screen()->_bItemMessage = 0;
    // Drops whatever the refused press played, so both sounds below belong to the real exit.
    d.clearSounds();
    ASSERT_TRUE(d.tap(t->exitButton()));
    d.step(0.05f);
    // The screen may already be gone, so it is tested before use, and t is not read after the
    // exit.
    EXPECT_FALSE(world.screen() && world.screen()->getChildByTag(TAG_TUTORIAL_CTR));
    const auto sounds = d.soundsPlayed();
    for (int id : {int(WAV_TOUCH_01), int(MUSIC_01)})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), SoundManager::fileName(id)), sounds.end()) << id;
}

TEST_F(TutorialEdges, EachScreenGuidePointerTellsItsPartAndOnlyTheChosenOneIsLit)
{
    start(Tutorial_Ctr::TUTORIAL_INTERFACE);
    ASSERT_TRUE(offered());
    EXPECT_FALSE(shown(t->nextButton()));
    // A pointer counts as lit when its sprite shows the same place in the texture as the ON frame,
    // so comparing the rectangles' origins is enough.
    const engine::Rect lit =
        engine::SpriteFrameCache::instance().getSpriteFrameByName("tutorial_UI_Button_ON.png")->getRect();
    auto isLit = [&](int i) {
        auto* image = dynamic_cast<engine::Sprite*>(t->interfaceButton(i)->getNormalImage());
        return image && image->getTextureRect().origin == lit.origin;
    };
    struct Pointer
    {
        int index;
        const char* title;
        const char* key;
    };
    // Index 3 is not pressed here, but the inner loop still checks that it stays unlit and without
    // running actions.
    for (const Pointer& p : {Pointer{0, "SPIRIT", "tutorial_interface_spirit"},
                             {1, "SCORE", "tutorial_interface_score"},
                             {2, "TURN", "tutorial_interface_turn"},
                             {4, "ITEMS", "tutorial_interface_items"},
                             {5, "CHANCE", "tutorial_chance_doc"}}) {
        ASSERT_TRUE(d.tap(t->interfaceButton(p.index))) << p.title;
        d.step(0.3f);
        EXPECT_EQ(t->titleLabel()->getString(), p.title);
        EXPECT_EQ(t->stepLabel()->getString(), KLocalizedString(p.key));
        for (int i = 0; i < Tutorial_Ctr::kInterfaceButtons; ++i) {
            EXPECT_EQ(isLit(i), i == p.index) << p.title << " pointer " << i;
            EXPECT_EQ(t->interfaceButton(i)->getNumberOfRunningActions() > 0, i == p.index);
        }
        d.screenshot(world.shotPath(std::string("tutorial_guide_") + p.title + ".png"));
    }
}

class TutorialPointLabel : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TutorialPointLabel, ItsBoxIsTwiceAsWideAByteInEnglishAndUnderTheWholeWord)
{
    // Set before the world is built, so the texts are created in the language under test.
    engine::setCurrentLanguage(GetParam());
    PlayWorld world;
    auto& d = world.driver();
    world.startClassic(PLAY_START_TUTORIAL, Tutorial_Ctr::TUTORIAL_MOVE);
    Tutorial_Ctr* t = world.screen()->_pTutorial;
    ASSERT_TRUE(t);
    // Fixed waits replace offered(), which belongs to the other fixture: first for the opening
    // step's button, then for the label of the touch step.
    d.step(6);
    ASSERT_TRUE(d.tap(t->nextButton()));
    d.step(1.5f);
    d.screenshot(world.shotPath(std::string("tutorial_touch_") + GetParam() + ".png"));
    ASSERT_TRUE(shown(t->pointLabel()));
    EXPECT_EQ(t->pointLabel()->getString(), KLocalizedString("tutorial_Help_touch"));
    auto* box = dynamic_cast<engine::Sprite*>(t->pointLabel()->getChildByTag(Tutorial_Ctr::TAG_POINT_BOX));
    ASSERT_TRUE(box);
    // size() counts bytes, not characters, and one is added to it. A five-byte English word thus
    // needs a box at least 9 * 6 = 54 wide, a nine-byte word in another language 4.5 * 10 = 45.
    const float perByte = box->getContentSize().width / static_cast<float>(t->pointLabel()->getString().size() + 1);
    EXPECT_GE(perByte, std::string(GetParam()) == "en" ? 9.0f : 4.5f);
    // The box lies under the whole word.
    EXPECT_GE(box->getContentSize().width - 5, t->pointLabel()->getContentSize().width) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialPointLabel, ::testing::Values("en", "ja", "ko", "zh"));
