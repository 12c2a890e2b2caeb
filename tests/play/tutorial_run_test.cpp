#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/Tutorial_Ctr.h"
#include "Classes/ui/SoundManager.h"
#include "PlayWorld.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/WindowShapes.h"

#include <algorithm>
#include <gtest/gtest.h>

using playtest::PlayWorld;

namespace {

/// What a lesson's swap must show once the board has settled: the sound of its match, double, triple or combo.
struct Lesson
{
    int kind;
    int swapStep; // the try step whose touch makes the swap
    int sound;
    const char* what;
};
constexpr Lesson kLessons[] = {
    {1, 3, WAV_MATCHED, "the first line"},
    {1, 7, WAV_MATCHED, "the scoring line"},
    {1, 11, WAV_MATCHED, "the spirit line"},
    {2, 3, WAV_CROSS_02, "the first double"},
    {2, 7, WAV_CROSS_02, "the double after the drop"},
    {2, 11, WAV_CROSS_02, "the spirit double"},
    {2, 16, WAV_CROSS_03, "the triple"},
    {2, 20, WAV_CROSS_03, "the spirit triple"},
    {3, 3, WAV_COMBO_01, "the combo"},
};

bool played(const testsupport::Driver& d, int id)
{
    const auto sounds = d.soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), SoundManager::fileName(id)) != sounds.end();
}

/// The help screen starts the screen guide with items 9, 3 and 8 chosen, the item lesson with 3 and 8.
void chooseItemsAsTheHelpScreenDoes(int kind)
{
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    if (kind == Tutorial_Ctr::TUTORIAL_INTERFACE)
        ready->addChooseItem(9);
    if (kind >= Tutorial_Ctr::TUTORIAL_ITEM) {
        ready->addChooseItem(3);
        ready->addChooseItem(8);
    }
    ready->setIsTutorial(true);
}

const testsupport::LabelRules kLabelRules{[](const std::string& text) {
                                              return text.find_first_of(" \n") == std::string::npos &&
                                                     text.find('_') != std::string::npos &&
                                                     KLocalizedString(text) != "ERROR";
                                          },
                                          {}};

bool shown(const engine::Node* node)
{
    return node && node->isVisible();
}

/// The lines of a step's text, laid out at the label's width with no height given, fit in its box on the panel.
void expectStepTextInItsBox(const engine::LabelTTF* label, const std::string& where)
{
    if (!label || !label->isVisible() || label->getString().empty())
        return;
    const engine::Size box = label->getContentSize();
    engine::LabelTTF* laidOut =
        engine::LabelTTF::create(label->getString(), "godo-b.ttf", label->getFontSize(), engine::Size(box.width, 0));
    ASSERT_TRUE(laidOut);
    EXPECT_LE(laidOut->getContentSize().height, box.height + 0.5f)
        << where << ": the text runs below its panel: " << label->getString();
}

/// The title ends at least a few points above the step text's box, whether it takes one line or two.
void expectTitleClearOfStepText(const Tutorial_Ctr& t, const std::string& where)
{
    const engine::LabelTTF* title = t.titleLabel();
    const engine::LabelTTF* step = t.stepLabel();
    if (!shown(title) || !shown(step) || title->getString().empty() || step->getString().empty())
        return;
    constexpr float kGap = 4;
    EXPECT_GE(title->getBoundingBox().getMinY(), step->getBoundingBox().getMaxY() + kGap)
        << where << ": the title \"" << title->getString() << "\" crowds the step text";
}

/// Plays one tutorial by touches alone, as a player follows it, in each language, and checks each lesson on the
/// way and that every page's texts can be read.
class TutorialRun : public ::testing::TestWithParam<std::tuple<int, const char*>>
{
protected:
    void SetUp() override { engine::setCurrentLanguage(std::get<1>(GetParam())); }
    std::string shotName(int kind, const std::string& what) const
    {
        return "tutorial" + std::to_string(kind) + "_" + std::get<1>(GetParam()) + "_" + what + ".png";
    }

    PlayWorld world;
    testsupport::Driver& d = world.driver();

    Tutorial_Ctr* tutorial() const
    {
        PuzzleLayer* screen = world.screen();
        return screen ? screen->_pTutorial : nullptr;
    }

    /// Steps until the step's way on is offered: its buttons, or (a try step) touches taken on a free board.
    bool waitForStep(Tutorial_Ctr& t)
    {
        for (float s = 0; s < 20; s += 0.1f) {
            const bool buttons = shown(t.exitButton()) || shown(t.nextButton());
            const bool board = !(world.screen()->body()->m_nFlags & PZBODY_LOCKED);
            if (board && (t.stepType() == Tutorial_Ctr::STEP_TRY ? t.isTouchEnabled() : buttons))
                return true;
            d.step(0.1f);
        }
        return false;
    }

    void doTry(Tutorial_Ctr& t)
    {
        const int kind = t.kind();
        if (kind == Tutorial_Ctr::TUTORIAL_ITEM) {
            engine::MenuItemSprite* slot = world.screen()->_pMenuOnGame->getItemButton(0);
            ASSERT_TRUE(slot);
            ASSERT_TRUE(d.tap(slot)) << slot->isVisible() << " " << int(slot->getOpacity()) << " item "
                                     << world.screen()->body()->m_sItemCount;
        } else if (kind == Tutorial_Ctr::TUTORIAL_MOVE && t.step() == 5) {
            d.drag(PlayWorld::cellView(1, 2), PlayWorld::cellView(1, 1));
        } else {
            const int cell = t.expectedCell();
            ASSERT_GE(cell, 0);
            d.tap(PlayWorld::cellView(cell % 65536, cell / 65536));
        }
    }
};

} // namespace

TEST_P(TutorialRun, RunsToItsExitByTouchesAndEachSwapTeachesItsLesson)
{
    const int kind = std::get<0>(GetParam());
    chooseItemsAsTheHelpScreenDoes(kind);
    world.startClassic(PLAY_START_TUTORIAL, kind);
    Tutorial_Ctr* t = tutorial();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getParent(), world.screen());
    EXPECT_EQ(t->getTag(), TAG_TUTORIAL_CTR);
    const int steps = Tutorial_Ctr::stepCount(kind);
    int lastSwapStep = -1;
    for (int guard = 0; guard < 40 && t->step() < steps; ++guard) {
        const int step = t->step();
        d.step(0.4f);
        d.screenshot(world.shotPath(shotName(kind, std::to_string(step) + "_mid")));
        ASSERT_TRUE(waitForStep(*t)) << "kind " << kind << " step " << step;
        d.screenshot(world.shotPath(shotName(kind, std::to_string(step))));
        const std::string where = "kind " + std::to_string(kind) + " step " + std::to_string(step);
        testsupport::expectLabelsReadable(d, t, where, kLabelRules);
        expectStepTextInItsBox(t->stepLabel(), where);
        expectTitleClearOfStepText(*t, where);
        EXPECT_EQ(world.screen()->body()->m_nTutorialStep, step);
        // A lesson's swap is judged once its board has settled, when the next step is up.
        for (const Lesson& l : kLessons) {
            if (l.kind == kind && l.swapStep == lastSwapStep) {
                EXPECT_TRUE(played(d, l.sound)) << "kind " << kind << ": " << l.what;
            }
        }
        d.clearSounds();
        lastSwapStep = -1;
        const short type = t->stepType();
        if (type == Tutorial_Ctr::STEP_LAST) {
            EXPECT_FALSE(shown(t->nextButton()));
            ASSERT_TRUE(d.tap(t->exitButton()));
            break;
        }
        if (type == Tutorial_Ctr::STEP_EXPLAIN) {
            ASSERT_TRUE(d.tap(t->nextButton()));
        } else {
            doTry(*t);
            lastSwapStep = step;
        }
        d.step(0.05f);
        ASSERT_EQ(t->step(), step + 1) << "kind " << kind << " step " << step << " did not advance";
    }
    d.step(0.1f);
    EXPECT_FALSE(world.screen() && world.screen()->_pTutorial) << "the controller is gone";
    d.step(1.2f);
    EXPECT_TRUE(d.find<MainMenuLayer>()) << "the cross-fade ends on the main menu";
    d.screenshot(world.shotPath(shotName(kind, "home")));
    EXPECT_TRUE(played(d, WAV_TOUCH_01));
    EXPECT_TRUE(played(d, MUSIC_01));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, TutorialRun,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Values("en", "ja", "ko", "zh")),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });
