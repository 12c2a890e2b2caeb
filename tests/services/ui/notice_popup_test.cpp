// The commands' overlay and notices as the player sees them: the interface kit's real loading overlay and popup,
// drawn with the game's pictures.

#include "Classes/data/KDataBase.h"
#include "Classes/services/NativeEntries.h"
#include "Classes/services/ProtocolCheckServer.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/MenuLayerBase.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/MenuItem.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/Driver.h"

namespace {

class Caller : public engine::Ref
{
public:
    int done = 0;
    void onDone(ProtocolBase*) { ++done; }
};

TEST(GameNotices, AFailedCommandShowsTheRetryPopupAndTheRetrySendsItAgain)
{
    testsupport::Driver d;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("image2-hd.plist"); // as the title screen does
    RecordingHost host;
    setHost(&host);
    auto* scene = engine::Scene::create();
    auto* layer = engine::Layer::create();
    scene->addChild(layer);
    d.run(scene);
    // Answers the newest request the host has recorded, then runs a few frames so that the game
    // can take up the reply.
    auto answer = [&](const std::string& reply) {
        nativeentry::httpCommandCompleted(host.last().id, reply);
        d.step(0.05f);
    };
    // The tables first, with no layer to show anything on.
    ProtocolCheckServer::create(nullptr)->execute();
    answer(
        R"({"errorCode":0,"dataVersion":3,"body":{"mission":{"raws":[{"data":"1/1/1/1/0/0/0/100,50/x/1/1/1/1/1/10"}]}}})");
    answer(R"({"errorCode":0,"errorMsg":"OK"})");

    auto caller = engine::make_ref<Caller>();
    ProtocolCheckServer* command = ProtocolCheckServer::create(layer);
    command->setResultDelegate(caller.get(), &Caller::onDone);
    command->execute();
    d.step(0.05f);
    EXPECT_TRUE(d.findByTag(TAG_LAYER_WAIT, layer)) << "the loading overlay is over the layer while it waits";

    answer(R"({"errorCode":98,"errorMsg":"The server is busy"})");
    d.step(1.0f);
    EXPECT_FALSE(d.findByTag(TAG_LAYER_WAIT, layer));
    auto* popup = d.find<LayerPopup>(layer);
    // The searches below start from the popup; with a null root they would go through the whole
    // running scene instead.
    ASSERT_TRUE(popup);
    EXPECT_TRUE(d.findLabel("The server is busy", popup));
    // Returns false without drawing. The result is not checked, so the test does not depend on a
    // GL context.
    d.screenshot((std::filesystem::temp_directory_path() / "tessarion-retry-popup.png").string());

    // Stays null when no item has the tag; tap then returns false and the assertion ends the test.
    engine::MenuItem* retry = nullptr;
    for (auto* item : d.findAll<engine::MenuItem>(popup))
        if (item->getTag() == POPUP_RESULT_OK)
            retry = item;
    // Counted before the tap, so that sent + 1 means the retry issued exactly one more request.
    const size_t sent = host.sessions.size();
    ASSERT_TRUE(d.tap(retry));
    d.step(0.5f);
    ASSERT_EQ(host.sessions.size(), sent + 1);
    answer(R"({"errorCode":0,"errorMsg":"OK"})");
    // One call for the whole command: the error answer and the successful retry together add up to
    // 1, not 2.
    EXPECT_EQ(caller->done, 1);
    d.step(1.0f);
    EXPECT_FALSE(d.find<LayerPopup>(layer));
    // The host is a local declared after the driver and so destroyed before it; the pointer to it
    // is withdrawn first.
    setHost(nullptr);
}

} // namespace
