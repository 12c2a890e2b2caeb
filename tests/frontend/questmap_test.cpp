// The quest stage map: the tiles that climb from the bottom, the panel of the chosen stage, and the start button
// with the heart rule.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/QuestModeLayer.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/StageTables.h"

namespace {

using frontendtest::FrontendTest;
using frontendtest::showsFrame;
using frontendtest::stageRecord;

// The start button's centre in view coordinates.
constexpr engine::Vec2 kStart{234.5f, 205};

// Loads a stage table, records how far the player has come, and shows the map in a scene of its
// own. Stage numbers passed around here count from 0, while the labels on screen count from 1.
class QuestMap : public FrontendTest
{
protected:
    QuestModeLayer* show(int reached, const std::vector<std::string>& quests = {}, int count = 10)
    {
        // Either `count` generated quest stages or the given records: when `quests` is not empty,
        // `count` is ignored. The table and the reached level are in place before the layer is
        // created from them.
        frontendtest::loadStages(1, 0, 0, quests.empty() ? count : 0, quests);
        MissionInfo::updateMyLevel(GAMEMODE_QUEST, reached);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(QuestModeLayer::create());
        d.run(scene);
        d.step(0.2f);
        return d.find<QuestModeLayer>();
    }
    // Tests index the result by stage, so they rely on findAll() giving the tiles in stage order:
    // tiles()[2] is the tile labelled level 3.
    std::vector<engine::Sprite*> tiles() const
    {
        std::vector<engine::Sprite*> out;
        for (engine::Sprite* sprite : d.findAll<engine::Sprite>())
            if (showsFrame(sprite, "quest_level_bg.png"))
                out.push_back(sprite);
        return out;
    }
    engine::Sprite* frame(const std::string& name) const
    {
        // Gives the first match in the tree, or null when no sprite shows that frame.
        for (engine::Sprite* sprite : d.findAll<engine::Sprite>())
            if (showsFrame(sprite, name))
                return sprite;
        return nullptr;
    }
    GameStat& stat() { return *LoginInfo::sharedInstance()->getGameStat(); }
    void setPurse(int hearts, int gems)
    {
        stat().setRemainHeart(hearts);
        // The charge time is put ahead of the server's clock, so that it has not passed while a
        // test compares exact heart counts.
        stat().setChargeTime(stat().serverNow() + 600);
        stat().setGemCount(gems);
    }
    // Its count goes up when a start gets through; tests compare it with the hearts to see that
    // the two go together.
    frontendtest::SelectItemLog started;
};

TEST_F(QuestMap, TilesClimbFromTheBottomUpToTheNextStage)
{
    struct Case
    {
        int reached;
        size_t tiles;
        float contentHeight;
    };
    // There is one tile more than stages reached, the extra one being the next to play. Tiles
    // stand three to a row and a row adds 80 points: 1 tile needs 87, 4 tiles need two rows and
    // 167, 8 tiles need three rows and 247.
    for (const Case& c : {Case{0, 1, 87}, Case{3, 4, 167}, Case{7, 8, 247}}) {
        SCOPED_TRACE(c.reached);
        QuestModeLayer* map = show(c.reached);
        const auto all = tiles();
        ASSERT_EQ(all.size(), c.tiles);
        // Tiles are 54 points square and anchored at their centre: the corner is 27 points down and left.
        EXPECT_EQ(all[0]->getPosition(), engine::Vec2(57, 34)) << "stage 1 at (30, 7)";
        EXPECT_EQ(all[0]->getTag(), 10000);
        EXPECT_EQ(map->getSelectedLevel(), c.reached);
        EXPECT_EQ(ReadyGameInfo::sharedInstance()->getGameMode(), GAMEMODE_QUEST);
        EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), c.reached);
        // The highlight lies on the last tile, as the next stage is the one selected when the map
        // opens.
        EXPECT_EQ(frame("quest_level_bg_select.png")->getPosition(), all.back()->getPosition());
        EXPECT_EQ(d.find<QXScrollView>()->getScrollContentSize().height, c.contentHeight);
        EXPECT_TRUE(shows(StringUtil::getFormatString("Level %d", c.reached + 1)));
    }
    // Stage 4 stands above stage 3 with the climbing dot between them.
    show(3);
    // The road turns at the row's end: stage 4 keeps the x of stage 3 and stands one row of 80
    // points higher, at 34 + 80 = 114.
    EXPECT_EQ(tiles()[3]->getPosition(), engine::Vec2(257, 114));
    EXPECT_EQ(frame("quest_dot_vert_color.png")->getPosition(), engine::Vec2(257, 84));
}

TEST_F(QuestMap, ThePanelNamesTheLimitAndTheGoals)
{
    // The first record has limit kind 1 with 20, and the panel writes 27, the extra 7 matching the
    // icon beside it. Its goals field reads as kind/data pairs: "2/1,5" is a combo of 5, and "0/0"
    // adds no text. The score of 3000 comes from the last field.
    show(0, {stageRecord(1, 2, 1, 1, 1, 20, "2/1,5/0/0", "3000"), stageRecord(2, 2, 1, 2, 2, 60, "1/a,b,c/4/2")});
    auto* icon = frame("shop_spirit_7.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(shows(KLocalizedString("text_spirit") + "(27)"));
    EXPECT_TRUE(testsupport::Driver::isShown(icon));
    EXPECT_TRUE(shows(KLocalizedString("text_score") + "(3000), " + KLocalizedString("text_combo") + "(5)"));
    MissionInfo::updateMyLevel(GAMEMODE_QUEST, 1);
    // Limit kind 2 turns the 60 into seconds and hides the spirit icon. A score of "0" gives no
    // score text, and the pairs "1/a,b,c" and "4/2" become three shapes and two ice.
    show(1, {stageRecord(1, 2, 1, 1), stageRecord(2, 2, 1, 2, 2, 60, "1/a,b,c/4/2", "0")});
    EXPECT_TRUE(shows(KLocalizedString("text_time") + "(60" + KLocalizedString("text_second") + ")"));
    EXPECT_FALSE(testsupport::Driver::isShown(frame("shop_spirit_7.png")));
    EXPECT_TRUE(shows(KLocalizedString("text_shape") + "(3), " + KLocalizedString("text_ice") + "(2)"));
}

TEST_F(QuestMap, GoalTextsOfEveryKind)
{
    struct Case
    {
        int type;
        const char* data;
        std::string expected;
    };
    // The data is read differently by kind. Kind 1 counts the entries, so "a,b,c" gives 3; kinds 2
    // and 3 take the second number, so "1,5" gives 5; kinds 4 to 6 take the single number. An
    // unknown kind gives an empty text. Results that are not empty end in a separator, ready for
    // another goal to follow.
    const Case cases[] = {
        {1, "a,b,c", KLocalizedString("text_shape") + "(3), "},
        {1, "1,2,3,4,5,6,7,8", ""}, // all eight places taken: no count to give
        {2, "1,5", KLocalizedString("text_combo") + "(5), "},
        {3, "2,4", KLocalizedString("text_tuple") + "(4), "},
        {4, "6", KLocalizedString("text_ice") + "(6), "},
        {5, "3", KLocalizedString("text_poison") + "(3), "},
        {6, "9", KLocalizedString("text_question") + "(9), "},
        {7, "9", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestModeLayer::getMissionTypeString(c.type, c.data), c.expected) << c.type << " " << c.data;
}

TEST_F(QuestMap, ATileTapSelectsItsStageAndADotNothing)
{
    show(5);
    d.clearSounds();
    // The dot is no menu item, so the tap goes to its centre as a point. Silence and an unchanged
    // stage together show that nothing took it.
    d.tap(testsupport::Driver::centreOf(frame("quest_dot_horz_color.png")));
    d.step(0.1f);
    EXPECT_TRUE(d.soundsPlayed().empty());
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), 5);
    ASSERT_TRUE(d.tap(tiles()[1]));
    d.step(0.1f);
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), 1);
    EXPECT_TRUE(shows("Level 2"));
    // Exactly one sound, so the tap was handled once.
    EXPECT_EQ(d.soundsPlayed().size(), 1u);
}

TEST_F(QuestMap, StartTakesAHeartAndPlaysTheHighlightedStageWhateverChoseSinceThen)
{
    setPurse(3, 0);
    show(4);
    // Moves the highlight away from stage index 4, where the map opened, so that the start cannot
    // succeed merely by using the reached level.
    ASSERT_TRUE(d.tap(tiles()[2]));
    d.step(0.1f);
    // Another screen (the help) chooses the first easy stage meanwhile.
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_EASY, 0);
    d.tap(kStart);
    d.step(0.1f);
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(stat().getRemainHeart(), 2);
    // The map keeps its own selection and writes mode and stage back at the start; without that,
    // the easy stage chosen in between would be played.
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getGameMode(), GAMEMODE_QUEST);
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getStage(), 2);
    d.tap(kStart);
    d.step(0.1f);
    EXPECT_EQ(started.count, 1) << "one heart, one start";
    EXPECT_EQ(stat().getRemainHeart(), 2);
}

TEST_F(QuestMap, WithoutHeartsTheRefillIsOfferedForGems)
{
    struct Case
    {
        int gems;
        int answer;
        int hearts, gemsAfter, starts;
        bool noGemQuestion;
    };
    // The refill costs 3 gems: 4 become 1, the hearts read 5 and the start goes through.
    // Cancelling changes nothing. With 2 gems, accepting leads to the question about missing gems,
    // and the purse stays as it was.
    const Case cases[] = {
        {4, POPUP_RESULT_OK, 5, 1, 1, false},
        {4, POPUP_RESULT_CANCEL, 0, 4, 0, false},
        {2, POPUP_RESULT_OK, 0, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, answer " << c.answer);
        // The log lives as long as the fixture, so starts from the round before must not be
        // counted again.
        started.count = 0;
        setPurse(0, c.gems);
        show(2);
        d.tap(kStart);
        d.step(0.2f);
        ASSERT_TRUE(shows(KLocalizedString("popup_no_potion")));
        ASSERT_TRUE(answer(c.answer));
        d.step(0.3f);
        EXPECT_EQ(shows(KLocalizedString("alert_no_gem")), c.noGemQuestion);
        EXPECT_EQ(stat().getRemainHeart(), c.hearts);
        EXPECT_EQ(stat().getGemCount(), c.gemsAfter);
        EXPECT_EQ(started.count, c.starts);
    }
}

TEST_F(QuestMap, ShortOfGemsForTheRefillTheShopOpensOverTheMap)
{
    setPurse(0, 1);
    QuestModeLayer* map = show(2);
    d.tap(kStart);
    d.step(0.2f);
    // The first OK accepts the refill, which one gem cannot pay; the second accepts the offer to
    // go to the shop.
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.3f);
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    MenuLayerBase* shop = nullptr;
    // The shop is found as a menu layer among the map's children that is not a popup, so that a
    // question still closing is not mistaken for it.
    for (const auto& child : map->getChildren())
        if (auto* layer = dynamic_cast<MenuLayerBase*>(child.get()); layer && !dynamic_cast<LayerPopup*>(layer))
            shop = layer;
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(testsupport::Driver::isShown(shop));
    for (const auto& child : map->getChildren())
        EXPECT_LE(child->getLocalZOrder(), shop->getLocalZOrder()) << "the shop is drawn over the whole map";
    EXPECT_EQ(started.count, 0);
    EXPECT_EQ(stat().getGemCount(), 1);
}

TEST_F(QuestMap, AnEmptyTableShowsNoTileAndStartTakesNoHeart)
{
    setPurse(3, 0);
    // Built by hand instead of with show(), which would also record a reached level.
    frontendtest::loadStages(1, 0, 0, 0);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(QuestModeLayer::create());
    d.run(scene);
    d.step(0.2f);
    EXPECT_TRUE(tiles().empty());
    d.tap(kStart);
    d.step(0.2f);
    EXPECT_EQ(started.count, 0);
    EXPECT_EQ(stat().getRemainHeart(), 3);
    // With three hearts in the purse no refill is due, so the start must end quietly, without a
    // question.
    EXPECT_EQ(topPopup(), nullptr);
}

class QuestMapLook : public QuestMap, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // The language is set after the base set-up but before show() creates the map, so the
        // labels are built in it.
        QuestMap::SetUp();
        engine::setCurrentLanguage(GetParam());
    }
};

TEST_P(QuestMapLook, AStageWithGoalsAndTheLongRoad)
{
    show(0, {stageRecord(1, 2, 1, 1, 1, 20, "2/1,5/6/3", "3000"), stageRecord(2, 2, 1, 2)});
    shot(std::string("questmap_first_") + GetParam() + ".png");
    // The last stage of a table of 180 is reached, index 179. The count of tiles equals the
    // table's length, with no tile beyond its end.
    show(179, {}, 180);
    EXPECT_EQ(tiles().size(), 180u);
    shot(std::string("questmap_180_") + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestMapLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
