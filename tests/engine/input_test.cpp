/*
 * Drives scripted touches and back-key presses through the engine's dispatchers and compares what
 * the layers heard with an exact list. Each helper layer appends a line to one shared log from its
 * handlers, so a test checks who was called and in which order. The fixture starts an empty scene;
 * a test adds layers to it, sends input through the driver or straight to the touch dispatcher,
 * then compares. The log is a global that outlives the fixture, so it has to be emptied before the
 * events a test wants to count.
 */
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Layer;
using engine::Touch;
using testsupport::Driver;

namespace {

std::vector<std::string> g_log;

/// A layer that claims touches as a targeted handler and writes what it hears.
class Probe : public Layer
{
public:
    std::string name;
    // Read afresh on every ask, so a test can flip it between two touches without registering the
    // layer again.
    bool claims = false;
    bool swallows = true;

    // The fields and the priority are set before touches are turned on, because registration reads
    // both the priority and the swallow flag.
    static Probe* make(const std::string& name, int priority, bool claims, bool swallows = true)
    {
        auto* probe = engine::create<Probe>();
        probe->name = name;
        probe->claims = claims;
        probe->swallows = swallows;
        probe->setTouchPriority(priority);
        probe->setTouchEnabled(true);
        return probe;
    }
    // Overriding this makes the probe a targeted handler, asked about one touch at a time; Plain
    // leaves it alone and hears lists of touches.
    void registerWithTouchDispatcher() override
    {
        engine::TouchDispatcher::instance().addTargetedDelegate(this, getTouchPriority(), swallows);
    }
    bool onTouchBegan(Touch*) override
    {
        // Logged before the answer is given, so a probe that refuses still leaves "asked" and
        // nothing after it.
        g_log.push_back(name + " asked");
        return claims;
    }
    void onTouchMoved(Touch*) override { g_log.push_back(name + " moved"); }
    void onTouchEnded(Touch*) override { g_log.push_back(name + " ended"); }
    void onTouchCancelled(Touch*) override { g_log.push_back(name + " cancelled"); }
};

/// A layer on plain touches.
class Plain : public Layer
{
public:
    static Plain* make()
    {
        auto* plain = engine::create<Plain>();
        plain->setTouchEnabled(true);
        return plain;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { g_log.push_back("plain began"); }
    void onTouchesMoved(const std::vector<Touch*>&) override { g_log.push_back("plain moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { g_log.push_back("plain ended"); }
};

/// A layer that takes the back key, turning it on in its enter handler after the base's, as screens do.
class BackLayer : public Layer
{
public:
    std::string name;
    static BackLayer* make(const std::string& name)
    {
        auto* layer = engine::create<BackLayer>();
        layer->name = name;
        return layer;
    }
    void onEnter() override
    {
        Layer::onEnter();
        setKeypadEnabled(true);
    }
    void onBackKey() override { g_log.push_back(name); }
};

struct InputTest : ::testing::Test
{
    // Members are built in the order they are declared, so the driver exists before the scene is
    // created.
    Driver d;
    engine::Scene* scene = engine::Scene::create();
    void SetUp() override
    {
        g_log.clear();
        d.run(scene);
    }
    // Clears the log first and returns a copy, so the result holds this one drag whatever came
    // before it.
    std::vector<std::string> drag()
    {
        g_log.clear();
        d.drag({100, 100}, {120, 100}, 1);
        return g_log;
    }
};

using Log = std::vector<std::string>;

} // namespace

// Lower numbers are asked first, so both -10 probes come before the one at 0, and between equals
// the one added later wins. Nobody claims the touch, so the plain layer hears all of it after the
// probes have been asked.
TEST_F(InputTest, TargetedHandlersGoByPriorityThenNewestFirst)
{
    scene->addChild(Probe::make("late default", 0, false));
    auto* early = Probe::make("early -10", -10, false);
    scene->addChild(early);
    scene->addChild(Probe::make("late -10", -10, false));
    scene->addChild(Plain::make());
    early->setTouchEnabled(true); // already on: it keeps its place
    EXPECT_EQ(drag(), (Log{"late -10 asked", "early -10 asked", "late default asked", "plain began", "plain moved",
                           "plain ended"}));
}

// The probe at -20 refuses and hears no more. The one at -10 claims and swallows, so neither the
// probe at 0 nor the plain layer learns of the touch.
TEST_F(InputTest, TheClaimerKeepsTheTouchAndSwallowsIt)
{
    scene->addChild(Probe::make("after", 0, true));
    scene->addChild(Probe::make("claimer", -10, true));
    scene->addChild(Probe::make("first", -20, false));
    scene->addChild(Plain::make());
    EXPECT_EQ(drag(), (Log{"first asked", "claimer asked", "claimer moved", "claimer ended"}));
}

// The table at -129 claims without swallowing, so the popup at -128 is still asked. While the
// popup claims and swallows, the plain layer is shut out; once it refuses, the plain layer hears
// each phase after the table.
TEST_F(InputTest, AFollowerThatDoesNotSwallowLetsEveryoneElseHearTheTouch)
{
    auto* popup = Probe::make("popup", -128, true);
    scene->addChild(popup);
    scene->addChild(Probe::make("table", -129, true, false));
    scene->addChild(Plain::make());
    EXPECT_EQ(drag(), (Log{"table asked", "popup asked", "table moved", "popup moved", "table ended", "popup ended"}));

    popup->claims = false;
    EXPECT_EQ(drag(), (Log{"table asked", "popup asked", "plain began", "table moved", "plain moved", "table ended",
                           "plain ended"}));
}

// The layer is off for the press, on for the move to 20, off for the move to 30 and on for the
// release. It therefore logs one move and one end, with no began: a plain layer needs no earlier
// claim to hear later phases.
TEST_F(InputTest, PlainTouchesGoToTheLayersOnAtThatMoment)
{
    auto* plain = Plain::make();
    plain->setTouchEnabled(false);
    scene->addChild(plain);
    d.touchDown({10, 10});
    plain->setTouchEnabled(true);
    plain->setTouchEnabled(true); // twice changes nothing
    d.touchMove({20, 10});
    plain->setTouchEnabled(false);
    plain->setTouchEnabled(false);
    d.touchMove({30, 10});
    plain->setTouchEnabled(true);
    d.touchUp({30, 10});
    EXPECT_EQ(g_log, (Log{"plain moved", "plain ended"}));
}

TEST_F(InputTest, HandlersRegisterOnEntryAndLeaveOnExit)
{
    engine::RefPtr<Layer> parent(Layer::create()); // kept past the frames until it is added
    parent->addChild(Probe::make("probe", 0, true));
    // The parent is not in the running scene yet, so its probe is not asked at all.
    EXPECT_EQ(drag(), Log{});
    scene->addChild(parent.get());
    EXPECT_EQ(drag(), (Log{"probe asked", "probe moved", "probe ended"}));
    // A handler that leaves in the middle of a touch hears nothing more of it.
    g_log.clear();
    d.touchDown({5, 5});
    parent->removeFromParent();
    d.touchUp({5, 5});
    d.frames(1);
    // Removal is silent: the probe gets neither an ended nor a cancelled call, unlike the claimer
    // in the scene-change test below.
    EXPECT_EQ(g_log, Log{"probe asked"});
    EXPECT_EQ(drag(), Log{});
}

// The probe that had claimed the touch is told "cancelled" and never "ended". The move and release
// that follow, and the new drag made during the half-second fade, log nothing. The step of 1
// outlasts the fade, so the last drag meets only the new, empty scene.
TEST_F(InputTest, NoTouchReachesAnyoneDuringASceneChange)
{
    scene->addChild(Probe::make("old scene", 0, true));
    d.touchDown({5, 5});
    engine::Director::instance().replaceScene(engine::Scene::create(), 0.5f);
    d.frames(2);
    d.touchMove({6, 5});
    d.touchUp({6, 5});
    d.drag({5, 5}, {9, 9}); // a new touch during the fade
    d.step(1);
    d.drag({5, 5}, {9, 9}); // the old scene has gone
    EXPECT_EQ(g_log, (Log{"old scene asked", "old scene cancelled"}));
}

// The bars are (1000 - 640) / 2 = 180 pixels wide and a point is two pixels. So x 500 gives (500 -
// 180) / 2 = 160, and y 568 gives 284; the design's corners at (180, 0) and (820, 1136) give (0,
// 0) and (320, 568).
TEST_F(InputTest, FramePixelsReachTheSamePointsUnderALetterBox)
{
    // A wide window shows the whole design letter-boxed: 1000 by 1136 pixels, the design 640 wide in the middle.
    auto& director = engine::Director::instance();
    director.setFrameSize(1000, 1136);
    director.setResolutionPolicy(engine::ResolutionPolicy::ShowAll);
    std::vector<engine::Vec2> seen;
    struct Where : Layer
    {
        // A local class cannot use the test's own local variables, so the list is reached through
        // a pointer.
        std::vector<engine::Vec2>* seen = nullptr;
        void onTouchesBegan(const std::vector<Touch*>& touches) override
        {
            seen->push_back(touches.front()->getLocationInView());
        }
    };
    auto* where = engine::create<Where>();
    where->seen = &seen;
    where->setTouchEnabled(true);
    scene->addChild(where);
    d.frames(1);
    using Phase = engine::TouchDispatcher::Phase;
    for (engine::Vec2 pixels : {engine::Vec2{500, 568}, engine::Vec2{180, 0}, engine::Vec2{820, 1136}}) {
        engine::TouchDispatcher::instance().handlePixels(Phase::Began, 0, pixels);
        engine::TouchDispatcher::instance().handlePixels(Phase::Ended, 0, pixels);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (engine::Vec2{160, 284}));
    EXPECT_EQ(seen[1], (engine::Vec2{0, 0}));
    EXPECT_EQ(seen[2], (engine::Vec2{320, 568}));
}

// The key goes to one layer per press. The child hears it before the screen that holds it, the
// popup takes over while present, and each removal hands the key back. Five presses give four
// entries, because the last finds no layer with its keypad on.
TEST_F(InputTest, BackKeyGoesToTheLastEnteredAndReturnsWhenItLeaves)
{
    auto* screen = BackLayer::make("screen");
    auto* child = BackLayer::make("child of screen");
    screen->addChild(child);
    scene->addChild(screen);
    d.back();
    auto* popup = BackLayer::make("popup");
    scene->addChild(popup);
    d.back();
    popup->removeFromParent();
    d.back();
    child->removeFromParent();
    d.back();
    screen->setKeypadEnabled(false);
    d.back();
    EXPECT_EQ(g_log, (Log{"child of screen", "popup", "child of screen", "screen"}));
}
