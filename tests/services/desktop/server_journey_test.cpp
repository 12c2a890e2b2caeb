// The game's services end to end: the commands, a banner download and a store purchase through the desktop host,
// against the real stand-in server on loopback.

#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/services/AndroidInAppManager.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/InAppResult.h"
#include "Classes/services/ProtocolBeginGame.h"
#include "Classes/services/ProtocolBuyItem.h"
#include "Classes/services/ProtocolCheckServer.h"
#include "Classes/services/ProtocolGetRankings.h"
#include "Classes/services/ProtocolRegisterMember.h"
#include "Classes/services/ProtocolSetScore.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopServices.h"
#include "engine/base/RefString.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "server/StandInServer.h"
#include "tests/services/ServicesFixture.h"

#include <SDL.h>
#include <fstream>

namespace {

namespace fs = std::filesystem;

/// Plays the screens' part: keeps each finished command, and buys as the shop does when the store reports.
class Screen : public engine::Ref
{
public:
    std::vector<engine::RefPtr<ProtocolBase>> finished;
    std::vector<int> downloads;
    std::string lastIap;
    void onCommand(ProtocolBase* command) { finished.emplace_back(command); }
    void onDownload(QXHttpRequest* request) { downloads.push_back(request->getErrorCode()); }
    void onIapResult(engine::Ref* object)
    {
        lastIap = static_cast<engine::RefString*>(object)->getString();
        const auto pending = InAppResult::getInAppResult();
        if (!pending || std::stoi(lastIap) < 0)
            return;
        ProtocolBuyItem* buy = ProtocolBuyItem::create(layer);
        buy->setPurchase(pending->orderId, pending->productId, pending->signedData, pending->signature);
        buy->setResultDelegate(this, &Screen::onCommand);
        buy->execute();
    }
    engine::Node* layer = nullptr;
};

class ServerJourney : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        const fs::path events = folder / "events";
        fs::create_directories(events);
        std::ofstream(events / "events.tsv") << "id\ttype\tbanner\tlink\n1\t0\tspring.png\t-\n";
        std::ofstream(events / "spring.png") << std::string(2048, 's');
        server = std::make_unique<tessarion::server::StandInServer>(
            tessarion::server::StandInServerOptions{0,
                                                    (folder / "server.db").string(),
                                                    tessarion::server::StandInServer::defaultStagesFolder(),
                                                    events.string(),
                                                    {}});
        ASSERT_TRUE(server->start()) << server->error();
        std::string error;
        services = DesktopServices::start(
            {folder.string() + "/", "http://127.0.0.1:" + std::to_string(server->port()), "1.0.0", nullptr}, error);
        ASSERT_TRUE(services) << error;

        scene.reset(engine::Scene::create());
        layer.reset(engine::Layer::create());
        scene->addChild(layer.get());
        engine::Director::instance().runWithScene(scene.get());
        screen->layer = layer.get();
    }
    void TearDown() override
    {
        services.reset();
        server->stop();
        ServicesFixture::TearDown();
    }

    /// Runs a command over the layer and waits until it and everything it set off are done.
    template <class T> T* run(T* command)
    {
        command->setResultDelegate(screen.get(), &Screen::onCommand);
        const size_t before = screen->finished.size();
        command->execute();
        EXPECT_TRUE(pumpUntil([&] { return screen->finished.size() > before && QXHttpRequest::inFlightCount() == 0; }))
            << command->getCommandName();
        EXPECT_TRUE(popups.notices.empty()) << popups.notices.front().message;
        return command;
    }
    GameStat& stat() { return *LoginInfo::sharedInstance()->getGameStat(); }

    std::unique_ptr<tessarion::server::StandInServer> server;
    std::unique_ptr<DesktopServices> services;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<Screen> screen = engine::make_ref<Screen>();
};

TEST_F(ServerJourney, SignInRegisterRankBuyAndReport)
{
    // Sign-in fetches the tables first, then the statistics; the welcome gift comes with the first one.
    run(ProtocolBeginGame::create(layer.get()));
    EXPECT_GT(MissionInfo::getAllMissionCount(GAMEMODE_EASY), 0);
    EXPECT_TRUE(stat().getHasGameStat());
    EXPECT_GT(stat().getGemCount(), 0);
    ASSERT_EQ(LoginInfo::sharedInstance()->getEventCount(), 1);

    // The event banner is downloaded into the data folder.
    const std::string banner = LoginInfo::sharedInstance()->getEventItem(0)->getBannerUrl();
    const std::string path = QXHttpRequest::getFilenameFromUrl(banner);
    QXHttpRequest::create(banner, path, screen.get(), &Screen::onDownload)->execute();
    ASSERT_TRUE(pumpUntil([&] { return !screen->downloads.empty(); }));
    EXPECT_EQ(screen->downloads[0], 0);
    EXPECT_EQ(fs::file_size(path), 2048u);

    ProtocolRegisterMember* registration = ProtocolRegisterMember::create(layer.get());
    registration->setNickname("Rune😀");
    run(registration);
    EXPECT_GT(LoginInfo::sharedInstance()->getMemberUid(), 0);
    EXPECT_EQ(services->host().identity().nickname(), "Rune😀");

    run(ProtocolCheckServer::create(layer.get()));

    // A purchase goes from the store's thread through the poll to the shop, and the server credits it.
    AndroidInAppManager::sharedInstance()->startInAppManager();
    EventDispatcher::sharedInstance()->registerObserver(EVENT_IAP_RESULT, screen.get(), &Screen::onIapResult);
    const int gems = stat().getGemCount();
    const size_t before = screen->finished.size();
    ASSERT_TRUE(MyInApp_SendPurchaseItemID(KV_QX_30GEMS));
    ASSERT_TRUE(pumpUntil([&] { return screen->finished.size() > before; }));
    EXPECT_EQ(screen->lastIap, "7");
    EXPECT_EQ(stat().getGemCount(), gems + 30);
    EventDispatcher::sharedInstance()->unregisterObserver(EVENT_IAP_RESULT, screen.get(), &Screen::onIapResult);

    // A finished game's new bests are reported without a layer, and show in the weekly board.
    ProtocolSetScore::reportScore(GAMEMODE_EASY, 1200, 30, 2);
    ASSERT_TRUE(pumpUntil([] { return QXHttpRequest::inFlightCount() == 0; }));
    EXPECT_EQ(stat().getGameRank(GAMEMODE_EASY), 1) << "the hidden rank request after the report";
    ProtocolGetRankings* rankings = ProtocolGetRankings::create(layer.get());
    rankings->setRankingType(2);
    run(rankings);
    const Json::Value body = rankings->getRankingBody();
    EXPECT_EQ(body["myScore"].asInt(), 1200);
    EXPECT_EQ(body["myRank"].asInt(), 1);
    ASSERT_EQ(body["rankList"].size(), 1u);
    EXPECT_EQ(body["rankList"][0]["nickname"].asString(), "Rune😀");
}

TEST(DesktopServicesStart, WithNoAddressTheServerRunsInsideTheProgram)
{
    const fs::path folder = fs::temp_directory_path() / ("tessarion-in-process-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string error;
    {
        auto services = DesktopServices::start({folder.string() + "/", "", "1.0.0", nullptr}, error);
        ASSERT_TRUE(services) << error;
        EXPECT_EQ(services->serverUrl().rfind("http://127.0.0.1:", 0), 0u);
        EXPECT_EQ(QXHttpRequest::serverBaseUrl(), services->serverUrl());
        EXPECT_EQ(&currentHost(), &services->host());
        EXPECT_TRUE(fs::exists(folder / "server" / "tessarion.db"));
    }
    EXPECT_EQ(dynamic_cast<DesktopHost*>(&currentHost()), nullptr) << "the host is unset when the services end";
    EXPECT_FALSE(DesktopServices::start({folder.string() + "/", "file:///etc", "1.0.0", nullptr}, error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(folder);
}

// The services may start on a thread of their own while the main thread opens the window, and SDL's locale query
// walks a hint list that the window's start changes without a lock: the region is read by the caller and handed
// over, and the services ask SDL nothing.
TEST(DesktopServicesStart, TheRegionIsTheOneHandedOverAndSDLIsNotAsked)
{
    const fs::path folder = fs::temp_directory_path() / ("tessarion-region-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "fr_CA"));
    ASSERT_EQ(Identity::localeRegion(), "CA") << "SDL's locales are what this test sets";
    std::string error;
    {
        auto services =
            DesktopServices::start({folder.string() + "/", "http://127.0.0.1:1", "1.0.0", nullptr, "NZ"}, error);
        ASSERT_TRUE(services) << error;
        EXPECT_EQ(services->host().identity().region(), "NZ");
    }
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
    fs::remove_all(folder);
}

} // namespace
