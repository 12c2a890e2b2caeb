// The help screen: the frame every sub-screen shares (the back button's drop, both ways out, from the main menu's
// buttons), the reset of the ready-game choices, and the six tutorial buttons with their items, kinds and the view
// they return to.

#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/AchievementLayer.h"
#include "Classes/frontend/HelpLayer.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/RankingLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/services/AndroidInAppManager.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/OverParent.h"

namespace {

using frontendtest::FrontendTest;

// The back button's centre once it has dropped in.
constexpr engine::Vec2 kBackButton{33, 32};

// Opens the help screen on its own and the main menu's sub-screens through their buttons, and
// checks how each is left and what it leaves behind. The first fixture counts calls of the close
// handler and reads the chosen items back from the shared ReadyGameInfo, which the help screen
// resets and its tutorial buttons fill. The menu fixture needs a running server and a registered
// player before the menu is shown. In both, taps wait until animations and requests are over,
// because a tap that comes too early has no effect.
class Help : public FrontendTest
{
protected:
    HelpLayer* open(SubLayerType from)
    {
        // The view to return to is set before the layer joins its parent, so it is known by the
        // time the layer is shown.
        auto make = [from] {
            HelpLayer* help = HelpLayer::create();
            help->setSubLayerType(from);
            return help;
        };
        return frontendtest::openOverParent(d, make, LAYER_ANIM_LEFT, [this](engine::Node*) { ++closed; });
    }
    std::vector<int> chosenItems() const
    {
        // Slots whose id is zero or below count as empty and are skipped; the rest keep slot
        // order, so a comparison checks the order of the items as well.
        std::vector<int> items;
        for (int slot = 0; slot < ReadyGameInfo::kItemSlots; ++slot)
            if (int id = ReadyGameInfo::sharedInstance()->getChooseItemId(slot); id > 0)
                items.push_back(id);
        return items;
    }
    int closed = 0;
};

TEST_F(Help, OpeningResetsTheChoicesToTheFirstEasyStageWithNoItems)
{
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    // Every value checked below is first moved away from its expected result, so that leftover
    // defaults cannot make the test pass.
    ready->selectMissionStage(GAMEMODE_QUEST, 12);
    ready->addChooseItem(3);
    ready->setIsTutorial(true);
    open(SUBLAYER_QUEST);
    d.step(1.5f);
    d.back();
    d.step(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ready->getGameMode(), GAMEMODE_EASY);
    EXPECT_EQ(ready->getStage(), 0);
    EXPECT_FALSE(ready->getIsTutorial());
    EXPECT_TRUE(chosenItems().empty());
}

TEST_F(Help, TheBackButtonDropsInThenClosesWithTheTapSound)
{
    open(SUBLAYER_SELECT_MODE);
    // After 0.2 seconds the button has not yet reached its place, so a tap there must hit nothing.
    d.step(0.2f);
    d.tap(kBackButton); // still above the screen
    d.step(0.3f);
    EXPECT_EQ(closed, 0);
    d.step(1.5f);
    // Drops whatever was played so far; the check at the end expects the one tap sound and nothing
    // else.
    d.clearSounds();
    d.tap(kBackButton);
    d.step(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(d.find<HelpLayer>(), nullptr);
    EXPECT_EQ(d.soundsPlayed(), std::vector<std::string>{SoundManager::fileName(WAV_TOUCH_01)});
}

TEST_F(Help, EachButtonStartsItsTutorialWithItsItemsAndTheWayBack)
{
    struct Case
    {
        int button; // top to bottom
        int kind;
        std::vector<int> items;
    };
    // Kinds do not follow button order: the top button (0) starts kind 5 with items 9, 3 and 8,
    // while the bottom one (5) starts kind 4 with items 3 and 8.
    const Case cases[] = {{0, 5, {9, 3, 8}}, {1, 0, {}}, {2, 1, {}}, {3, 2, {}}, {4, 3, {}}, {5, 4, {3, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case needs a new help screen, as the tap before has led into play. Opening also
        // clears the choices: case 1 expects no items right after case 0 chose three.
        open(SUBLAYER_HARD);
        d.step(1.5f);
        std::vector<engine::MenuItemSprite*> buttons;
        for (auto* item : d.findAll<engine::MenuItemSprite>(d.find<HelpLayer>()))
            if (item->getPosition().x == 160)
                buttons.push_back(item);
        ASSERT_EQ(buttons.size(), 6u);
        ASSERT_TRUE(d.tap(buttons[static_cast<std::size_t>(c.button)]));
        // The choices are already made when the tap returns; the play scene only appears after the
        // step below.
        EXPECT_EQ(chosenItems(), c.items);
        EXPECT_TRUE(ReadyGameInfo::sharedInstance()->getIsTutorial());
        d.step(1.2f);
        // Asks for the running scene after the step, so the search covers the scene that the tap
        // led to.
        auto* play = d.find<PuzzleLayer>(engine::Director::instance().getRunningScene());
        ASSERT_TRUE(play);
        // The start kind is the same for all six buttons; only the tutorial kind tells them apart.
        EXPECT_EQ(play->startKind(), 5);
        EXPECT_EQ(play->tutorialKind(), c.kind);
        EXPECT_EQ(play->getReturnLayerType(), SUBLAYER_HARD);
    }
}

/// The main menu's bottom buttons against the real server: each opens its screen, which closes by its back button
/// and by the back key, and afterwards the menu takes the back key again.
class MenuSubScreens : public FrontendTest
{
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        // Registration goes through the server, so the server has to be up first.
        startServer();
        registerPlayer("Rune");
        LoginInfo::sharedInstance()->updateCurrentDay();
        engine::UserDefault::instance().setBoolForKey("need_tutorial", false);
        AndroidInAppManager::sharedInstance()->startInAppManager();
    }
    /// No request runs and no loading overlay is left, not even one fading out: that one still swallows taps.
    bool idle() const { return QXHttpRequest::inFlightCount() == 0 && d.find<LayerWait>() == nullptr; }
};

TEST_F(MenuSubScreens, EachOpensByItsButtonAndClosesBothWays)
{
    struct Case
    {
        float buttonX;
        bool (*open)(const testsupport::Driver&);
    };
    const Case cases[] = {
        {4.5f, [](const testsupport::Driver& d) { return d.find<ItemShopLayer>() != nullptr; }},
        {66.5f, [](const testsupport::Driver& d) { return d.find<RankingLayer>() != nullptr; }},
        {129, [](const testsupport::Driver& d) { return d.find<AchievementLayer>() != nullptr; }},
        {191, [](const testsupport::Driver& d) { return d.find<HelpLayer>() != nullptr; }},
    };
    for (const Case& c : cases)
        for (bool byKey : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.buttonX << (byKey ? " back key" : " back button"));
            // A new menu for each of the eight runs (four screens, two ways out), so none depends
            // on how the last one ended.
            d.run(MainMenuLayer::scene(SUBLAYER_NORMAL));
            d.step(0.3f);
            // Kept across the whole run: the sub-screen opens over the menu and does not replace
            // it, so the pointer still serves after closing.
            MainMenuLayer* menu = d.find<MainMenuLayer>();
            engine::MenuItemSprite* button = nullptr;
            for (auto* item : d.findAll<engine::MenuItemSprite>(menu))
                if (item->getPosition().x == c.buttonX && item->getPosition().y == 1.5f)
                    button = item;
            ASSERT_TRUE(d.tap(button));
            // Waits for requests and the loading overlay to finish before the animation time below
            // starts to count.
            ASSERT_TRUE(stepUntil([this] { return idle(); }));
            d.step(1.5f);
            ASSERT_TRUE(c.open(d));
            EXPECT_FALSE(menu->isMenuReady());
            if (byKey)
                d.back();
            else
                d.tap(kBackButton);
            d.step(0.5f);
            EXPECT_FALSE(c.open(d));
            EXPECT_TRUE(menu->isMenuReady());
            // This second back key is for the menu itself. It moves from SUBLAYER_NORMAL to the
            // mode choice only if closing the sub-screen has given the menu its input back.
            d.back();
            d.step(0.4f);
            EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_SELECT_MODE);
        }
}

class HelpLook : public Help, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        engine::setCurrentLanguage(GetParam());
        Help::SetUp();
    }
};

TEST_P(HelpLook, TheScreenAndItsDrop)
{
    open(SUBLAYER_SELECT_MODE);
    // Early enough to catch the back button on its way down; the second picture, 1.7 seconds after
    // opening, shows it in place.
    d.step(0.7f);
    shot(std::string("help_dropping_") + GetParam() + ".png");
    d.step(1.0f);
    shot(std::string("help_") + GetParam() + ".png");
    EXPECT_TRUE(d.find<HelpLayer>());
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
