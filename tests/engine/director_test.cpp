// The frame loop: scene changes between frames, the cross-fade, pausing, the frame-time cap, and both resolution
// policies as input sees them.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/actions/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// A scene that writes its entries and exits into a shared log.
struct LoggingScene : Scene
{
    // Borrowed, and null until make sets it. The entry and exit handlers use it unchecked, so the
    // scene has to be built through make.
    std::vector<std::string>* log = nullptr;
    std::string name;
    static LoggingScene* make(std::vector<std::string>& log, std::string name)
    {
        auto* s = engine::create<LoggingScene>();
        s->log = &log;
        s->name = std::move(name);
        return s;
    }
    void onEnter() override
    {
        // The base class enters first and exits last, so both log lines are written while the
        // scene counts as entered.
        Scene::onEnter();
        log->push_back(name + " enters");
    }
    void onExit() override
    {
        log->push_back(name + " exits");
        Scene::onExit();
    }
};

} // namespace

TEST(Director, ReplacesBetweenFramesAndCrossFadesWithBothScenesRunning)
{
    // This driver draws, because the fade is judged by pixels.
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    std::vector<std::string> log;
    auto* first = LoggingScene::make(log, "first");
    d.run(first);
    Director& director = Director::instance();
    EXPECT_TRUE(director.isInputEnabled());

    auto* plain = LoggingScene::make(log, "plain");
    director.replaceScene(plain);
    EXPECT_EQ(director.getRunningScene(), first); // not until the frame
    EXPECT_FALSE(director.isInputEnabled());
    d.frames(1);
    // In a plain change the old scene exits before the new one enters. The fade below turns that
    // round: the new one enters at its start and the old one exits at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"first enters", "first exits", "plain enters"}));
    EXPECT_TRUE(director.isInputEnabled());

    log.clear();
    // The file has to exist before the sprite that loads it is created.
    res.picture("white.png", 4, 4, {255, 255, 255, 255});
    auto* faded = LoggingScene::make(log, "faded");
    Sprite* white = Sprite::create("white.png");
    white->setAnchorPoint({0, 0});
    // Stretched from its lower left corner, the small picture covers the point (160, 284) that is
    // sampled below.
    white->setScale(160, 284);
    faded->addChild(white);
    Node* mover = Node::create();
    plain->addChild(mover);
    // The mover sits in the outgoing scene at 100 points a second, so about 50 is expected halfway
    // through the fade.
    mover->runAction(MoveBy::create(1, {100, 0}));
    director.replaceScene(faded, 1.0f);
    d.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"faded enters"}));
    d.step(0.5f);
    EXPECT_FALSE(director.isInputEnabled());
    EXPECT_GT(mover->getPositionX(), 40); // the outgoing scene still runs
    const Color4B halfway = enginetest::pixelAtPoint({160, 284});
    // Half of 255 is about 128; the slack of 12 is worth roughly a twentieth of the one-second
    // fade.
    EXPECT_NEAR(halfway.r, 128, 12); // white over black, about half faded in
    // 0.5 + 0.6 = 1.1 s takes the fade past its end.
    d.step(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"faded enters", "plain exits"}));
    EXPECT_TRUE(director.isInputEnabled());
    d.frames(1);
    EXPECT_PRED2(enginetest::near, enginetest::pixelAtPoint({160, 284}), (Color4B{255, 255, 255, 255}));
}

TEST(Director, PausingStopsTheLoopAndTheFirstFrameBackIsZero)
{
    testsupport::Driver d;
    d.run(Scene::create());
    Director& director = Director::instance();
    Node* mover = Node::create();
    d.scene()->addChild(mover);
    // At ten seconds the move is long enough that it is still running at every check below.
    mover->runAction(MoveBy::create(10, {100, 0}));
    d.frames(1);
    const unsigned frames = director.getTotalFrames();
    director.drawFrame(5.0f); // a stall: cut to the cap
    EXPECT_FLOAT_EQ(director.getDeltaTime(), Director::kMaxFrameTime);
    const float before = mover->getPositionX();

    director.pause();
    director.drawFrame(0.5f);
    // The one added frame is the stalled one; the frame asked for during the pause must not count.
    EXPECT_EQ(director.getTotalFrames(), frames + 1);
    director.resume();
    director.drawFrame(0.05f);
    // Time that passed during the pause is not charged to the game, so the mover stays where it
    // was. Only the frame after this one uses its own time again.
    EXPECT_EQ(director.getDeltaTime(), 0.0f);
    EXPECT_EQ(mover->getPositionX(), before);
    director.drawFrame(0.05f);
    EXPECT_FLOAT_EQ(director.getDeltaTime(), 0.05f);
    EXPECT_GT(mover->getPositionX(), before);
}

TEST(Director, AFrameTimeThatIsNoFiniteNumberCountsAsZero)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    d.run(Scene::create());
    Director& director = Director::instance();
    Node* mover = Node::create();
    d.scene()->addChild(mover);
    mover->runAction(MoveBy::create(0.5f, {100, 0}));
    int ticks = 0;
    mover->schedule([&ticks](float) { ++ticks; }, "tick", 0.2f);
    d.frames(1);
    // Comparisons with NaN are false, so a simple cap can let it through, and a clock that once
    // adds NaN never recovers. The infinities are tried with both signs.
    for (const float dt : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()}) {
        director.drawFrame(dt);
        EXPECT_EQ(director.getDeltaTime(), 0.0f) << dt;
    }
    // The clocks went on from where they stood: the move ends and the timer runs after good frames.
    for (int i = 0; i < 40; ++i)
        director.drawFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 100);
    // Forty frames of 1/60 s make about 0.67 s: the half-second move is over, and a timer of 0.2 s
    // has fired at 0.2, 0.4 and 0.6.
    EXPECT_EQ(ticks, 3);
}

TEST(Director, ResolutionPoliciesMapTouchesLikeDrawingAndSwitchAtRunTime)
{
    testsupport::Driver d;
    Director& director = Director::instance();
    struct Case
    {
        ResolutionPolicy policy;
        Vec2 pixels;   // frame pixels from the top left
        Vec2 expected; // design points from the top left
    };
    // 640 by 1136 pixels showing a 320 by 480 design: 2 pixels a point across; exact fit stretches the height to
    // 2.3667 pixels a point, show-all keeps 2 and leaves bars of 88 pixels above and below.
    const Case cases[] = {
        {ResolutionPolicy::ExactFit, {320, 568}, {160, 240}},  {ResolutionPolicy::ExactFit, {0, 0}, {0, 0}},
        {ResolutionPolicy::ExactFit, {640, 1136}, {320, 480}}, {ResolutionPolicy::ShowAll, {320, 568}, {160, 240}},
        {ResolutionPolicy::ShowAll, {0, 88}, {0, 0}},          {ResolutionPolicy::ShowAll, {640, 1048}, {320, 480}},
    };
    director.setDesignResolution(320, 480, ResolutionPolicy::ExactFit);
    for (const Case& c : cases) {
        // Only the policy changes from case to case; the design size set before the loop must stay
        // in force.
        director.setResolutionPolicy(c.policy);
        // For show-all, pixel (640, 1048) gives x = 640 / 2 = 320 and y = (1048 - 88) / 2 = 480.
        // For exact fit, 568 / 2.3667 gives y = 240.
        const Vec2 view = director.convertPixelsToView(c.pixels);
        EXPECT_NEAR(view.x, c.expected.x, 0.01f);
        EXPECT_NEAR(view.y, c.expected.y, 0.01f);
    }
    // The two conversions flip y within the design height, 480 - 30 = 450, and leave x alone.
    EXPECT_EQ(director.convertToGL({10, 30}), Vec2(10, 450));
    EXPECT_EQ(director.convertToUI({10, 450}), Vec2(10, 30));
}

TEST(Director, NoTouchIsDeliveredFromTheRequestUntilTheFadeIsOver)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    struct Counting : Layer
    {
        int touches = 0;
        // This counts calls, not the touches in each; one tap is expected to make one call.
        void onTouchesBegan(const std::vector<Touch*>&) override { ++touches; }
    };
    auto* oldLayer = engine::create<Counting>();
    oldLayer->setTouchEnabled(true);
    Scene* first = Scene::create();
    first->addChild(oldLayer);
    d.run(first);
    d.tap({160, 284});
    EXPECT_EQ(oldLayer->touches, 1);

    auto* newLayer = engine::create<Counting>();
    // The new layer listens from the start, so its zero during the fade shows that touches were
    // held back, not that nobody asked for them.
    newLayer->setTouchEnabled(true);
    Scene* second = Scene::create();
    second->addChild(newLayer);
    // The old scene is let go after the fade, and its layer's counter is still read in the last
    // check.
    RefPtr<Counting> keepOld(oldLayer);
    Director::instance().replaceScene(second, 1.0f);
    d.tap({160, 284}); // asked for, not yet begun
    d.step(0.5f);
    d.tap({160, 284}); // half way
    // Still the one tap from before the request: neither of the two taps since then may reach the
    // outgoing layer.
    EXPECT_EQ(oldLayer->touches, 1);
    EXPECT_EQ(newLayer->touches, 0);
    // This brings the fade to 1.1 s, past its end, so the next tap must reach the new layer alone.
    d.step(0.6f);
    d.tap({160, 284});
    EXPECT_EQ(newLayer->touches, 1);
    EXPECT_EQ(oldLayer->touches, 1);
}
