/*
 * Checks the two overlays that hold touches back from a screen: the toast, which ends by itself
 * and reports it, and the loading ring, which stays until it is hidden. The toast tests run a
 * PlayScreen and register it in g_Data, where the toast looks for the screen to tell when it ends.
 * The ring tests use the ordinary Stage and follow an overlay by its tag, which it loses as soon
 * as it is hidden, while it is still fading.
 */
#include "Classes/data/KGlobalData.h"
#include "Classes/ui/LayerMessage.h"
#include "Classes/ui/LayerMessageDelegate.h"
#include "Classes/ui/LayerWait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/ui/UiScreen.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::kButton;
using uitest::Stage;

namespace {

/// A play screen as the toast sees it: a board of plain touches, an in-game bar button at the top, and the
/// item-in-use state that the toast's end clears.
class PlayScreen : public Layer, public LayerMessageDelegate
{
public:
    bool init() override
    {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        // Without this picture the screen still works; it just has no backdrop. The z of -1 keeps
        // it behind the bar.
        if (Sprite* backdrop = Sprite::create("common_ui_bg.png")) {
            backdrop->setPosition({160, 284});
            addChild(backdrop, -1);
        }
        Sprite* picture = Sprite::create("circle.png");
        auto* bar = MenuItemSprite::create(picture, nullptr, nullptr, [this](Ref*) { ++barTaps; });
        bar->setPosition({160, 540});
        addChild(Menu::createWithItem(bar));
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { ++boardTouches; }
    void onLayerMessageEnded() override { itemInUse = false; }

    int boardTouches = 0;
    int barTaps = 0;
    // Starts as true so that the toast's report shows as a change to false.
    bool itemInUse = true;
};

/// Runs a play screen in a scene of its own.
PlayScreen* runPlayScreen(testsupport::Driver& d)
{
    SpriteFrameCache::instance().addSpriteFramesWithFile("image2-hd.plist");
    Scene* scene = Scene::create();
    auto* play = engine::create<PlayScreen>();
    scene->addChild(play);
    d.run(scene);
    return play;
}

constexpr Vec2 kBoard{160, 300};
// Touch points count down from the top and node positions up from the bottom, so the bar button at
// y 540 on a screen 568 high is touched at 28.
constexpr Vec2 kBar{160, 28};

// Counts by type and not by tag, so an overlay that is fading out and has lost its tag is counted
// too.
int overlaysOn(const Node* node)
{
    int count = 0;
    for (const auto& child : node->getChildren())
        count += dynamic_cast<LayerWait*>(child.get()) != nullptr;
    return count;
}

} // namespace

TEST(LayerMessage, BoardAndBarRestUntilTheToastEnds)
{
    testsupport::Driver d;
    PlayScreen* play = runPlayScreen(d);
    // The toast's end is reported through this global pointer, not to the node that show() was
    // given.
    g_Data._pPuzzleMessage = play;

    LayerMessage::show(play, "You already use this item!");
    d.step(0.3f);
    EXPECT_NE(d.findLabel("You already use this item!"), nullptr);
    d.screenshot("toast.png");
    d.tap(kBoard);
    d.tap(kBar);
    // With the 0.3 s above and the frames of the taps, a little over 1.5 s have passed, and the
    // toast must still be holding touches back.
    d.step(1.2f);
    d.tap(kBoard);
    EXPECT_EQ(play->boardTouches, 0);
    EXPECT_EQ(play->barTaps, 0);
    EXPECT_TRUE(play->itemInUse);

    d.step(0.2f); // 1.7 s and a little since it began
    EXPECT_EQ(d.find<LayerMessage>(), nullptr);
    EXPECT_FALSE(play->itemInUse);
    d.tap(kBoard);
    d.tap(kBar);
    // One touch each: the earlier taps were dropped, and the tap on the bar did not reach the
    // board as well.
    EXPECT_EQ(play->boardTouches, 1);
    EXPECT_EQ(play->barTaps, 1);
    // The play screen goes away with the driver, so the pointer must not be left for the next test
    // to find.
    g_Data._pPuzzleMessage = nullptr;
}

TEST(LayerMessage, WithNoClassicScreenTheQuestScreenHearsTheEnd)
{
    testsupport::Driver d;
    PlayScreen* quest = runPlayScreen(d);
    // The quest screen is told when this pointer is null, so it is cleared here and not assumed to
    // be.
    g_Data._pPuzzleMessage = nullptr;
    g_Data._pPuzzleMessageQuest = quest;
    LayerMessage::show(quest, "No more hints!");
    d.step(1.8f);
    EXPECT_FALSE(quest->itemInUse);
    EXPECT_TRUE(quest->isTouchEnabled());
    g_Data._pPuzzleMessageQuest = nullptr;
}

TEST(LayerWait, OneOverlayANodeWhateverTheCalls)
{
    Stage s;
    LayerWait::showLoading(s.screen, true);
    // The second call finds the tagged overlay and adds nothing, even though it asks for a still
    // ring.
    LayerWait::showLoading(s.screen, false);
    EXPECT_EQ(overlaysOn(s.screen), 1);
    s.driver.tap(kButton);
    EXPECT_EQ(s.screen->taps, 0) << "the overlay keeps touches from the node";

    LayerWait::hideLoading(s.screen);
    LayerWait::showLoading(s.screen, true); // while the old one fades
    // Hiding took the tag from the old overlay, so showLoading() did not find it and made a new
    // one. Both are there until the old one has faded, and the tag leads to the new one.
    EXPECT_EQ(overlaysOn(s.screen), 2);
    EXPECT_NE(s.screen->getChildByTag(TAG_LAYER_WAIT), nullptr);
    s.driver.step(0.6f);
    EXPECT_EQ(overlaysOn(s.screen), 1);

    LayerWait::hideLoading(s.screen);
    s.driver.step(0.6f);
    EXPECT_EQ(overlaysOn(s.screen), 0);
    // Hiding where nothing is shown, and either call on a null node, does nothing.
    LayerWait::hideLoading(s.screen);
    LayerWait::showLoading(nullptr, true);
    LayerWait::hideLoading(nullptr);
    s.driver.tap(kButton);
    EXPECT_EQ(s.screen->taps, 1);
}

TEST(LayerWait, StillRingIsThereAtOnceAndDoesNotTurn)
{
    const struct
    {
        bool spin;
    } cases[] = {{false}, {true}};
    Stage s;
    for (const auto& c : cases) {
        LayerWait::showLoading(s.screen, c.spin);
        Node* overlay = s.screen->getChildByTag(TAG_LAYER_WAIT);
        ASSERT_NE(overlay, nullptr);
        Sprite* ring = nullptr;
        for (Sprite* sprite : s.driver.findAll<Sprite>(overlay)) {
            // The ring is known by its place, the middle of the 320 by 568 screen; sprites of the
            // overlay that stand elsewhere are passed over.
            if (sprite->getPosition() == Vec2(160, 284))
                ring = sprite;
        }
        ASSERT_NE(ring, nullptr);
        // A turning ring fades in from 0, while a still one is fully there in the frame it is
        // added. After a second both are opaque.
        EXPECT_EQ(ring->getOpacity(), c.spin ? 0 : 255);
        s.driver.step(1);
        EXPECT_EQ(ring->getOpacity(), 255);
        EXPECT_EQ(ring->getRotation() != 0, c.spin);
        if (!c.spin)
            s.driver.screenshot("loading.png");
        // Needed before the next case: with this overlay still tagged, the next showLoading()
        // would add nothing and the still ring would be examined again.
        LayerWait::hideLoading(s.screen);
        s.driver.step(0.6f);
    }
}
