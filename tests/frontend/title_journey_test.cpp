// A new player's first session, from the application's start to a game in every mode, by touches and the back key
// alone against the real server on loopback. Only the ten easy and ten normal clears that open the next difficulty
// are stood in for: the play screens' own tests clear stages.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/AchievementLayer.h"
#include "Classes/frontend/ClassicModeLayer.h"
#include "Classes/frontend/GameApplication.h"
#include "Classes/frontend/HelpLayer.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/OptionLayer.h"
#include "Classes/frontend/QuestModeLayer.h"
#include "Classes/frontend/RankingLayer.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/services/AndroidInAppManager.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/frontend/FrontendFixture.h"

#include <typeinfo>

namespace {

using frontendtest::FrontendTest;
using testsupport::Driver;

// View points (from the top left) of the controls the journey touches.
constexpr engine::Vec2 kEasyRow{160, 268}, kNormalRow{160, 325}, kHardRow{160, 382}, kQuestRow{160, 448};
constexpr engine::Vec2 kSubScreenBack{33, 32}, kOptionsClose{160, 395};
constexpr engine::Vec2 kReadyStart{160, 535}, kQuestStart{234.5f, 205}, kPlayExit{283, 537}, kHintStart{160, 440};

class Journey : public FrontendTest
{
protected:
    /// Real seconds a step of the journey may take: a play screen's opening runs many frames, slow on a busy
    /// machine's software renderer.
    static constexpr double kPatience = 120;
    /// Nothing is loading and no popup is moving: a touch now lands where a player's would.
    bool settled() const
    {
        LayerPopup* popup = topPopup();
        return QXHttpRequest::inFlightCount() == 0 && d.find<LayerWait>() == nullptr &&
               !(popup && popup->getNumberOfRunningActions() > 0);
    }
    bool settle()
    {
        return stepUntil([this] { return settled(); });
    }
    MainMenuLayer* menu() const { return d.find<MainMenuLayer>(engine::Director::instance().getRunningScene()); }
    GameStat& stat() const { return *LoginInfo::sharedInstance()->getGameStat(); }
    template <class T> bool isOpen() const { return d.find<T>() != nullptr; }

    /// Taps a bottom button of the menu by its x.
    bool tapBottomButton(float x)
    {
        for (auto* item : d.findAll<engine::MenuItemSprite>(menu()))
            if (item->getPosition().x == x && item->getPosition().y == 1.5f)
                return d.tap(item);
        return false;
    }
    /// Opens a screen with its bottom button and closes it, once with its own button and once with the back key;
    /// the menu takes the back key again each time.
    template <class T> void openAndCloseBothWays(float buttonX, engine::Vec2 closeButton)
    {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << typeid(T).name() << (byKey ? " back key" : " button"));
            ASSERT_TRUE(tapBottomButton(buttonX));
            ASSERT_TRUE(settle());
            d.step(1.5f);
            ASSERT_TRUE(isOpen<T>());
            EXPECT_FALSE(menu()->isMenuReady());
            if (byKey)
                d.back();
            else
                d.tap(closeButton);
            d.step(0.6f);
            EXPECT_FALSE(isOpen<T>());
            EXPECT_TRUE(menu()->isMenuReady());
        }
    }
    /// Back from a game onto its list, the back key slides to the mode selection.
    void toModeSelection()
    {
        ASSERT_TRUE(settle());
        if (menu()->getSubLayerType() != SUBLAYER_SELECT_MODE) {
            d.back();
            d.step(0.6f);
        }
        ASSERT_EQ(menu()->getSubLayerType(), SUBLAYER_SELECT_MODE);
    }
    /// From the mode selection into a list by its row; the first list asks about the tutorial, answered No.
    void enterList(engine::Vec2 row, SubLayerType type)
    {
        toModeSelection();
        d.tap(row);
        d.step(0.6f);
        if (shows(KLocalizedString("alert_need_tutorial"))) {
            d.step(0.5f);
            ASSERT_TRUE(answer(POPUP_RESULT_CANCEL));
            d.step(0.3f);
        }
        ASSERT_EQ(menu()->getSubLayerType(), type);
    }
    /// Plays on until the game can be left, leaves it by its exit button and the quit question, and waits for
    /// the main menu.
    bool leavePlay()
    {
        const std::string quit = KLocalizedString("Do you really quit ?");
        return stepUntil(
            [&] {
                if (menu())
                    return true;
                if (!settled())
                    return false;
                if (shows(quit) || topPopup()) {
                    answer(POPUP_RESULT_OK);
                } else if (d.find<HintGameLayer>()) {
                    d.tap(kHintStart);
                } else {
                    d.tap({160, 284}); // a mission popup goes with a touch
                    d.step(0.3f);
                    d.tap(kPlayExit);
                }
                d.step(1.2f);
                return menu() != nullptr;
            },
            kPatience);
    }
    template <class Play> bool reachPlay()
    {
        return stepUntil(
            [this] {
                engine::Scene* running = engine::Director::instance().getRunningScene();
                return running && d.find<Play>(running) != nullptr && !menu();
            },
            kPatience);
    }
};

TEST_F(Journey, ANewPlayersFirstSessionByTouches)
{
    startServer();
    AndroidInAppManager::sharedInstance()->startInAppManager();
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    // Registration: the nickname popup comes first, then the first day's reward.
    ASSERT_TRUE(stepUntil([this] { return topPopup() != nullptr; }));
    d.step(0.5f);
    ASSERT_TRUE(d.tap(d.find<engine::EditBox>()));
    d.type("Wanderer");
    d.pressReturn();
    ASSERT_TRUE(stepUntil([this] { return shows(KLocalizedString("alert_daily_reward")); }));
    ASSERT_TRUE(settle());
    d.step(1.0f);
    shot("journey_reward.png");
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    ASSERT_TRUE(stepUntil([this] { return menu() != nullptr; }));
    EXPECT_GT(LoginInfo::sharedInstance()->getMemberUid(), 0);
    EXPECT_EQ(LoginInfo::sharedInstance()->getLoginCount(), 1);
    EXPECT_EQ(stat().getNickname(), "Wanderer");
    d.step(0.5f);

    // Locked modes answer with their rule.
    for (const auto& [row, rule] :
         {std::pair{kNormalRow, "alert_normal_constraint"}, std::pair{kHardRow, "alert_hard_constraint"},
          std::pair{kQuestRow, "alert_quest_constraint"}}) {
        SCOPED_TRACE(rule);
        d.tap(row);
        d.step(0.5f);
        ASSERT_TRUE(shows(KLocalizedString(rule)));
        ASSERT_TRUE(answer(POPUP_RESULT_OK));
        d.step(0.3f);
    }

    // Every screen of the menu, by its button and by the back key.
    enterList(kEasyRow, SUBLAYER_EASY);
    openAndCloseBothWays<ItemShopLayer>(4.5f, kSubScreenBack);
    openAndCloseBothWays<RankingLayer>(66.5f, kSubScreenBack);
    openAndCloseBothWays<AchievementLayer>(129, kSubScreenBack);
    openAndCloseBothWays<HelpLayer>(191, kSubScreenBack);
    openAndCloseBothWays<OptionLayer>(254.5f, kOptionsClose);

    // A pack of gold from the shop.
    const int gold = stat().getGoldCount();
    ASSERT_TRUE(tapBottomButton(4.5f));
    ASSERT_TRUE(settle());
    d.step(1.5f);
    ASSERT_TRUE(d.tap(d.findByTag(ItemShopLayer::kBuyButtonTag + 3))) << "100,000 G";
    ASSERT_TRUE(stepUntil([this] { return settled() && topPopup() != nullptr; }));
    EXPECT_TRUE(shows("100,000 G " + KLocalizedString("text_purchase_complete")));
    EXPECT_EQ(stat().getGoldCount(), gold + 100000);
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    ASSERT_TRUE(settle());
    d.back();
    d.step(0.6f);
    ASSERT_FALSE(isOpen<ItemShopLayer>());

    // The first easy stage starts at once, for a heart.
    const int hearts = stat().getRemainHeart();
    ASSERT_TRUE(d.tap(d.findByTag(10000)));
    ASSERT_TRUE(reachPlay<PuzzleLayer>());
    EXPECT_EQ(stat().getRemainHeart(), hearts - 1);
    // Ten easy clears later (the menu that the game goes back to is built anew)...
    MissionInfo::updateMyLevel(GAMEMODE_EASY, 10);
    ASSERT_TRUE(leavePlay());

    // ... normal is open, and its stages go through the ready screen, with picked items.
    enterList(kNormalRow, SUBLAYER_NORMAL);
    ASSERT_TRUE(d.tap(d.findByTag(10000)));
    ASSERT_TRUE(stepUntil([this] { return isOpen<LayerReadyLevel>(); }));
    d.step(1.5f);
    const int goldBefore = stat().getGoldCount();
    ASSERT_TRUE(d.tap(d.findByTag(200)));
    ASSERT_TRUE(d.tap(d.findByTag(201)));
    d.step(0.2f);
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getChooseItemId(1), 4);
    shot("journey_ready.png");
    d.tap(kReadyStart);
    ASSERT_TRUE(reachPlay<PuzzleLayer>());
    EXPECT_EQ(stat().getGoldCount(), goldBefore - 3000);
    MissionInfo::updateMyLevel(GAMEMODE_NORMAL, 10);
    ASSERT_TRUE(leavePlay());

    // Ten normal clears later hard is open.
    enterList(kHardRow, SUBLAYER_HARD);
    ASSERT_TRUE(d.tap(d.findByTag(10000)));
    ASSERT_TRUE(stepUntil([this] { return isOpen<LayerReadyLevel>(); }));
    d.step(1.5f);
    d.tap(kReadyStart);
    ASSERT_TRUE(reachPlay<PuzzleLayer>());
    ASSERT_TRUE(leavePlay());

    // The quest opens once for ten gems, bought in the shop, and its first stage is played.
    toModeSelection();
    d.tap(kQuestRow);
    d.step(0.5f);
    ASSERT_TRUE(shows(KLocalizedString("alert_open_quest")));
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    if (stat().getGemCount() < 10 || shows(KLocalizedString("alert_no_gem"))) {
        // Short of gems: Yes leads to the shop, where a pack of gems is bought.
        ASSERT_TRUE(answer(POPUP_RESULT_OK));
        ASSERT_TRUE(settle());
        d.step(1.5f);
        ASSERT_TRUE(d.tap(d.findByTag(ItemShopLayer::kBuyButtonTag + 1))) << "30 Gems";
        ASSERT_TRUE(stepUntil([this] { return settled() && topPopup() != nullptr; }));
        ASSERT_TRUE(answer(POPUP_RESULT_OK));
        ASSERT_TRUE(settle());
        d.tap(kSubScreenBack);
        d.step(0.6f);
        d.tap(kQuestRow);
        d.step(0.5f);
        ASSERT_TRUE(answer(POPUP_RESULT_OK));
        d.step(0.5f);
    }
    EXPECT_TRUE(stat().getQuestOpened());
    d.tap(kQuestRow);
    d.step(0.6f);
    ASSERT_EQ(menu()->getSubLayerType(), SUBLAYER_QUEST);
    ASSERT_TRUE(isOpen<QuestModeLayer>());
    d.step(0.5f);
    d.tap(kQuestStart);
    ASSERT_TRUE(reachPlay<PuzzleLayer_Quest>());
    ASSERT_TRUE(leavePlay());

    // Back on the menu, the back key slides to the mode selection and then asks before quitting.
    toModeSelection();
    d.back();
    d.step(0.5f);
    EXPECT_TRUE(shows(KLocalizedString("exit_app_confirm")));
    ASSERT_TRUE(answer(POPUP_RESULT_CANCEL));
    d.step(0.3f);
    EXPECT_TRUE(menu()->isMenuReady());
}

} // namespace
