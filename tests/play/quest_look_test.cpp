// The quest screen as a player sees it in each language: the goal panels of the four layouts, empty and half way
// to their goals, the mission popup, the help pages, the star bar during the clear's countdown, the continue offer,
// the score panel sliding away and the result. Each picture is kept for a look (TESSARION_SHOTS), and every label
// shown must lie within the screen.

#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/ContinuePopLayer_Quest.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/QuestHelpLayer.h"
#include "Classes/play/QuestMissionLayer.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/rules/KQuestLevelData.h"
#include "PlayWorld.h"
#include "QuestSteps.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/WindowShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using playtest::expectLabelsOnScreen;
using playtest::PlayWorld;
using playtest::questScreen;

namespace {

/// No two labels shown under `root` cover each other.
void expectLabelsApart(testsupport::Driver& d, const engine::Node* root, const std::string& where)
{
    const auto boxes = playtest::shownLabelBoxes(d, root);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].second.getMaxX() > boxes[j].second.getMinX() &&
                         boxes[j].second.getMaxX() > boxes[i].second.getMinX() &&
                         boxes[i].second.getMaxY() > boxes[j].second.getMinY() &&
                         boxes[j].second.getMaxY() > boxes[i].second.getMinY())
                << where << ": \"" << boxes[i].first << "\" and \"" << boxes[j].first << "\"";
}

/// A goal-shape panel previews the stage's first shape (the cross of five, id 1) from the start of play: five cells
/// shown, not the whole grid of the preview.
void expectPreviewOfTheFirstShape(testsupport::Driver& d, const engine::Node* panel)
{
    for (QuestMissionLayer* goal : d.findAll<QuestMissionLayer>(panel)) {
        if (!goal->getPreviewNode())
            continue;
        int shown = 0;
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 7; ++row)
                if (const engine::Sprite* cell = goal->getPreviewCell(column, row))
                    shown += testsupport::Driver::isShown(cell) ? 1 : 0;
        EXPECT_EQ(shown, 5) << "preview cells of the goal shape at the start";
    }
}

/// What a goal panel's bar adds to its well between a frame before it filled and one after: medians over the
/// uncovered part of the bar, in levels of 0 to 255.
struct FillLook
{
    int brightness = 0; ///< the change of brightness
    int warmth = 0;     ///< the change of red less the change of blue
    int shading = 0;    ///< the change of brightness in the top third less that in the bottom third
};

int median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

FillLook fillLook(const testsupport::Driver::Frame& before, const testsupport::Driver::Frame& after,
                  const QuestMissionLayer& goal)
{
    const engine::ProgressTimer* bar = goal.getProgress();
    const engine::Size size = bar->getContentSize();
    const float share = bar->getPercentage() / 100;
    // Two points in from the edges, clear of the rounded corners.
    const engine::Vec2 topLeft = testsupport::Driver::toView(bar->convertToWorldSpace({2, size.height - 2}));
    const engine::Vec2 bottomRight = testsupport::Driver::toView(bar->convertToWorldSpace({size.width * share - 2, 2}));
    const float scale = static_cast<float>(after.width) / testsupport::Driver::kDesignWidth;
    const int x0 = static_cast<int>(topLeft.x * scale), x1 = static_cast<int>(bottomRight.x * scale);
    const int y0 = static_cast<int>(topLeft.y * scale), y1 = static_cast<int>(bottomRight.y * scale);
    const auto light = [](engine::Color4B c) { return (2 * c.r + 5 * c.g + c.b) / 8; };
    std::vector<int> brightness, warmth, top, bottom;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color4B was = before.at(x, y), is = after.at(x, y);
            const int lit = light(is) - light(was);
            brightness.push_back(lit);
            warmth.push_back((is.r - was.r) - (is.b - was.b));
            if (y < y0 + (y1 - y0) / 3)
                top.push_back(lit);
            else if (y >= y1 - (y1 - y0) / 3)
                bottom.push_back(lit);
        }
    return {median(brightness), median(warmth), median(top) - median(bottom)};
}

/// Fills every goal of the stage on the screen partly, as play would: the score, the missions and the goal shapes
/// each about half done.
void fillGoalsPartly(PuzzleLayer_Quest& screen)
{
    KQuestLevelData& level = *screen.body()->m_pLevelData;
    level.m_sScore = static_cast<std::int16_t>(level.m_sTargetScore * 6 / 10);
    for (stQuestMission& mission : level.m_Mission)
        if (mission.exists())
            mission.m_sCurrent = static_cast<std::int16_t>(mission.m_sTarget / 2);
    if (level.shapeCount() > 1) {
        level.m_sFirstShapeId = level.m_sShapeId[1];
        screen.body()->GetShapeMatcher().gotoShape();
    }
    screen.updateNumberData();
    screen.questMissionShapeUpdate();
}

class QuestScreenLook : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { engine::setCurrentLanguage(GetParam()); }
    bool shot(const std::string& name)
    {
        return world.driver().screenshot(world.shotPath(std::string("quest_") + GetParam() + "_" + name + ".png"));
    }
    template <class T> T* stepTo(float seconds)
    {
        for (float t = 0; t < seconds && !world.driver().find<T>(); t += 0.1f)
            world.driver().step(0.1f);
        return world.driver().find<T>();
    }
    PlayWorld world;
};

} // namespace

TEST_P(QuestScreenLook, PanelsMissionPopupHelpPagesContinueCountdownAndResult)
{
    auto& d = world.driver();
    // One, two with the score, two and three goals; the last a time stage.
    const char* const layouts[] = {
        "1/2/1/1/3/1/20/900,600/x/0/0/2/1,2/0/150",
        "1/2/1/1/3/1/20/900,600/x/0/0/2/1,2/3000/150",
        "1/2/1/1/3/1/20/900,600/x/1/1,15/2/1,2/0/150",
        "1/2/1/1/3/2/25/900,600/x/1/1,15/2/1,2/3000/150",
    };
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        PlayWorld::chooseQuestStage(layouts[layout]);
        d.run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        ASSERT_NE(playtest::stepToMissionPopup(world), nullptr);
        d.step(1.5f);
        if (layout == 3) {
            ASSERT_TRUE(shot("mission_popup"));
            expectLabelsOnScreen(d, d.find<MissionInfoLayer>(), "mission popup");
        }
        ASSERT_TRUE(playtest::startQuestPlay(world));
        d.step(1);
        ASSERT_TRUE(shot("panels_" + std::to_string(layout)));
        expectLabelsOnScreen(d, questScreen()->scorePanel(), "goal panels");
        expectPreviewOfTheFirstShape(d, questScreen()->scorePanel());

        // Half way to the goals, each bar, drawn faintly behind its labels, reads as a gauge filling its well.
        const testsupport::Driver::Frame empty = d.grabFrame();
        fillGoalsPartly(*questScreen());
        d.step(0.7f);
        ASSERT_TRUE(shot("panels_" + std::to_string(layout) + "_filling"));
        for (QuestMissionLayer* goal : d.findAll<QuestMissionLayer>(questScreen()->scorePanel())) {
            ASSERT_NE(goal->getProgress(), nullptr);
            EXPECT_GT(goal->getProgress()->getPercentage(), 40);
            EXPECT_LT(goal->getProgress()->getPercentage(), 70);
            if (goal->getCardStrip())
                continue; // the goal shapes' cards and preview move on too: the bar is not all that changes
            const FillLook fill = fillLook(empty, d.grabFrame(), *goal);
            EXPECT_GE(fill.brightness, 8) << "the filled part stands out of the dark well";
            EXPECT_GE(fill.warmth, 8) << "in the gold of the game's gauges, not a grey block";
            EXPECT_GE(fill.shading, 3) << "lit from above, as the score bar of the classic panel";
        }
    }

    // The help pages over the time stage, then its clock runs out into the continue offer.
    questScreen()->popupHelp();
    d.step(0.3f);
    auto* help = d.find<QuestHelpLayer>();
    ASSERT_NE(help, nullptr);
    for (int page = 1; page <= QuestHelpLayer::kPages; ++page) {
        ASSERT_TRUE(shot("help_" + std::to_string(page)));
        expectLabelsOnScreen(d, help, "help page " + std::to_string(page));
        expectLabelsApart(d, help, "help page " + std::to_string(page));
        help->nextPage(nullptr);
        d.step(0.1f);
    }
    help->endPage(nullptr);
    ASSERT_NE(stepTo<ContinuePopLayer_Quest>(40), nullptr);
    d.step(1);
    ASSERT_TRUE(shot("continue"));
    expectLabelsOnScreen(d, d.find<ContinuePopLayer_Quest>(), "continue offer");

    // A stage without goals, cleared by its first move with moves to spare.
    PlayWorld::chooseQuestStage("1/2/1/1/0/1/8/14,7/x/0/0/0/0/0/150");
    d.run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(playtest::startQuestPlay(world));
    ASSERT_TRUE(playtest::playQuestHintMove(world));
    for (float t = 0; t < 15 && questScreen()->body()->m_sResultState != PZRESULT_CLEARED; t += 0.1f)
        d.step(0.1f);
    // The countdown begins 2.5 s after the clear is heard of.
    d.step(3.5f);
    ASSERT_TRUE(shot("star_bar_countdown"));
    // The score panel slides away before the result: no text of it is cut by the top edge on the way.
    for (float t = 0; t < 30 && !d.find<ResultLayer>(); t += 0.1f) {
        d.step(0.1f);
        testsupport::expectLabelsReadable(d, questScreen()->scorePanel(), "score panel sliding away", {});
    }
    ResultLayer* result = stepTo<ResultLayer>(30);
    ASSERT_NE(result, nullptr);
    d.step(4);
    ASSERT_TRUE(shot("result"));
    expectLabelsOnScreen(d, result, "result");
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestScreenLook, ::testing::Values("en", "ja", "ko", "zh"));
