// The classic level map: the winding path of stones, which are open, the dots and stars, the header, and what a tap
// on a stone or the back button announces.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/ClassicModeLayer.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Scene.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/StageTables.h"

namespace {

using frontendtest::FrontendTest;
using frontendtest::showsFrame;

// Builds a classic level map from stage tables of a chosen size and progress, and checks the
// stones, dots, stars and header it draws. Sprites are recognised by the frame they show, and
// their order of adding gives the stage: index 0 is stage 1. Progress and stage tables are shared
// state, so they are written before the map is created. Taps are judged by what reaches the event
// listeners and by the choice stored in ReadyGameInfo.
class LevelMap : public FrontendTest
{
protected:
    ClassicModeLayer* show(GameMode mode, int count, int reached)
    {
        // Only the difficulty under test gets stages; the other tables stay empty.
        const int easy = mode == GAMEMODE_EASY ? count : 0;
        const int normal = mode == GAMEMODE_NORMAL ? count : 0;
        frontendtest::loadStages(easy, normal, mode == GAMEMODE_HARD ? count : 0, 0);
        // Progress is set after the tables are loaded and before the layer is created, which draws
        // from both.
        MissionInfo::updateMyLevel(mode, reached);
        engine::Scene* scene = engine::Scene::create();
        // The cast relies on the two enums giving the classic difficulties the same values.
        scene->addChild(ClassicModeLayer::create(static_cast<SubLayerType>(mode)));
        d.run(scene);
        d.step(0.2f);
        return d.find<ClassicModeLayer>();
    }
    /// The sprites of the map that show this frame, in the order they were added.
    std::vector<engine::Sprite*> withFrame(const std::string& frame) const
    {
        std::vector<engine::Sprite*> out;
        for (engine::Sprite* sprite : d.findAll<engine::Sprite>())
            if (showsFrame(sprite, frame))
                out.push_back(sprite);
        return out;
    }
    // Locked stages have this stone as well, so the count is that of all stages, not just the open
    // ones.
    std::vector<engine::Sprite*> stones(GameMode mode) const { return withFrame(ClassicModeLayer::lookOf(mode).stone); }
    void setRank(int rank)
    {
        Json::Value ranks;
        // Only the easy rank is given, so the rank tests look at the easy map.
        ranks["easyRank"] = rank;
        LoginInfo::sharedInstance()->getGameStat()->updateGameRank(ranks);
    }
    frontendtest::BusLog bus;
};

TEST_F(LevelMap, StonesWindDownTheMapAndOpenUpToTheNextStage)
{
    struct Case
    {
        GameMode mode;
        int reached;
        const char* currentDot; // the bright dot into the next stage, or none
        engine::Vec2 currentDotAt;
    };
    // Ten stages make four rows: 1-3 left to right, 4-6 right to left, 7-9, and 10 alone at the right under 9.
    const Case cases[] = {
        {GAMEMODE_EASY, 0, nullptr, {}},
        {GAMEMODE_EASY, 3, "quest_dot_vert_cur.png", {261, 321}},
        {GAMEMODE_NORMAL, 4, "quest_dot_horz_cur_reverse.png", {228, 247.5f}},
        {GAMEMODE_EASY, 7, "quest_dot_horz_cur.png", {128, 141.5f}},
        {GAMEMODE_HARD, 10, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", reached " << c.reached);
        show(c.mode, 10, c.reached);
        const auto all = stones(c.mode);
        ASSERT_EQ(all.size(), 10u);
        // Rows are 106 apart, or 126 on the hard map, which also stands 20 higher. Stage 1 is
        // therefore at y 3 * 106 + 7 = 325, or 3 * 126 + 27 = 405 on the hard map.
        const float raise = c.mode == GAMEMODE_HARD ? 20 : 0;
        const float row = c.mode == GAMEMODE_HARD ? 126 : 106;
        EXPECT_EQ(all[0]->getPosition(), engine::Vec2(30, 3 * row + 7 + raise)) << "stage 1 at the top left";
        EXPECT_EQ(all[3]->getPosition(), engine::Vec2(230, 2 * row + 7 + raise)) << "stage 4 under stage 3";
        EXPECT_EQ(all[9]->getPosition(), engine::Vec2(230, 7 + raise)) << "stage 10 under stage 9";
        // An open stone carries 10000 plus its zero-based stage, a locked one 0. With 3 reached,
        // stages 1 to 4 have the tags 10000 to 10003: the next stage is open too.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(all[static_cast<size_t>(i)]->getTag(), i <= c.reached ? 10000 + i : 0) << "stage " << i + 1;
        // With 3 reached, 9 - 3 = 6 stages are locked. With all 10 reached the difference is -1,
        // which has to be held at 0 before the cast to an unsigned type.
        EXPECT_EQ(withFrame("quest_locked.png").size(), static_cast<size_t>(std::max(0, 9 - c.reached)));
        // Ten stages have nine dots, one of them bright when there is a next stage with a dot
        // leading to it. None is bright at 0 reached, as stage 1 has no dot, nor at 10, as no
        // stage follows.
        const auto plainDots = withFrame("quest_dot_horz.png").size() + withFrame("quest_dot_vert.png").size();
        EXPECT_EQ(plainDots, c.currentDot ? 8u : 9u) << "every stage but the first has a dot";
        if (c.currentDot) {
            const auto current = withFrame(c.currentDot);
            ASSERT_EQ(current.size(), 1u);
            EXPECT_EQ(current[0]->getPosition(), c.currentDotAt);
        }
        // The header names the next stage, 4 when 3 are reached, and stays at 10 once all are
        // done.
        const int numeral = std::min(c.reached + 1, 10);
        EXPECT_TRUE(
            shows(KLocalizedString(ClassicModeLayer::lookOf(c.mode).nameKey) + " " + StringUtil::getRomaNum(numeral)));
    }
}

TEST_F(LevelMap, HardStagesShowTheirStarsAndTheRestTheEmptyDeck)
{
    frontendtest::loadStages(0, 0, 5, 0);
    // The table is loaded first because the records must exist; show() then parses the same table
    // again, and the stars set here have to survive that.
    MissionInfo::getMissionInfo(GAMEMODE_HARD, 0)->setCleared(3);
    MissionInfo::getMissionInfo(GAMEMODE_HARD, 1)->setCleared(2);
    show(GAMEMODE_HARD, 5, 2);
    const auto stars = withFrame("quest_star.png");
    // Three stars for stage 1 and two for stage 2, in that order, so indexes 3 and 4 are those of
    // stage 2.
    ASSERT_EQ(stars.size(), 5u);
    // Stage 2 stands at x 130 in the top row: its two stars at x + 21.5 and x + 39, under the stone.
    const float y = stones(GAMEMODE_HARD)[1]->getPositionY();
    EXPECT_EQ(stars[3]->getPosition(), engine::Vec2(151.5f, y));
    EXPECT_EQ(stars[4]->getPosition(), engine::Vec2(169, y));
    EXPECT_EQ(withFrame("quest_star_deck.png").size(), 3u) << "the stages not cleared";
}

TEST_F(LevelMap, AnOpenStoneChoosesItsStageAndALockedOneNothing)
{
    frontendtest::SelectItemLog chosen;
    show(GAMEMODE_NORMAL, 10, 3);
    const auto all = stones(GAMEMODE_NORMAL);
    // The tap itself must land on the stone; only then does the count of 0 show that a locked
    // stage refuses the choice.
    ASSERT_TRUE(d.tap(all[4])) << "stage 5, locked";
    d.step(0.1f);
    EXPECT_EQ(chosen.count, 0);
    ASSERT_TRUE(d.tap(all[3]));
    d.step(0.1f);
    EXPECT_EQ(chosen.count, 1);
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getGameMode(), GAMEMODE_NORMAL);
    // Stages are stored from zero, so stage 4 is 3.
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), 3);
    d.tap({15, 264}); // the back tab at the left edge
    d.step(0.1f);
    // Compares the whole log, so it also shows that the taps on the stones announced no change of
    // mode.
    EXPECT_EQ(bus.posted, std::vector<std::string>{"select_mode:main"});
}

TEST_F(LevelMap, TheWeeklyRankFitsItsPlateOrSaysThereIsNone)
{
    setRank(0);
    show(GAMEMODE_EASY, 3, 0);
    EXPECT_TRUE(shows(KLocalizedString("no_record")));
    setRank(1234567);
    // The map is built again so that its plate is drawn with the new rank.
    show(GAMEMODE_EASY, 3, 0);
    const std::string ranked = StringUtil::getFormatString(KLocalizedString("format_ranking").c_str(), 1234567);
    auto* label = dynamic_cast<engine::LabelTTF*>(d.findLabel(ranked));
    // Null covers both a text that is not found and a node of another type.
    ASSERT_NE(label, nullptr);
    // Seven digits make the text long enough to test that it is fitted into the plate.
    EXPECT_LT(label->getContentSize().width, 60);
}

TEST_F(LevelMap, AnEmptyTableShowsAnEmptyMap)
{
    frontendtest::SelectItemLog chosen;
    ClassicModeLayer* map = show(GAMEMODE_EASY, 0, 0);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(stones(GAMEMODE_EASY).empty());
    d.tap({160, 300});
    d.step(0.1f);
    EXPECT_EQ(chosen.count, 0);
}

TEST_F(LevelMap, TheServersTablesGiveEveryStoneItsNumber)
{
    startServer();
    registerPlayer("Rune");
    for (GameMode mode : {GAMEMODE_EASY, GAMEMODE_NORMAL, GAMEMODE_HARD}) {
        SCOPED_TRACE(mode);
        const int count = MissionInfo::getAllMissionCount(mode);
        ASSERT_GT(count, 0);
        // Reaching the full count leaves no stage locked, so every stone can show its number.
        MissionInfo::updateMyLevel(mode, count);
        // Built by hand because show() would replace the server's tables with its own.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ClassicModeLayer::create(static_cast<SubLayerType>(mode)));
        d.run(scene);
        EXPECT_EQ(stones(mode).size(), static_cast<size_t>(count));
        for (int i = 1; i <= count; ++i)
            EXPECT_EQ(withFrame(StringUtil::getFormatString("stage_%d.png", i)).size(), 1u) << "stage " << i;
    }
}

class LevelMapLook : public LevelMap, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        LevelMap::SetUp();
        // Set before the first map is created, so all its texts are made in this language.
        engine::setCurrentLanguage(GetParam());
    }
};

TEST_P(LevelMapLook, EveryDifficulty)
{
    setRank(42);
    for (GameMode mode : {GAMEMODE_EASY, GAMEMODE_NORMAL, GAMEMODE_HARD}) {
        // Thirteen stages fill four rows of three and start a fifth; with 5 reached, six stones
        // are open and seven locked, so one picture holds both kinds.
        show(mode, 13, 5);
        EXPECT_FALSE(stones(mode).empty());
        shot(std::string("levelmap_") + std::to_string(mode) + "_" + GetParam() + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelMapLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
