#include "Classes/data/GameStat.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/ChanceLayer.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/LayerItemUse.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/MissionInfoLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/QuestHelpLayer.h"
#include "Classes/play/QuestMissionLayer.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/rules/KPuzzleShapeFactory.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/rules/stQuestMission.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>
#include <json/json.h>

using playtest::expectLabelsOnScreen;
using playtest::PlayWorld;
using playtest::PopupScreen;

namespace {

// Asks LoginInfo on each call and keeps no pointer, so it gives whatever GameStat the shared
// instance holds at that moment.
GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

class BarAndPopupsLook : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { engine::setCurrentLanguage(GetParam()); }
    // With "ja" and "bar" the file is popups_ja_bar.png. Without the language in the name, each
    // run would write over the pictures of the one before.
    std::string shot(const PlayWorld& world, const std::string& name) const
    {
        return world.shotPath(std::string("popups_") + GetParam() + "_" + name + ".png");
    }
};

} // namespace

// Goes through the popups one after another on the same screen. The shots at 0.1 s and 0.2 s catch
// a popup still moving in; the offer and the result get their label checks only after a longer
// wait.
TEST_P(BarAndPopupsLook, ClassicScreenBarChanceContinueItemAndResult)
{
    PlayWorld world;
    auto& d = world.driver();
    stat()->setGoldCount(12345);
    stat()->setGemCount(2);
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    d.step(2.5f);
    ASSERT_TRUE(d.screenshot(shot(world, "bar")));
    expectLabelsOnScreen(d, screen->_pMenuOnGame, "bar");

    ASSERT_TRUE(d.tap(screen->_pMenuOnGame->getChanceButton()));
    d.step(0.1f);
    ASSERT_TRUE(d.screenshot(shot(world, "chance_opening")));
    auto* chance = d.find<ChanceLayer>();
    ASSERT_NE(chance, nullptr);
    // A column tap changes the panel inside the open popup, so it is not reopened between the two.
    // The tag number goes into the file name and keeps the shots apart.
    for (int tag : {ChanceLayer::kTagPaint, ChanceLayer::kTagBonus}) {
        ASSERT_TRUE(d.tap(chance->getColumnButton(tag)));
        d.step(0.4f);
        ASSERT_TRUE(d.screenshot(shot(world, "chance_" + std::to_string(tag))));
        expectLabelsOnScreen(d, chance, "chance panel");
    }
    // This point lies on the mask beside the panel, so the tap closes the chance popup before the
    // continue offer goes up.
    d.tap({300, 30});
    d.step(0.3f);

    ContinuePopLayer* offer = ContinuePopLayer::create(screen->body());
    screen->addChild(offer, 10);
    d.step(0.2f);
    ASSERT_TRUE(d.screenshot(shot(world, "continue_growing")));
    d.step(0.5f);
    ASSERT_TRUE(d.screenshot(shot(world, "continue_offer")));
    expectLabelsOnScreen(d, offer, "continue offer");
    // Emptied only once the offer is up: Yes then finds no gem to pay with, and the same layer
    // goes on to the question about buying gems, which is why the label check below still takes
    // the offer.
    stat()->setGemCount(0);
    ASSERT_TRUE(d.tap(offer->getYesButton()));
    d.step(0.2f);
    ASSERT_TRUE(d.screenshot(shot(world, "continue_buy_gems")));
    expectLabelsOnScreen(d, offer, "buy gems");
    offer->removeFromParent();

    LayerItemUse* banner = LayerItemUse::create();
    banner->init(0, 1, 1);
    screen->addChild(banner, 12);
    d.step(0.6f);
    ASSERT_TRUE(d.screenshot(shot(world, "item_banner")));
    d.step(1);

    // The result figures travel through g_Data and not through create(), so they are set first.
    g_Data._nResultScore = 123456;
    g_Data._nResultMoves = 17;
    g_Data._nResultGold = 250;
    g_Data._nLifeLeft = 2;
    ResultLayer* result = ResultLayer::create(1, RESULT_LEVEL_FAIL, 0);
    screen->addChild(result, 12);
    d.step(0.9f);
    ASSERT_TRUE(d.screenshot(shot(world, "result_entering")));
    d.step(1);
    ASSERT_TRUE(d.screenshot(shot(world, "result_failed")));
    expectLabelsOnScreen(d, result, "result");
}

TEST_P(BarAndPopupsLook, QuestBarHelpPagesAndStageClear)
{
    PlayWorld world;
    auto& d = world.driver();
    PlayWorld::choose(GAMEMODE_QUEST, 0);
    PopupScreen* screen = PopupScreen::create(true);
    screen->kind = 6;
    d.run(PopupScreen::sceneWith(screen));
    MenuLayerOnGame_Quest* bar = MenuLayerOnGame_Quest::create();
    screen->addChild(bar, 10);
    bar->setItem(0, ITEM_CRASH, 2);
    // A count of 0 keeps the slot on a quest bar but greys it, so one shot shows a stocked slot
    // beside an emptied one.
    bar->setItem(1, ITEM_PAINT, 0);
    bar->showDownBar(true);
    d.step(2.5f);
    ASSERT_TRUE(d.screenshot(shot(world, "quest_bar")));

    bar->popupHelp();
    d.step(0.2f);
    auto* help = d.find<QuestHelpLayer>();
    ASSERT_NE(help, nullptr);
    // The shot comes before the page turn, so page 1 is the one popupHelp() opens on. nextPage()
    // also runs once after the last page has been shot.
    for (int page = 1; page <= QuestHelpLayer::kPages; ++page) {
        ASSERT_TRUE(d.screenshot(shot(world, "help_" + std::to_string(page))));
        expectLabelsOnScreen(d, help, "help page " + std::to_string(page));
        help->nextPage(nullptr);
        d.step(0.1f);
    }
    help->endPage(nullptr);

    g_Data._nResultGold = 100;
    ResultLayer* result = ResultLayer::create(6, RESULT_STAGE_CLEAR, 3);
    screen->addChild(result, 11);
    // Cuts into the entrance of the stars; the final picture comes 1.5 s later, 4.1 s after the
    // layer was added.
    d.step(2.6f);
    ASSERT_TRUE(d.screenshot(shot(world, "result_stars_coming")));
    d.step(1.5f);
    ASSERT_TRUE(d.screenshot(shot(world, "result_quest_clear")));
    expectLabelsOnScreen(d, result, "quest result");
}

TEST_P(BarAndPopupsLook, QuestGoalPanelsInTheirFourLayoutsAndTheMissionPopup)
{
    PlayWorld world;
    auto& d = world.driver();
    Json::Value raws(Json::arrayValue);
    Json::Value stage;
    stage["data"] = "1/2/1/1/3/2/60/900,600/x/1/1,15/2/1,2/3000/150";
    // The parser takes an array of stage records, so even a single stage is wrapped. As the only
    // entry it is stage 0, the one chosen next.
    raws.append(stage);
    MissionInfo::parseMissionInfo(raws);
    PlayWorld::choose(GAMEMODE_QUEST, 0);
    KQuestLevelData level;
    for (int id = 1; id <= 5; ++id)
        level.addShape(g_PuzzleShapeFactory.MakeShape(id, 0, 0, 0));
    level.m_sScore = 125;
    level.m_sTargetScore = 300;
    level.m_Mission[0] = stQuestMission{QMISSION_COMBO2, 2, 5, 0, 0};
    level.m_Mission[1] = stQuestMission{QMISSION_ICE, 12, 12, 0, 0};
    // One row a layout, with up to three goals. Kind 0 marks an empty place, and mission is an
    // index into level.m_Mission, or -1 for the score and shape goals, which have no entry there.
    // The last row, for instance, ends with index 1, the ice goal.
    const struct
    {
        int kind, mission;
        engine::Vec2 at;
    } layouts[4][3] = {
        {{QMISSION_SHAPE, -1, {145, 60}}, {0, 0, {}}, {0, 0, {}}},
        {{QMISSION_SCORE, -1, {90, 85}}, {QMISSION_COMBO2, 0, {145, 51}}, {0, 0, {}}},
        {{QMISSION_SHAPE, -1, {90, 60}}, {QMISSION_COMBO2, 0, {205, 60}}, {0, 0, {}}},
        {{QMISSION_SCORE, -1, {90, 85}}, {QMISSION_SHAPE, -1, {90, 51}}, {QMISSION_ICE, 1, {205, 51}}},
    };
    // Runs parallel to layouts: entry 2 is the backdrop of row 2, so both must keep the same
    // order.
    const char* const backgrounds[] = {"puzzle_ui_score_quest_type1.png", "puzzle_ui_score_quest_type2-1.png",
                                       "puzzle_ui_score_quest_type2-2.png", "puzzle_ui_score_quest_type3.png"};
    const KRunePuzzleShape_Abstract* shape = level.shape(2);
    for (int layout = 0; layout < 4; ++layout) {
        // Each layout gets a new scene, so no goal of the previous one is left in the picture or
        // met by the label check.
        PopupScreen* screen = PopupScreen::create(true);
        d.run(PopupScreen::sceneWith(screen));
        engine::Sprite* panel = engine::Sprite::create("puzzle_ui_score_quest.png");
        ASSERT_NE(panel, nullptr);
        panel->setPosition({161, 500});
        screen->addChild(panel);
        // A backdrop that does not load is left out and the goals are still drawn, whereas the
        // panel itself is required.
        if (engine::Sprite* back = engine::Sprite::create(backgrounds[layout])) {
            back->setAnchorPoint({0, 0});
            panel->addChild(back);
        }
        for (const auto& slot : layouts[layout]) {
            if (slot.kind == 0)
                continue;
            QuestMissionLayer* goal = QuestMissionLayer::create(slot.kind, &level, slot.mission, layout);
            goal->setPosition(slot.at);
            panel->addChild(goal, 1);
            // Both updates go to each goal whatever its kind, so a score goal also receives a
            // shape update and a shape goal a value update.
            goal->updateQuestMissionValueDisplay(2, 5);
            goal->updateQuestMissionShapeDisplay(shape, 2);
        }
        d.step(0.6f);
        ASSERT_TRUE(d.screenshot(shot(world, "goals_layout" + std::to_string(layout))));
        expectLabelsOnScreen(d, panel, "goal layout " + std::to_string(layout));
        // Taken once a language, over the last and fullest layout.
        if (layout == 3) {
            auto* popup = new MissionInfoLayer();
            ASSERT_TRUE(popup->init());
            popup->autorelease();
            screen->addChild(popup, 5);
            d.step(0.3f);
            ASSERT_TRUE(d.screenshot(shot(world, "mission_popup_entering")));
            d.step(1);
            ASSERT_TRUE(d.screenshot(shot(world, "mission_popup")));
            expectLabelsOnScreen(d, popup, "mission popup");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BarAndPopupsLook, ::testing::Values("en", "ja", "ko", "zh"));
