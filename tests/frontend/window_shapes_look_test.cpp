// Every front-end screen and popup in each language, in windows of other proportions than the design's: stretched,
// as the game starts, and letter-boxed, as the options' fixed ratio shows it. The picture must stay the design's,
// scaled, with plain even bars, and no label may leave the screen or read as a key or a missing text.

#include "Classes/data/AchievementData.h"
#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/AchievementLayer.h"
#include "Classes/frontend/DailyRewardLayer.h"
#include "Classes/frontend/HelpLayer.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/OptionLayer.h"
#include "Classes/frontend/RankingLayer.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/QXScrollView.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/OverParent.h"
#include "tests/frontend/StageTables.h"
#include "tests/support/WindowShapes.h"

#include <json/json.h>

#include <functional>
#include <string>

namespace {

using frontendtest::FrontendTest;
using frontendtest::openOverParent;

// The room goes to the fixture's constructor, so it is fixed before a screen opens, and each case
// gets the same one.
testsupport::Driver::Options roomForEveryShape()
{
    testsupport::Driver::Options options;
    options.roomWidth = testsupport::kWindowRoomWidth;
    options.roomHeight = testsupport::kWindowRoomHeight;
    return options;
}

/// A text is shown as it stands when it is itself a key of the string table.
bool isTextKey(const std::string& text)
{
    // The cheap tests come first: "Rune" has no underscore and is cleared without a lookup. A word
    // with an underscore counts as a key only if the table knows it, which shows in the lookup
    // giving something other than "ERROR".
    return text.find_first_of(" \n") == std::string::npos && text.find('_') != std::string::npos &&
           KLocalizedString(text) != "ERROR";
}

// The second rule goes by dynamic type, so a view derived from either class is matched too.
const testsupport::LabelRules kLabelRules{isTextKey, [](const engine::Node* node) {
                                              return dynamic_cast<const QXScrollView*>(node) ||
                                                     dynamic_cast<const engine::TableView*>(node);
                                          }};

// Declared ahead because the two types need each other: a screen's opener takes the test, and the
// test takes a screen as its parameter.
class WindowShapes;

// One row of the screen table. The opener has to leave its screen at rest, since the test takes
// its picture straight after.
struct Screen
{
    // Becomes part of the test's name and of the picture's file name, so it must be unique and
    // hold only letters, digits and underscores, as GoogleTest asks.
    const char* name;
    std::function<void(WindowShapes&)> open;
};

class WindowShapes : public FrontendTest, public ::testing::WithParamInterface<std::tuple<Screen, const char*>>
{
public:
    WindowShapes() : FrontendTest(roomForEveryShape()) {}

    void SetUp() override
    {
        // Before the string table is first read.
        engine::setCurrentLanguage(std::get<1>(GetParam()));
        FrontendTest::SetUp();
        LoginInfo::sharedInstance()->updateCurrentDay();
        // These values are set after the base set-up and before a screen is made, so each screen
        // starts with the tutorial off and the same nickname.
        engine::UserDefault::instance().setBoolForKey("need_tutorial", false);
        LoginInfo::sharedInstance()->getGameStat()->setNickname("Rune");
    }

    // What the screens below reach of the fixture.
    using FrontendTest::d;
    using FrontendTest::registerPlayer;
    using FrontendTest::startServer;
    using FrontendTest::stepUntil;
    using FrontendTest::topPopup;

    /// Made once the bare screen under it runs, as the main menu opens it.
    template <class Make> void runOver(Make make, LayerAnimType anim, float seconds)
    {
        openOverParent(d, make, anim);
        // The time has to outlast the opening animation: callers give 0.3 without one and mostly
        // 1.6 with a slide from the left.
        d.step(seconds);
    }
    void runScene(engine::Node* layer, float seconds)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        d.run(scene);
        d.step(seconds);
    }
    // Waits for the requests to end first, then for the wait layer to go, then half a second more
    // for what the replies changed. A failed ASSERT leaves only this function; the test notices it
    // through HasFatalFailure.
    void settleRequests()
    {
        ASSERT_TRUE(stepUntil([] { return QXHttpRequest::inFlightCount() == 0; }));
        ASSERT_TRUE(stepUntil([this] { return d.find<LayerWait>() == nullptr; }));
        d.step(0.5f);
    }
};

const Screen kScreens[] = {
    {"title_nickname",
     [](WindowShapes& t) {
         t.startServer();
         t.runScene(MainTitle::create(), 1.0f);
         // An EXPECT, so that a missing popup fails the case but the picture is still taken.
         EXPECT_TRUE(t.topPopup());
     }},
    {"modes",
     [](WindowShapes& t) {
         t.d.run(MainMenuLayer::scene(SUBLAYER_SELECT_MODE));
         t.d.step(1.0f);
     }},
    {"exit_question",
     [](WindowShapes& t) {
         t.d.run(MainMenuLayer::scene(SUBLAYER_SELECT_MODE));
         t.d.step(1.0f);
         // The menu has had its second to settle before the back key is pressed; the 0.6 after it
         // is for the question to open.
         t.d.back();
         t.d.step(0.6f);
         EXPECT_TRUE(t.topPopup());
     }},
    {"options", [](WindowShapes& t) { t.runOver([] { return OptionLayer::create(); }, LAYER_ANIM_NONE, 0.3f); }},
    {"level_map",
     [](WindowShapes& t) {
         // Stage tables first, then the reached level, and both before the scene that shows them
         // is made. Level 5 lies well inside the 13 stages loaded.
         frontendtest::loadStages(13, 0, 0, 0);
         MissionInfo::updateMyLevel(GAMEMODE_EASY, 5);
         t.d.run(MainMenuLayer::scene(SUBLAYER_EASY));
         t.d.step(1.0f);
     }},
    {"quest_map",
     [](WindowShapes& t) {
         frontendtest::loadStages(0, 0, 0, 12);
         MissionInfo::updateMyLevel(GAMEMODE_QUEST, 3);
         t.d.run(MainMenuLayer::scene(SUBLAYER_QUEST));
         t.d.step(1.0f);
     }},
    {"ready",
     [](WindowShapes& t) {
         frontendtest::loadStages(13, 13, 13, 0);
         // g_Data is global and outlives a case, so the item choice is reset here instead of being
         // taken as it was left.
         g_Data._nInstantItem = KGlobalData::kNoInstantItem;
         LoginInfo::sharedInstance()->getGameStat()->setGoldCount(200000);
         ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_NORMAL, 2);
         t.runOver([] { return LayerReadyLevel::create(); }, LAYER_ANIM_LEFT, 1.6f);
     }},
    {"shop",
     [](WindowShapes& t) {
         t.startServer();
         t.runOver([] { return ItemShopLayer::create(); }, LAYER_ANIM_LEFT, 1.6f);
         t.settleRequests();
     }},
    {"ranking",
     [](WindowShapes& t) {
         t.startServer();
         // The player is registered before the layer is made, so the ranking is asked for by a
         // known player.
         t.registerPlayer("Rune");
         t.runOver([] { return RankingLayer::create(); }, LAYER_ANIM_LEFT, 0.5f);
         t.settleRequests();
     }},
    {"achievements",
     [](WindowShapes& t) {
         AchievementData::initAchievements();
         t.runOver([] { return AchievementLayer::create(); }, LAYER_ANIM_LEFT, 1.6f);
     }},
    {"help",
     [](WindowShapes& t) {
         auto make = [] {
             HelpLayer* help = HelpLayer::create();
             // Set inside the factory, so the layer already has its page type when it is handed
             // over to be shown.
             help->setSubLayerType(SUBLAYER_SELECT_MODE);
             return help;
         };
         t.runOver(make, LAYER_ANIM_LEFT, 1.8f);
     }},
    {"daily_reward",
     [](WindowShapes& t) {
         frontendtest::setRewards({"1/1/1000", "2/1/2000", "3/2/1", "4/1/3000", "5/2/2"});
         // The count of 4 falls within the five rewards set above.
         LoginInfo::sharedInstance()->setLoginCount(4);
         engine::Scene* scene = engine::Scene::create();
         engine::Layer* host = engine::Layer::create();
         scene->addChild(host);
         t.d.run(scene);
         // Added only once the scene runs, so the layer enters under a live parent; the order of
         // 100 draws it above lower-ordered siblings.
         host->addChild(DailyRewardLayer::create(), 100);
         t.d.step(1.3f);
     }},
};

// The screen's name in a failing case's line.
[[maybe_unused]] void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Screen, const char*>>& info)
{
    // For example "modes_ja", the same form the test gives its picture.
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
}

} // namespace

TEST_P(WindowShapes, ShowsTheDesignPictureStretchedAndLetterBoxed)
{
    const Screen& screen = std::get<0>(GetParam());
    const std::string name = std::string(screen.name) + "_" + std::get<1>(GetParam());
    screen.open(*this);
    // An ASSERT that failed inside the opener returned only from its own helper, so without this
    // check a half-loaded screen would be compared.
    if (HasFatalFailure())
        return;
    const std::string path = shot(name + ".png");
    testsupport::expectLabelsReadable(d, nullptr, name, kLabelRules);
    // Drops the four characters of ".png", so a path ending in "modes_en.png" becomes a stem
    // ending in "modes_en".
    testsupport::expectSameLookInEveryWindow(d, path.substr(0, path.size() - 4));
}

// Each of the twelve screens runs in each of the four languages, 48 cases in all; a new row in the
// table adds four.
INSTANTIATE_TEST_SUITE_P(Screens, WindowShapes,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Values("en", "ja", "ko", "zh")),
                         caseName);
