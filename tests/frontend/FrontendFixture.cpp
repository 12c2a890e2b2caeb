#include "tests/frontend/FrontendFixture.h"

#include "Classes/data/LoginInfo.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/ProtocolRegisterMember.h"
#include "Classes/services/QXHttpRequest.h"
#include "desktop/host/DesktopServices.h"
#include "engine/base/RefString.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/MenuItem.h"
#include "server/StandInServer.h"

#include <cstdlib>
#include <fstream>

namespace frontendtest {

namespace fs = std::filesystem;

BusLog::BusLog()
{
    auto* bus = EventDispatcher::sharedInstance();
    bus->registerObserver(EVENT_SELECT_MODE, this, &BusLog::onSelectMode);
    bus->registerObserver(EVENT_SHOP, this, &BusLog::onShop);
    bus->registerObserver(EVENT_HELP, this, &BusLog::onHelp);
}

// The bus is shared and outlives this log, so each registration of the constructor is undone here;
// a later event would otherwise call a destroyed object.
BusLog::~BusLog()
{
    auto* bus = EventDispatcher::sharedInstance();
    bus->unregisterObserver(EVENT_SELECT_MODE, this, &BusLog::onSelectMode);
    bus->unregisterObserver(EVENT_SHOP, this, &BusLog::onShop);
    bus->unregisterObserver(EVENT_HELP, this, &BusLog::onHelp);
}

void BusLog::onSelectMode(engine::Ref* object)
{
    // The cast is unchecked, so this event must carry a RefString. A payload of "quest" is logged
    // as "select_mode:quest".
    posted.push_back("select_mode:" + static_cast<engine::RefString*>(object)->getString());
}

void BusLog::onShop(engine::Ref*)
{
    posted.push_back("shop");
}

void BusLog::onHelp(engine::Ref*)
{
    posted.push_back("help");
}

void loadSheets()
{
    for (const char* sheet : {"image1-hd.plist", "image2-hd.plist", "AT_QuestMode.plist", "AT_PuzzleBoard.plist",
                              "AT_Nations.plist", "AT_Version.plist"})
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

FrontendTest::FrontendTest() = default;
FrontendTest::FrontendTest(testsupport::Driver::Options options) : d(std::move(options)) {}
FrontendTest::~FrontendTest() = default;

void FrontendTest::SetUp()
{
    folder = d.dataFolder() + "-fixture";
    // Clears what a run that never reached TearDown may have left.
    fs::remove_all(folder);
    fs::create_directories(folder);
    loadSheets();
}

// The services go first, while the server they talk to is still up. The folder goes last, as it
// holds the server's database. A test that started no server has a null pointer here.
void FrontendTest::TearDown()
{
    services.reset();
    if (server)
        server->stop();
    fs::remove_all(folder);
}

void FrontendTest::startServerAt(std::int64_t seconds, const std::vector<std::string>& bannerNames)
{
    // Must be set before startServer, which gives the server this pinned time only if it finds a
    // clock.
    clock = std::make_shared<std::int64_t>(seconds);
    d.setWallClock(seconds);
    startServer(bannerNames);
}

// Needs a clock from startServerAt, as the pointer is null without one. Server and driver move by
// the same amount and so keep agreeing on the time.
void FrontendTest::advanceClock(std::int64_t seconds)
{
    *clock += seconds;
    d.advanceWallClock(seconds);
}

void FrontendTest::startServer(const std::vector<std::string>& bannerNames)
{
    // Stays empty when there are no banners, and the server then gets no events folder.
    std::string events;
    if (!bannerNames.empty()) {
        const fs::path dir = folder / "events";
        fs::create_directories(dir);
        std::ofstream table(dir / "events.tsv");
        table << "id\ttype\tbanner\tlink\n";
        int id = 1;
        for (const std::string& name : bannerNames) {
            // Ids count up from 1: a first banner "a.png" gives the fields 1, 0, a.png and -.
            table << id++ << "\t0\t" << name << "\t-\n";
            // The file is 2048 letters b, not a real picture.
            std::ofstream(dir / name) << std::string(2048, 'b');
        }
        events = dir.string();
    }
    // Port 0 lets the system choose a free one, which is read back below. The time function holds
    // its own share of the clock, so the value lives as long as the server may ask for it.
    server = std::make_unique<tessarion::server::StandInServer>(tessarion::server::StandInServerOptions{
        0, (folder / "server.db").string(), tessarion::server::StandInServer::defaultStagesFolder(), events,
        clock ? std::function<std::int64_t()>([pinned = clock] { return *pinned; }) : std::function<std::int64_t()>()});
    ASSERT_TRUE(server->start()) << server->error();
    // With a proxy in between, the test calls connectServices itself with the address of the
    // proxy.
    if (!viaProxy)
        connectServices("http://127.0.0.1:" + std::to_string(server->port()));
}

void FrontendTest::connectServices(const std::string& serverUrl)
{
    std::string error;
    services = DesktopServices::start({d.dataFolder() + "/", serverUrl, "V 1.0.3", nullptr}, error);
    ASSERT_TRUE(services) << error;
}

void FrontendTest::registerPlayer(const std::string& nickname)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    d.run(scene);
    ProtocolRegisterMember* registration = ProtocolRegisterMember::create(layer);
    registration->setNickname(nickname);
    registration->execute();
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(stepUntil([] { return LoginInfo::sharedInstance()->getMemberUid() > 0; }));
    // The member id can arrive while other requests are still open; waiting for them keeps their
    // replies out of the test that follows.
    ASSERT_TRUE(stepUntil([] { return QXHttpRequest::inFlightCount() == 0; }));
}

// Takes the last shown popup in the order findAll returns them, or null if none is shown.
LayerPopup* FrontendTest::topPopup() const
{
    LayerPopup* top = nullptr;
    for (LayerPopup* popup : d.findAll<LayerPopup>())
        if (testsupport::Driver::isShown(popup))
            top = popup;
    return top;
}

// The result is matched against the tags of the items in the top popup only, so a popup below with
// the same tag is not touched. Returns false without a tap when there is no popup or no shown item
// with that tag.
bool FrontendTest::answer(int result)
{
    LayerPopup* popup = topPopup();
    if (!popup)
        return false;
    for (engine::Node* node : d.nodes(popup)) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item && item->getTag() == result && testsupport::Driver::isShown(item))
            return d.tap(item);
    }
    return false;
}

bool FrontendTest::shows(const std::string& text) const
{
    return d.findLabel(text) != nullptr;
}

std::string FrontendTest::shot(const std::string& name) const
{
    // TESSARION_SHOTS keeps the pictures for a look; otherwise they go with the test's folder.
    const char* keep = std::getenv("TESSARION_SHOTS");
    std::string path = ((keep ? fs::path(keep) : folder) / name).string();
    d.screenshot(path);
    return path;
}

} // namespace frontendtest
