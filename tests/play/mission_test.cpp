#include "Classes/data/KDataBase.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/MissionInfoLayer.h"
#include "Classes/play/QuestMissionLayer.h"
#include "Classes/rules/KPuzzleShapeFactory.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/rules/stQuestMission.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <json/json.h>

using playtest::PlayWorld;
using playtest::PopupScreen;

namespace {

/// One world a test and a stand-in quest screen to put the panels and the popup on.
struct MissionStage
{
    // Members are built in the order they are declared, so the world exists before the screen is
    // created. Keep `world` first.
    MissionStage() : screen(PopupScreen::create(true)) { world.driver().run(PopupScreen::sceneWith(screen)); }
    QuestMissionLayer* panel(int kind, int missionIndex, int layout = 2)
    {
        // The panel gets the address of the shared level, so later changes to `level` show at its
        // next update. A mission index of -1 is used for panels not tied to one entry of
        // m_Mission.
        QuestMissionLayer* made = QuestMissionLayer::create(kind, &level, missionIndex, layout);
        screen->addChild(made);
        return made;
    }
    void addShapes(int count)
    {
        // Clearing first makes the count exact, however many shapes the previous case left.
        level.clearShapes();
        for (int id = 1; id <= count; ++id)
            level.addShape(g_PuzzleShapeFactory.MakeShape(id, 0, 0, 0));
    }
    PlayWorld world;
    PopupScreen* screen;
    KQuestLevelData level;
};

// Builds a full rectangle, with no gaps. The cell values run diagonally from 0 to 4: a 2 by 2
// shape holds 0, 1, 1 and 2. A 0 still counts as a filled cell, since the preview test expects the
// corner to be visible.
KPuzzleAnyShape_Abstract shapeOf(int width, int height)
{
    KPuzzleAnyShape_Abstract shape;
    shape.Create(width, height);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            shape.SetCell(i, j, (i + j) % 5);
    return shape;
}

void chooseQuestStage(const std::string& record)
{
    PlayWorld::chooseQuestStage(record);
}

} // namespace

// With four shapes the strip stays at 0 for the first two and then moves 20 to the left for each
// further one. Three shapes fit without sliding. Fewer are moved right by 17 for each card short
// of three: 17 for two shapes, 34 for one.
TEST(MissionPanel, CardStripSlidesOnlyPastTheSecondOfMoreThanThreeShapes)
{
    MissionStage s;
    const KPuzzleAnyShape_Abstract shape = shapeOf(2, 2);
    const struct
    {
        int shapes;
        std::vector<float> xs; ///< the strip's x after showing shapes 0, 1, 2, ...
    } cases[] = {{4, {0, 0, -20, -40}}, {3, {0, 0, 0}}, {2, {17, 17}}, {1, {34}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shapes) + " shapes");
        s.addShapes(c.shapes);
        QuestMissionLayer* panel = s.panel(QMISSION_SHAPE, -1);
        // The shapes are shown in order on one panel, so each expected x also depends on the steps
        // before it having been taken.
        for (std::size_t index = 0; index < c.xs.size(); ++index) {
            panel->updateQuestMissionShapeDisplay(&shape, static_cast<int>(index));
            s.world.driver().step(0.3f);
            EXPECT_FLOAT_EQ(panel->getCardStrip()->getPositionX(), c.xs[index]) << "shape " << index;
            EXPECT_FALSE(panel->getCardStrip()
                             ->getChildByTag(QuestMissionLayer::kCardTagBase + static_cast<int>(index))
                             ->isVisible())
                << "the current shape's card gives way to its preview";
        }
        // A null shape with index -1 means that no shape is current, and the preview is hidden.
        panel->updateQuestMissionShapeDisplay(nullptr, -1);
        EXPECT_FALSE(panel->getPreviewHolder()->isVisible());
        // Takes the panel off the screen before the next row changes the level's shapes. It is not
        // held by a RefPtr, so it must not be used after this.
        panel->removeFromParent();
    }
}

// In these rows x starts at 16 for one column and drops by 5 for each further one, down to 0 at
// five columns. y starts at 20 for one row and drops by 4.5 for each further one: three rows give
// 20 - 9 = 11, seven give 20 - 27 = -7.
TEST(MissionPanel, PreviewSitsRightForNarrowShapesAndLowForTallOnes)
{
    MissionStage s;
    s.addShapes(1);
    QuestMissionLayer* panel = s.panel(QMISSION_SHAPE, -1);
    const struct
    {
        int w, h;
        engine::Vec2 at;
    } cases[] = {{1, 1, {16, 20}}, {5, 1, {0, 20}}, {3, 3, {6, 11}}, {2, 7, {11, -7}}};
    // One panel serves all rows, so cells lit by the last shape must go dark again: after 5 by 1,
    // the 3 by 3 shape has to clear columns 3 and 4 of the top line.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " by " + std::to_string(c.h));
        const KPuzzleAnyShape_Abstract shape = shapeOf(c.w, c.h);
        panel->updateQuestMissionShapeDisplay(&shape, 0);
        EXPECT_EQ(panel->getPreviewNode()->getPosition(), c.at);
        for (int i = 0; i < QuestMissionLayer::kPreviewColumns; ++i)
            for (int j = 0; j < QuestMissionLayer::kPreviewRows; ++j)
                EXPECT_EQ(panel->getPreviewCell(i, j)->isVisible(), i < c.w && j < c.h) << i << "," << j;
    }
}

TEST(MissionPanel, CountsAndABarThatShakesTheScorePanelOnlyWhenItFills)
{
    MissionStage s;
    s.level.m_Mission[1].m_nKind = QMISSION_COMBO2;
    s.level.m_Mission[1].m_sTarget = 4;
    QuestMissionLayer* panel = s.panel(QMISSION_COMBO2, 1);
    const struct
    {
        // The label shows the count as it is, even 5/4, while the bar stops at 100. The step that
        // fills the bar asks for a shake, the one below the target records `no shake`, and going
        // past a full bar records no call at all.
        int current;
        const char* label;
        float percent;
        const char* call;
    } steps[] = {{1, "1/4", 25, "no shake"}, {4, "4/4", 100, "shake"}, {5, "5/4", 100, nullptr}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        // Calls are judged step by step, so those of the previous step must not remain.
        s.screen->calls.clear();
        s.level.m_Mission[1].m_sCurrent = static_cast<std::int16_t>(step.current);
        panel->updateQuestMissionValueDisplay(0, 0);
        s.world.driver().step(0.6f);
        EXPECT_EQ(panel->getValueLabel()->getString(), step.label);
        EXPECT_FLOAT_EQ(panel->getProgress()->getPercentage(), step.percent);
        EXPECT_EQ(s.screen->calls, step.call ? std::vector<std::string>{step.call} : std::vector<std::string>{});
    }

    // A target of 0 cannot give a percentage. The label still shows the raw numbers, and the bar
    // keeps the 1 percent it had.
    s.level.m_Mission[0].m_sCurrent = 3;
    s.level.m_Mission[0].m_sTarget = 0;
    QuestMissionLayer* untargeted = s.panel(QMISSION_ICE, 0);
    untargeted->updateQuestMissionValueDisplay(0, 0);
    s.world.driver().step(0.6f);
    EXPECT_EQ(untargeted->getValueLabel()->getString(), "3/0");
    EXPECT_FLOAT_EQ(untargeted->getProgress()->getPercentage(), 1) << "a target of 0 leaves the bar where it was";

    // Scores are stored in hundreds and shown in full with separators: 123 becomes 12,300 and 450
    // becomes 45,000.
    s.level.m_sScore = 123;
    s.level.m_sTargetScore = 450;
    QuestMissionLayer* score = s.panel(QMISSION_SCORE, -1, 0);
    score->updateQuestMissionValueDisplay(0, 0);
    EXPECT_EQ(score->getValueLabel()->getString(), "12,300/45,000");
}

// The first record's `2/60` gives a limit in seconds, in red; the second's `1/20` gives a number
// of moves, in blue. Goals are numbered in the order shown, and a stage without goals shows no
// lines.
TEST(MissionPopup, ShowsTheLimitAndTheGoalsAndOneTapStartsPlayOnce)
{
    MissionStage s;
    const struct
    {
        const char* what;
        const char* record;
        std::string limit;
        engine::Color3B colour;
        std::vector<std::string> goals;
    } cases[] = {
        {"timed, shape and combo goals with a score",
         "1/2/1/1/3/2/60/900,600/x/1/1,15/2/1,2/3000/150",
         "60" + KLocalizedString("text_second"),
         engine::Color3B{205, 0, 0},
         {"1. " + KLocalizedString("quest_info_shape"), "2. " + KLocalizedString("quest_info_combo"),
          "3. " + KLocalizedString("quest_info_score")}},
        {"moves and nothing to reach",
         "1/2/1/1/3/1/20/900,600/x/0/0/0/0/0/150",
         "x20",
         engine::Color3B{0, 92, 170},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chooseQuestStage(c.record);
        s.screen->calls.clear();
        auto* popup = new MissionInfoLayer();
        // autorelease() follows a successful init(); from then on the RefPtr below keeps the popup
        // alive after the screen lets go of it.
        ASSERT_TRUE(popup->init());
        popup->autorelease();
        engine::RefPtr<MissionInfoLayer> keep(popup); // so the test can ask whether it is gone
        s.screen->addChild(popup);
        s.world.driver().step(1);
        EXPECT_EQ(popup->getLimitLabel()->getString(), c.limit);
        EXPECT_EQ(popup->getLimitLabel()->getColor(), c.colour);
        // Only visible labels are collected, so a leftover line that should be hidden makes the
        // comparison fail.
        std::vector<std::string> shown;
        for (int line = 0; line < MissionInfoLayer::kInfoLines; ++line)
            if (popup->getInfoLabel(line)->isVisible())
                shown.push_back(popup->getInfoLabel(line)->getString());
        EXPECT_EQ(shown, c.goals);
        // The red colour marks the timed row, so the icon must be animated exactly when the limit
        // is a time.
        EXPECT_EQ(popup->getLimitIcon()->getNumberOfRunningActions() > 0, c.colour == (engine::Color3B{205, 0, 0}))
            << "the clock turns, the flame stands";

        // The two taps land far from any one button and 0.1 seconds apart, so the second comes
        // while the popup is closing. The single `endPrepareForGame` below shows that it did not
        // start play again.
        s.world.driver().tap({40, 60});
        s.world.driver().step(0.1f);
        s.world.driver().tap({280, 500});
        EXPECT_TRUE(s.screen->calls.empty()) << "play starts when the plaques are gone";
        s.world.driver().step(0.3f);
        EXPECT_EQ(s.screen->calls, std::vector<std::string>{"endPrepareForGame"});
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}
