/*
 * Drives menu layers over a test screen and checks how they open, slide, close and answer the back
 * key. A Stage supplies the parent screen and a driver that feeds touches, keys and time. opened()
 * puts a layer over that screen and sends its close report to the screen, which gathers the
 * reports in closed. The tests then let frames or seconds pass and read taps, closed and
 * getParent(). The last four tests leave closing aside and check the helpers for children,
 * pictures, buttons and sounds.
 */
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/MenuLayerBase.h"
#include "engine/actions/InstantActions.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/ui/UiScreen.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::kButton;
using uitest::Screen;
using uitest::Stage;

namespace {

/// A sub-screen that takes the back key, as most of the menu's screens do.
class BackLayer : public MenuLayerBase
{
public:
    // Returning true is what lets the back key close the layer; a plain MenuLayerBase stays open
    // on the same key.
    bool handleBackButton() override { return true; }
};

/// Opens a layer over the screen, kept so that a test may look at it once it has closed.
template <class T = MenuLayerBase> RefPtr<T> opened(Stage& s, LayerAnimType type)
{
    // The reference held here keeps the layer alive after its parent drops it, so getParent() can
    // still be asked once it has closed.
    RefPtr<T> layer(engine::create<T>());
    layer->setCloseHandler(s.screen, &Screen::onClosed);
    layer->addLayerToParent(s.screen, type);
    return layer;
}

} // namespace

TEST(MenuLayerBase, SlideBlocksTheParentUntilItEnds)
{
    const struct
    {
        LayerAnimType type;
        // Where the layer stands as soon as it is added: one full height (568) or width (320) away
        // from its resting place at 0, 0.
        Vec2 start;
    } cases[] = {{LAYER_ANIM_TOP, {0, 568}},
                 {LAYER_ANIM_BOTTOM, {0, -568}},
                 {LAYER_ANIM_LEFT, {-320, 0}},
                 {LAYER_ANIM_RIGHT, {320, 0}}};
    Stage s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // All four cases share one screen, so the count starts again here. The closed list is left
        // to grow, which is why its last entry is the one compared below.
        s.screen->taps = 0;
        auto layer = opened(s, c.type);
        EXPECT_EQ(layer->getPosition(), c.start);
        s.driver.tap(kButton); // two frames: still sliding
        EXPECT_EQ(s.screen->taps, 0);
        s.driver.step(0.2f);
        EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
        // The block ends with the slide and not with the layer: the button under the open layer
        // works again. A count of exactly 1 also shows that the tap made during the slide was
        // dropped and not kept for later.
        EXPECT_FALSE(s.screen->isInputBlocked());
        s.driver.tap(kButton);
        EXPECT_EQ(s.screen->taps, 1);

        layer->closeLayer();
        s.driver.frames(2);
        EXPECT_EQ(layer->getParent(), s.screen) << "a sliding close leaves only when the slide ends";
        s.driver.step(0.2f);
        EXPECT_EQ(s.screen->closed.back(), layer.get());
        EXPECT_EQ(layer->getParent(), nullptr);
    }
}

TEST(MenuLayerBase, ClosedAtOnceTellsItsHandlerWhileStillAdded)
{
    Stage s;
    auto layer = opened(s, LAYER_ANIM_NONE);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    // Starts as null, so the check below also fails if the handler is never called.
    Node* parentWhenTold = nullptr;
    layer->setCloseHandler([&](Node* closed) { parentWhenTold = closed->getParent(); });
    // No frame runs between this call and the checks, so without a slide both the report and the
    // removal happen inside closeLayer(), the report first.
    layer->closeLayer();
    EXPECT_EQ(parentWhenTold, s.screen);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST(MenuLayerBase, HandlerRunsOnceHoweverOftenTheCloseIsAsked)
{
    Stage s;
    for (LayerAnimType type : {LAYER_ANIM_NONE, LAYER_ANIM_LEFT}) {
        s.screen->closed.clear();
        auto layer = opened(s, type);
        s.driver.step(0.2f);
        // Two requests in the same frame, then a third a few frames later. By the third, the layer
        // without animation has already left its parent, while the other was asked to slide out
        // three frames before.
        layer->closeLayer();
        layer->closeLayer();
        s.driver.frames(3);
        layer->closeLayer();
        s.driver.step(0.5f);
        EXPECT_EQ(s.screen->closed.size(), 1u) << "type " << type;
    }
}

TEST(MenuLayerBase, BackKeyClosesOnlyALayerThatTakesIt)
{
    Stage s;
    // Stays open beneath the second layer throughout, to show that a back key taken by the upper
    // layer does not reach past it.
    auto plain = opened(s, LAYER_ANIM_NONE);
    s.driver.back();
    EXPECT_EQ(plain->getParent(), s.screen);
    EXPECT_TRUE(s.screen->closed.empty());

    auto taker = opened<BackLayer>(s, LAYER_ANIM_NONE);
    s.driver.back();
    EXPECT_EQ(taker->getParent(), nullptr);
    EXPECT_EQ(plain->getParent(), s.screen);
    ASSERT_EQ(s.screen->closed.size(), 1u);
    EXPECT_EQ(s.screen->closed[0], taker.get());
}

TEST(MenuLayerBase, LoadingOverlayKeepsTheLayerOpenUntilItGoes)
{
    Stage s;
    auto layer = opened<BackLayer>(s, LAYER_ANIM_LEFT);
    s.driver.step(0.2f);
    // The overlay is a child of the layer itself, and while it is shown both closeLayer() and the
    // back key are refused. The 0.3 s that follow would be enough for a slide out, so the layer is
    // seen to stay and not merely to be slow.
    LayerWait::showLoading(layer.get(), true);
    layer->closeLayer();
    s.driver.back();
    s.driver.step(0.3f);
    EXPECT_EQ(layer->getParent(), s.screen);
    EXPECT_TRUE(s.screen->closed.empty());

    LayerWait::hideLoading(layer.get());
    s.driver.back(); // the overlay is on its way out: its tag is gone already
    s.driver.step(0.3f);
    EXPECT_EQ(layer->getParent(), nullptr);
    // One report in all: the two refused requests were not saved up to run after the overlay went.
    EXPECT_EQ(s.screen->closed.size(), 1u);
}

TEST(MenuLayerBase, ClosingDuringTheSlideInFreesTheParent)
{
    Stage s;
    auto layer = opened<BackLayer>(s, LAYER_ANIM_BOTTOM);
    // Two frames leave the slide in unfinished, so the parent is still blocked when the back key
    // comes. That block must not outlive the layer, or the screen would take no more touches.
    s.driver.frames(2);
    s.driver.back();
    s.driver.step(0.5f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(s.screen->isInputBlocked());
    s.driver.tap(kButton);
    EXPECT_EQ(s.screen->taps, 1);
}

TEST(MenuLayerBase, RemoveChildrenWithTagTakesEveryOne)
{
    Stage s;
    // The sevens stand in pairs on both sides of the 3. A loop that removes a child and then steps
    // forward would skip the second of a pair, and the last pair also tries the end of the list.
    for (int tag : {7, 7, 3, 7, 7})
        s.screen->addSprite("circle.png", {0.5f, 0.5f}, {20, 20}, 0, nullptr, tag);
    s.screen->removeChildrenWithTag(7);
    int sevens = 0, threes = 0;
    for (const auto& child : s.screen->getChildren()) {
        sevens += child->getTag() == 7;
        threes += child->getTag() == 3;
    }
    EXPECT_EQ(sevens, 0);
    EXPECT_EQ(threes, 1);
}

TEST(MenuLayerBase, MissingPicturesAddNothing)
{
    Stage s;
    // The screen has children of its own, so the count is compared with this one and not with
    // zero.
    const std::size_t before = s.screen->getChildrenCount();
    EXPECT_EQ(s.screen->addSprite("no_such_picture.png", {0, 0}, {0, 0}), nullptr);
    EXPECT_EQ(s.screen->addSpriteFrame("no_such_frame.png", {0, 0}, {0, 0}), nullptr);
    EXPECT_EQ(s.screen->createMenuItemSprite("no_such_picture.png", &Screen::onButton, {0, 0}, {0, 0}), nullptr);
    // Here the pressed picture exists and the normal one does not; that alone must stop the item
    // from being made.
    EXPECT_EQ(s.screen->CreateMenuItem9("no_such_frame.png", "circle.png", &Screen::onButton), nullptr);
    EXPECT_EQ(s.screen->getChildrenCount(), before);
}

TEST(MenuLayerBase, PressedPictureStaysCentredOverTheNormalOne)
{
    Stage s;
    const struct
    {
        const char* name;
        MenuItemSprite* item;
    } cases[] = {
        {"3", s.screen->CreateMenuItem3("circle.png", "circle.png", &Screen::onButton)},
        {"9", s.screen->CreateMenuItem9("circle.png", "circle.png", &Screen::onButton)},
        {"6", s.screen->CreateMenuItem6("12", "circle.png", "circle.png", &Screen::onButton)},
        {"FileName", s.screen->CreateMenuItemFileName("ui_bg.png", "ui_bg.png", &Screen::onButton)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the test on a null item, since the lines below read through the pointer.
        ASSERT_NE(c.item, nullptr);
        Rect normal = c.item->getNormalImage()->getBoundingBox();
        Rect pressed = c.item->getSelectedImage()->getBoundingBox();
        EXPECT_NEAR(pressed.getMidX(), normal.getMidX(), 0.01f);
        EXPECT_NEAR(pressed.getMidY(), normal.getMidY(), 0.01f);
    }
    // Index 2 is the row named "6", the call that was given "12", so the order of the table
    // matters. The cast gives null both when no child has the tag and when that child is not a
    // label.
    auto* badge =
        dynamic_cast<LabelTTF*>(cases[2].item->getNormalImage()->getChildByTag(MenuLayerBase::kCountBadgeTag));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getString(), "12");
}

TEST(MenuLayerBase, SoundActionPlaysItsDataWord)
{
    Stage s;
    // Forgets whatever was played while the stage was set up, so the list below holds the action's
    // sound alone.
    s.driver.clearSounds();
    // soundData() packs the sound number into the data word that the action hands to
    // soundActionPlay(); 5 must come out as wavTouch_01.ogg.
    s.screen->runAction(CallFuncN::create(s.screen, &MenuLayerBase::soundActionPlay, MenuLayerBase::soundData(5)));
    s.driver.frames(2);
    EXPECT_EQ(s.driver.soundsPlayed(), std::vector<std::string>{"wavTouch_01.ogg"});
}
