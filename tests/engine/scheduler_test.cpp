// Timers: a target and its callback are one timer, node timers run only in a running scene, other targets'
// timers always run, and a long frame makes every call it covers.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/base/RefString.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

/// A node that counts the calls of its timers.
struct Ticker : Node
{
    int ticks = 0;
    int other = 0;
    std::vector<float> times;
    void tick(float dt)
    {
        ++ticks;
        times.push_back(dt);
    }
    void tock(float) { ++other; }
};

Scheduler& scheduler()
{
    return Director::instance().getScheduler();
}

} // namespace

TEST(Scheduler, SchedulingTheSamePairAgainChangesTheIntervalAndAddsNothing)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    Scene* scene = Scene::create();
    auto* ticker = create<Ticker>();
    scene->addChild(ticker);
    d.run(scene);
    ticker->schedule(&Ticker::tick, 0.1f);
    ticker->schedule(&Ticker::tick, 0.5f);
    ticker->schedule(&Ticker::tock, 0.5f); // another callback of the same target is another timer
    d.step(1.0f);
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_EQ(ticker->other, 2);

    ticker->unschedule(&Ticker::tick);
    d.step(1.0f);
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_EQ(ticker->other, 4);
}

TEST(Scheduler, ALongFrameMakesEveryCallItCoversAndCountsStop)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    Scene* scene = Scene::create();
    auto* ticker = create<Ticker>();
    scene->addChild(ticker);
    d.run(scene);
    ticker->schedule(&Ticker::tick, 0.02f, 4); // four calls in all
    Director::instance().drawFrame(0.1f);      // covers five intervals
    EXPECT_EQ(ticker->ticks, 4);
    for (float dt : ticker->times)
        EXPECT_FLOAT_EQ(dt, 0.02f);
    d.step(1);
    EXPECT_EQ(ticker->ticks, 4);
}

TEST(Scheduler, NodeTimersWaitForTheEntryAndOtherTargetsAlwaysRun)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    d.run(Scene::create());
    RefPtr<Ticker> ticker(create<Ticker>());
    ticker->scheduleUpdate(); // as in an init, before the node is in a scene
    ticker->schedule(&Ticker::tick, 0.1f);
    RefPtr<RefString> plain(RefString::create("not a node"));
    int plainCalls = 0;
    scheduler().schedule(
        plain.get(), "poll", [&](float) { ++plainCalls; }, 0.1f);
    d.step(0.5f);
    EXPECT_EQ(ticker->ticks, 0);
    EXPECT_EQ(plainCalls, 5);

    d.scene()->addChild(ticker.get());
    d.step(0.5f);
    EXPECT_EQ(ticker->ticks, 5);
    ticker->removeFromParent(false); // leaving pauses them
    d.step(0.5f);
    EXPECT_EQ(ticker->ticks, 5);
    EXPECT_EQ(plainCalls, 15);

    const Ref* gone = plain.get();
    plain = nullptr; // a target that has gone is dropped, never called
    // A new object that the allocator puts where the old one was is a new target with timers of its own.
    RefPtr<RefString> fresh(make_ref<RefString>());
    int freshCalls = 0;
    if (fresh.get() == gone)
        scheduler().schedule(
            fresh.get(), "poll", [&](float) { ++freshCalls; }, 0.1f);
    d.step(0.5f);
    EXPECT_EQ(plainCalls, 15);
    if (fresh.get() != gone)
        GTEST_SKIP() << "the allocator did not reuse the address";
    EXPECT_EQ(freshCalls, 5);
}

TEST(Scheduler, TimersMayBeAddedAndRemovedFromTheirCallbacks)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    d.run(Scene::create());
    RefPtr<RefString> target(RefString::create("t"));
    std::vector<std::string> calls;
    scheduler().schedule(
        target.get(), "once",
        [&](float) {
            calls.push_back("once");
            scheduler().unschedule(target.get(), "once");
            scheduler().schedule(
                target.get(), "late", [&](float) { calls.push_back("late"); }, 0, 1);
            scheduler().schedule(
                target.get(), "once", [&](float) { calls.push_back("again"); }, 0, 1);
        },
        0);
    d.frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "late", "again"}));
}

TEST(Scheduler, ATimerMayRemoveItsOwnNodeWhichStopsItsOtherTimers)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    Scene* scene = Scene::create();
    d.run(scene);
    auto* ticker = create<Ticker>();
    scene->addChild(ticker);
    WeakRef<Ticker> weak(ticker);
    ticker->schedule(
        [ticker](float) {
            ticker->removeFromParent(true);
            ticker->tick(0); // still alive until the frame ends
        },
        "leave", 0.1f);
    int laterCalls = 0; // due in the same frame, after the timer that removes the node
    ticker->schedule([&](float) { ++laterCalls; }, "later", 0.1f);
    d.step(0.2f);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(weak.get(), nullptr);
}
