// The title and the sign-in against the real stand-in server: the way to the main menu, the banners, the resume
// question, and a sign-in that fails and is tried again.

#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/SelectModeLayer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/PropValueSprite.h"
#include "desktop/host/DesktopServices.h"
#include "engine/label/FontRegistry.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "server/StandInServer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/support/FaultProxy.h"

#include <algorithm>
#include <ostream>
#include <typeinfo>

namespace {

using frontendtest::FrontendTest;
using testsupport::Fault;

/// Whether the popup is of the named class (the popups of the sign-in are told apart by name alone).
bool isA(const LayerPopup* popup, const char* className)
{
    return popup && std::string(typeid(*popup).name()).find(className) != std::string::npos;
}

class Title : public FrontendTest
{
protected:
    void showTitle()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(MainTitle::create());
        d.run(scene);
    }
    /// Goes on to the main menu as a player would: the event notices are sent away by the back key and the daily
    /// reward by its OK; how many of each were seen is kept.
    bool reachMenu()
    {
        return stepUntil([&] {
            LayerPopup* popup = topPopup();
            if (isA(popup, "EventPopupLayer") && popup->getNumberOfRunningActions() == 0) {
                ++eventPopups;
                d.back();
            } else if (isA(popup, "DailyRewardLayer") && popup->getNumberOfRunningActions() == 0) {
                ++rewardPopups;
                d.step(0.5f);
                answer(POPUP_RESULT_OK);
            }
            return d.find<MainMenuLayer>() != nullptr;
        });
    }
    int eventPopups = 0;
    int rewardPopups = 0;
    bool played(const std::string& file) const
    {
        const auto sounds = d.soundsPlayed();
        return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
    }
};

TEST_F(Title, ARegisteredPlayerSignsInAndReachesTheModeSelection)
{
    startServer();
    registerPlayer("Rune");
    showTitle();
    d.step(0.2f);
    EXPECT_TRUE(d.find<PropValueSprite>()) << "the version digits";
    EXPECT_TRUE(played("Music_01.ogg"));
    shot("title.png");
    ASSERT_TRUE(reachMenu());
    EXPECT_EQ(eventPopups, 0);
    EXPECT_EQ(rewardPopups, 1) << "the first login of the day";
    d.step(0.5f);
    auto* menu = d.find<MainMenuLayer>();
    EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_SELECT_MODE);
    EXPECT_TRUE(testsupport::Driver::isShown(d.find<SelectModeLayer>()));
    EXPECT_EQ(d.findByTag(TAG_LAYER_WAIT), nullptr);
    EXPECT_GT(LoginInfo::sharedInstance()->getCurrentDay(), 0);
}

TEST_F(Title, EveryBannerIsFetchedInTurnAndNoOverlayStays)
{
    startServer({"spring.png", "summer.png", "autumn.png"});
    registerPlayer("Rune");
    showTitle();
    ASSERT_TRUE(reachMenu());
    LoginInfo* login = LoginInfo::sharedInstance();
    ASSERT_EQ(login->getEventCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string path = QXHttpRequest::getFilenameFromUrl(login->getEventItem(i)->getBannerUrl());
        EXPECT_EQ(std::filesystem::file_size(path), 2048u) << path;
    }
    EXPECT_EQ(eventPopups, 1);
    d.step(1.0f);
    EXPECT_EQ(d.findByTag(TAG_LAYER_WAIT), nullptr);
}

TEST_F(Title, ANewPlayerIsMarkedForTheTutorialAndRegistersANicknameFirst)
{
    startServer();
    showTitle();
    d.step(0.3f);
    EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey("need_tutorial", false));
    ASSERT_TRUE(isA(topPopup(), "LayerInputNick"));
    d.step(3.0f);
    EXPECT_EQ(d.find<MainMenuLayer>(), nullptr);

    ASSERT_TRUE(d.tap(d.find<engine::EditBox>()));
    d.type("Rune");
    d.pressReturn();
    d.step(0.2f);
    answer(POPUP_RESULT_OK);
    ASSERT_TRUE(reachMenu());
    EXPECT_GT(LoginInfo::sharedInstance()->getMemberUid(), 0);
    EXPECT_EQ(LoginInfo::sharedInstance()->getGameStat()->getNickname(), "Rune");
}

TEST_F(Title, ANicknameWithACharacterNoFaceDrawsIsRefusedAtEntryAndTheStatusBarShowsTheNameRegistered)
{
    startServer();
    showTitle();
    d.step(0.3f);
    ASSERT_TRUE(isA(topPopup(), "LayerInputNick"));
    ASSERT_TRUE(d.tap(d.find<engine::EditBox>()));
    d.type("Rune😀");
    d.pressReturn();
    d.step(0.5f);
    EXPECT_TRUE(shows(KLocalizedString("alert_nickname_undrawable")));
    EXPECT_EQ(QXHttpRequest::inFlightCount(), 0u);
    EXPECT_EQ(LoginInfo::sharedInstance()->getMemberUid(), 0);
    ASSERT_TRUE(isA(topPopup(), "LayerInputNick"));
    EXPECT_EQ(d.find<engine::EditBox>()->getText(), "Rune😀") << "kept, for the player to mend";

    ASSERT_TRUE(d.tap(d.find<engine::EditBox>()));
    d.backspace();
    d.pressReturn();
    ASSERT_TRUE(reachMenu());
    ASSERT_GT(LoginInfo::sharedInstance()->getMemberUid(), 0);
    d.tap({160, 268}); // Easy: the status bar comes down with the list
    d.step(1.0f);
    answer(POPUP_RESULT_CANCEL); // no lessons
    d.step(0.5f);
    const auto texts = d.labelTexts(d.find<MainMenuLayer>());
    EXPECT_NE(std::find(texts.begin(), texts.end(), " : Rune"), texts.end());
    for (const std::string& text : texts)
        EXPECT_TRUE(engine::FontRegistry::instance().canDraw("godo-b.ttf", text)) << text;
    shot("status_bar_nickname.png");
}

TEST_F(Title, AFailedSignInLeavesTheTitleUpAndItsRetryGoesOn)
{
    // A server that has gone: the sign-in cannot connect.
    startServer();
    registerPlayer("Rune");
    const int port = server->port();
    server->stop();
    showTitle();
    ASSERT_TRUE(stepUntil([&] { return topPopup() != nullptr; }));
    EXPECT_EQ(d.find<MainMenuLayer>(), nullptr);
    EXPECT_TRUE(d.find<MainTitle>());
    d.step(0.5f);
    shot("title_sign_in_failed.png");

    server = std::make_unique<tessarion::server::StandInServer>(tessarion::server::StandInServerOptions{
        port, (folder / "server.db").string(), tessarion::server::StandInServer::defaultStagesFolder(), {}, {}});
    ASSERT_TRUE(server->start()) << server->error();
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    ASSERT_TRUE(reachMenu());
}

TEST(TitleVersion, TheVersionIsDrawnWithTheFramesOfItsCharacters)
{
    EXPECT_EQ(MainTitle::versionFrameText("V 1.0.3"), "v1c0c3");
    EXPECT_EQ(MainTitle::versionFrameText("2.10"), "2c10");
}

/// A saved game found at start-up, with the stage it was on.
class TitleResume : public Title, public ::testing::WithParamInterface<int>
{
};

TEST_P(TitleResume, ASavedGameIsAskedAboutOnlyWhileItsStageIsInTheTables)
{
    const int stage = GetParam();
    const bool playable = stage < 10;
    startServer();
    registerPlayer("Rune");
    showTitle();
    d.step(0.3f);
    // As if the start-up had found a game in progress on that stage.
    g_Data._bExistSaveGame = 1;
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_NORMAL, stage);
    const std::string question = KLocalizedString("alert_resume_game");
    ASSERT_TRUE(stepUntil([&] {
        if (isA(topPopup(), "DailyRewardLayer"))
            answer(POPUP_RESULT_OK);
        return shows(question) || d.find<MainMenuLayer>();
    }));
    EXPECT_EQ(shows(question), playable);
    if (playable) {
        d.step(0.5f);
        shot("title_resume_question.png");
        ASSERT_TRUE(answer(POPUP_RESULT_CANCEL));
        ASSERT_TRUE(reachMenu());
    }
    EXPECT_EQ(g_Data._bExistSaveGame, 0);
    EXPECT_FALSE(SecurePref::sharedInstance()->getBoolForKey("bPlayingGame", true));
}

INSTANTIATE_TEST_SUITE_P(Stages, TitleResume, ::testing::Values(2, 99999));

TEST_F(Title, AQuestStageStartedOnTheMapIsResumedFromTheTitle)
{
    startServer();
    registerPlayer("Rune");
    showTitle();
    ASSERT_TRUE(reachMenu());
    d.run(MainMenuLayer::scene(SUBLAYER_QUEST));
    d.step(0.3f);
    d.tap(engine::Vec2(234.5f, 205)); // the quest map's start button
    ASSERT_TRUE(stepUntil([&] { return d.find<PuzzleLayer_Quest>() != nullptr; }));
    d.step(1.5f);
    EXPECT_EQ(d.find<PuzzleLayer_Quest>()->startKind(), PLAY_START_QUEST_NEW);
    EXPECT_EQ(d.find<MainMenuLayer>(), nullptr);

    // The game goes away mid-stage and starts again: the title finds the stage and offers to go on with it.
    showTitle();
    const std::string question = KLocalizedString("alert_resume_game");
    ASSERT_TRUE(stepUntil([&] { return shows(question); }));
    d.step(0.5f);
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    ASSERT_TRUE(stepUntil([&] { return d.find<PuzzleLayer_Quest>() != nullptr; }));
    d.step(1.5f);
    EXPECT_EQ(d.find<PuzzleLayer_Quest>()->startKind(), PLAY_START_QUEST_RESUME);
    EXPECT_EQ(d.find<MainTitle>(), nullptr);
}

TEST_F(Title, ANewDayAtTheMenuSignsInAgainAndGivesThatDaysReward)
{
    // Noon: a day later is the next calendar day wherever the clock's zone is within twelve hours.
    constexpr std::int64_t kNoon = 1767225600 + 12 * 3600; // 1 January 2026
    startServerAt(kNoon);
    registerPlayer("Rune");
    showTitle();
    ASSERT_TRUE(reachMenu());
    LoginInfo* login = LoginInfo::sharedInstance();
    EXPECT_EQ(rewardPopups, 1);
    EXPECT_EQ(login->getLoginCount(), 1);
    const std::string dayChange = KLocalizedString("alert_day_change");
    d.step(0.5f);
    EXPECT_FALSE(shows(dayChange)) << "still the day of the sign-in";

    advanceClock(24 * 3600);
    const int gems = login->getGameStat()->getGemCount();
    // Back at the menu, as after a game: it sees the new day and sends the player to the title.
    d.run(MainMenuLayer::scene(SUBLAYER_SELECT_MODE));
    d.step(0.3f);
    ASSERT_TRUE(shows(dayChange));
    shot("mainmenu_day_change.png");
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.1f);
    EXPECT_EQ(d.find<MainMenuLayer>(), nullptr);
    ASSERT_TRUE(d.find<MainTitle>());
    ASSERT_TRUE(reachMenu());
    EXPECT_EQ(rewardPopups, 2) << "the second day's first login";
    EXPECT_EQ(login->getLoginCount(), 2);
    const auto reward = RewardInfo::getRewardInfo(2);
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->getRewardType(), REWARD_GEM);
    EXPECT_EQ(login->getGameStat()->getGemCount(), gems + reward->getAmount());
}

} // namespace

namespace {

/// A step of the sign-in that fails on its way through the proxy, for a player who is new or registered, and
/// whether the player is told (a step that is not needed to play is passed over).
struct SignInFault
{
    const char* command;
    Fault fault;
    bool newPlayer;
    bool told = true;
};

void PrintTo(const SignInFault& c, std::ostream* out)
{
    *out << c.command << " fault " << static_cast<int>(c.fault);
}

class TitleSignInFault : public Title, public ::testing::WithParamInterface<SignInFault>
{
protected:
    /// The notice of the command base: a plain popup, none of the sign-in's own.
    LayerPopup* notice() const
    {
        LayerPopup* popup = topPopup();
        return popup && typeid(*popup) == typeid(LayerPopup) ? popup : nullptr;
    }
    /// Goes on as a player would until the main menu: the notice's button, a touch on the bare title, the
    /// nickname popup's OK, the event and reward popups away.
    bool goOnToTheMenu()
    {
        return stepUntil([&] {
            LayerPopup* popup = topPopup();
            const bool busy = d.findByTag(TAG_LAYER_WAIT) || (popup && popup->getNumberOfRunningActions() > 0);
            if (busy) {
                return false;
            }
            if (!popup && d.find<MainTitle>())
                d.tap({160, 300});
            else if (isA(popup, "EventPopupLayer"))
                d.back();
            else if (popup) {
                notices += notice() != nullptr;
                answer(POPUP_RESULT_OK);
            }
            d.step(0.2f);
            return d.find<MainMenuLayer>() != nullptr;
        });
    }
    int notices = 0;
};

TEST_P(TitleSignInFault, TheStepsMessageShowsAndTheSignInGoesOnOnceTheServerAnswers)
{
    const SignInFault c = GetParam();
    viaProxy = true;
    startServer();
    testsupport::FaultProxy proxy(server->port());
    ASSERT_TRUE(proxy.listening());
    connectServices(proxy.url());
    if (!c.newPlayer)
        registerPlayer("Rune");
    proxy.breakCommand(c.command, c.fault);
    showTitle();
    if (c.newPlayer) {
        ASSERT_TRUE(stepUntil([&] { return isA(topPopup(), "LayerInputNick"); }));
        d.step(0.5f);
        ASSERT_TRUE(d.tap(d.find<engine::EditBox>()));
        d.type("Rune");
        d.pressReturn();
    }
    if (!c.told) {
        ASSERT_TRUE(goOnToTheMenu());
        EXPECT_GE(proxy.requestsOf(c.command), 1);
        EXPECT_EQ(notices, 0);
        return;
    }
    ASSERT_TRUE(stepUntil([&] { return notice() != nullptr; }));
    d.step(0.5f);
    EXPECT_GE(proxy.requestsOf(c.command), 1);
    EXPECT_EQ(d.find<MainMenuLayer>(), nullptr);
    std::string message;
    for (const std::string& text : d.labelTexts(notice()))
        message += text;
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find("ERROR"), std::string::npos) << message;
    EXPECT_EQ(message.find("alert_"), std::string::npos) << message;
    shot(std::string("signin_") + c.command + "_" + std::to_string(static_cast<int>(c.fault)) + ".png");

    proxy.mend();
    ASSERT_TRUE(goOnToTheMenu());
    EXPECT_GT(LoginInfo::sharedInstance()->getMemberUid(), 0);
    EXPECT_EQ(LoginInfo::sharedInstance()->getGameStat()->getNickname(), "Rune");
}

std::string faultName(const ::testing::TestParamInfo<SignInFault>& info)
{
    static const char* const kNames[] = {"None", "Status500", "EmptyReply", "NotJson", "Busy", "Refused"};
    return std::string(info.param.command) + "_" + kNames[static_cast<int>(info.param.fault)];
}

INSTANTIATE_TEST_SUITE_P(Steps, TitleSignInFault,
                         ::testing::Values(SignInFault{"RegisterMember", Fault::Status500, true},
                                           SignInFault{"RegisterMember", Fault::Refused, true},
                                           SignInFault{"GetRawData", Fault::NotJson, true},
                                           SignInFault{"GetRawData", Fault::EmptyReply, true},
                                           SignInFault{"StartGame", Fault::Busy, false},
                                           SignInFault{"StartGame", Fault::Refused, false},
                                           SignInFault{"StartGame", Fault::Status500, false},
                                           SignInFault{"GetMyRanking", Fault::NotJson, false, false}),
                         faultName);

TEST_F(Title, ABannerTheServerDoesNotHaveIsPassedOver)
{
    startServer({"spring.png", "summer.png"});
    std::filesystem::remove(folder / "events" / "spring.png");
    registerPlayer("Rune");
    showTitle();
    ASSERT_TRUE(reachMenu());
    EXPECT_EQ(eventPopups, 1) << "the notices are still shown";
    LoginInfo* login = LoginInfo::sharedInstance();
    ASSERT_EQ(login->getEventCount(), 2);
    EXPECT_EQ(std::filesystem::file_size(QXHttpRequest::getFilenameFromUrl(login->getEventItem(1)->getBannerUrl())),
              2048u);
}

} // namespace
