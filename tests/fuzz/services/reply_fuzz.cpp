// Feeds arbitrary reply texts to every server command, the raw data fetch and a download: none of them may crash,
// throw, or call a delegate for a reply that is not a success.

#include "Classes/services/NativeEntries.h"
#include "Classes/services/ProtocolBeginGame.h"
#include "Classes/services/ProtocolBuyItem.h"
#include "Classes/services/ProtocolCheckServer.h"
#include "Classes/services/ProtocolGetMyRanking.h"
#include "Classes/services/ProtocolGetRankings.h"
#include "Classes/services/ProtocolPopups.h"
#include "Classes/services/ProtocolRegisterMember.h"
#include "Classes/services/ProtocolSetScore.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/Host.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Stands in for the platform: no request leaves the process. It only remembers the newest
// session's id, which the fuzz loop then answers itself.
class FuzzHost : public Host
{
public:
    std::string lastSession;
    void createHttpSession(const std::string& id, const std::string&, const std::string&) override { lastSession = id; }
    // A constant tick keeps runs of the same input alike.
    int getCurrentTick() override { return 1000; }
};

// Popups that are tapped away at once, without retrying: each retry would only send the same reply again.
class DroppedPopups : public ProtocolPopups
{
public:
    void showLoading(engine::Node&) override {}
    void hideLoading(engine::Node&) override {}
    void showNotice(engine::Node&, const std::string&, const std::string&, std::function<void()>) override {}
};

class Caller : public engine::Ref
{
public:
    void onDone(ProtocolBase* command)
    {
        // A command may come without a request, so the pointer is tested first; one that has a
        // request must carry error code 0.
        if (command->getRequest() && command->getRequest()->getErrorCode() != 0)
            std::abort(); // a delegate for a failed reply
    }
    void onDownload(QXHttpRequest*) {}
};

// Built once and kept for all inputs. The host and popups are declared first, so they are
// destroyed last, after the scene, layer and caller.
struct World
{
    FuzzHost host;
    DroppedPopups popups;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<Caller> caller;

    World()
    {
        // The process id in the name keeps fuzzers running side by side out of each other's files.
        const auto folder = std::filesystem::temp_directory_path() / ("tessarion-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::FileUtils::instance().setWritablePath(folder.string() + "/");
        engine::Director::instance().setDrawingEnabled(false);
        // The host and popups are in place before the scene runs, so nothing started from it meets
        // the defaults.
        setHost(&host);
        ProtocolPopups::set(&popups);
        scene.reset(engine::Scene::create());
        layer.reset(engine::Layer::create());
        scene->addChild(layer.get());
        engine::Director::instance().runWithScene(scene.get());
        caller = engine::make_ref<Caller>();
    }
    void step() { engine::Director::instance().drawFrame(0.02f); }
};

// Takes the selector modulo 7; the fields some commands need get fixed values, so that only the
// reply varies.
ProtocolBase* makeCommand(std::uint8_t which, engine::Node* layer)
{
    switch (which % 7) {
    case 0:
        return ProtocolBeginGame::create(layer);
    case 1:
        return ProtocolGetMyRanking::create(layer);
    case 2:
        return ProtocolGetRankings::create(layer);
    case 3: {
        auto* c = ProtocolRegisterMember::create(layer);
        c->setNickname("fuzz");
        return c;
    }
    case 4: {
        auto* c = ProtocolBuyItem::create(layer);
        c->setPurchase("order", "qx_30gems", "data", "sig");
        return c;
    }
    case 5:
        return ProtocolCheckServer::create(layer);
    default: {
        auto* c = ProtocolSetScore::create(layer);
        c->setScore(10);
        return c;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made on the first input, before the size check, and shared by the later ones.
    static World world;
    if (size < 1)
        return 0;
    const std::uint8_t selector = data[0];
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);

    // 0xFF is kept for the download. Its url takes at most 64 bytes of the text, which also serves
    // whole as the reply.
    if (selector == 0xFF) {
        const std::string url = "http://cdn.example.org/" + reply.substr(0, 64);
        QXHttpRequest::create(url, QXHttpRequest::getFilenameFromUrl(url), world.caller.get(), &Caller::onDownload)
            ->execute();
    } else {
        // The top bit leaves out the layer: 0x85 is 133, a multiple of 7, so it begins a game with
        // a null layer, while 0x00 does so with the real one.
        ProtocolBase* command = makeCommand(selector, selector & 0x80 ? nullptr : world.layer.get());
        command->setResultDelegate(world.caller.get(), &Caller::onDone);
        command->execute();
    }
    // The same text answers each request that follows (the raw data fetch, the command, a hidden ranking).
    for (int round = 0; round < 4 && !world.host.lastSession.empty(); ++round) {
        const std::string session = world.host.lastSession;
        // Cleared before the answer is delivered: completing a session may open the next, and
        // clearing afterwards would lose its id.
        world.host.lastSession.clear();
        nativeentry::httpCommandCompleted(session, reply);
        world.step();
    }
    // One more frame, run even when no session was opened, for work left to the next frame.
    world.step();
    return 0;
}
