// The title and the sign-in against the real stand-in server: the way to the main menu, the banners, the resume
// question, and a sign-in that fails and is tried again.

#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/SelectModeLayer.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/PropValueSprite.h"
#include "desktop/host/DesktopServices.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "server/StandInServer.h"
#include "tests/frontend/FrontendFixture.h"

#include <algorithm>
#include <typeinfo>

namespace {

using frontendtest::FrontendTest;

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

} // namespace
