/*
 * Checks the two channels that carry work to the game: the named text queue, filled here from
 * several threads, and the event dispatcher, which calls registered targets in order. The
 * dispatcher tests use a listener that writes its name into a common list, so the list shows who
 * was called and when, and that can run a hook in the middle of a dispatch. Both singletons
 * outlive a test, so the tests keep to names and an event id of their own.
 */
#include "Classes/services/AsyncCallHandler.h"
#include "Classes/services/EventDispatcher.h"
#include "engine/base/RefString.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Writes name:text for an event with a string, the bare name for one without, and name/other from
// the second handler, for example a:quest, a and a/other.
class Listener : public engine::Ref
{
public:
    Listener(std::vector<std::string>& calls, std::string name) : m_calls(calls), m_name(std::move(name)) {}
    void onEvent(engine::Ref* object)
    {
        auto* text = dynamic_cast<engine::RefString*>(object);
        m_calls.push_back(m_name + (text ? ":" + text->getString() : ""));
        // Runs after the call is recorded, so a hook that unregisters its own listener still
        // leaves that call in the list.
        if (then)
            then();
    }
    void onOther(engine::Ref*) { m_calls.push_back(m_name + "/other"); }
    std::function<void()> then;

private:
    // Held by reference: the vector must outlive the listener, so the tests declare it first.
    std::vector<std::string>& m_calls;
    std::string m_name;
};

constexpr std::int32_t kEvent = 900; // ids of this test's own, apart from the game's

TEST(AsyncCallHandler, EntriesComeOutInOrderAndTheNameGoesWhenEmpty)
{
    auto* queue = AsyncCallHandler::sharedInstance();
    queue->addText("session-a", "first");
    queue->addText("session-b", "other");
    queue->addText("session-a", "second");
    EXPECT_EQ(queue->popText("session-a"), "first");
    EXPECT_EQ(queue->popText("session-a"), "second");
    // Only the emptied name counts as gone; session-b still has its entry, which the last line of
    // the test takes out.
    EXPECT_FALSE(queue->hasAsyncCall("session-a"));
    EXPECT_EQ(queue->popText("session-a"), std::nullopt);
    EXPECT_EQ(queue->popText("session-b"), "other");
}

TEST(AsyncCallHandler, ProducerThreadsLoseNothingAndKeepTheirOrder)
{
    auto* queue = AsyncCallHandler::sharedInstance();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> producers;
    producers.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([=] {
            // One name for each producer, as order is checked within a name and not between
            // threads.
            for (int i = 0; i < kEach; ++i)
                queue->addText("crowd-" + std::to_string(t), std::to_string(i));
        });
    // The game thread drains while the producers run.
    std::vector<int> next(kThreads, 0);
    int taken = 0;
    while (taken < kThreads * kEach) {
        for (int t = 0; t < kThreads; ++t)
            while (auto text = queue->popText("crowd-" + std::to_string(t))) {
                // next[t] is the number due from producer t, so a skipped, doubled or swapped text
                // fails the comparison, such as 7 arriving when 6 is due.
                ASSERT_EQ(std::stoi(*text), next[t]++);
                ++taken;
            }
    }
    for (auto& p : producers)
        p.join();
}

TEST(EventDispatcher, ObserversAreCalledInOrderOncePerRegistration)
{
    std::vector<std::string> calls;
    auto a = engine::make_ref<Listener>(calls, "a");
    auto b = engine::make_ref<Listener>(calls, "b");
    auto c = engine::make_ref<Listener>(calls, "c");
    auto* bus = EventDispatcher::sharedInstance();
    // a is registered twice with the same function; the list expected below has it once, in its
    // first place.
    for (Listener* l : {a.get(), b.get(), c.get(), a.get()})
        bus->registerObserver(kEvent, l, &Listener::onEvent);
    bus->registerObserver(kEvent, a.get(), &Listener::onOther); // another function of the same target counts apart

    auto mode = engine::make_ref<engine::RefString>();
    mode->init("quest");
    bus->dispatchEvent(kEvent, mode.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"a:quest", "b:quest", "c:quest", "a/other"}));

    calls.clear();
    bus->unregisterObserver(kEvent, b.get(), &Listener::onEvent);
    bus->unregisterObserver(kEvent, a.get(), &Listener::onOther);
    bus->dispatchEvent(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));

    bus->unregisterObserver(kEvent, a.get(), &Listener::onEvent);
    bus->unregisterObserver(kEvent, c.get(), &Listener::onEvent);
    calls.clear();
    bus->dispatchEvent(kEvent);
    bus->dispatchEvent(kEvent + 1); // nobody listens
    EXPECT_TRUE(calls.empty());
}

TEST(EventDispatcher, ObserversMayChangeTheListDuringADispatch)
{
    std::vector<std::string> calls;
    auto a = engine::make_ref<Listener>(calls, "a");
    auto b = engine::make_ref<Listener>(calls, "b");
    auto c = engine::make_ref<Listener>(calls, "c");
    auto late = engine::make_ref<Listener>(calls, "late");
    auto* bus = EventDispatcher::sharedInstance();
    a->then = [&] {
        bus->unregisterObserver(kEvent, a.get(), &Listener::onEvent); // itself
        bus->registerObserver(kEvent, late.get(), &Listener::onEvent);
    };
    // On the second dispatch b runs this again with c already off the list, so taking off an
    // absent observer has to be harmless.
    b->then = [&] { bus->unregisterObserver(kEvent, c.get(), &Listener::onEvent); };
    for (Listener* l : {a.get(), b.get(), c.get()})
        bus->registerObserver(kEvent, l, &Listener::onEvent);

    bus->dispatchEvent(kEvent);
    // c was taken off by b before its turn; late joined during the dispatch and waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    bus->dispatchEvent(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));
    bus->unregisterObserver(kEvent, b.get(), &Listener::onEvent);
    bus->unregisterObserver(kEvent, late.get(), &Listener::onEvent);
}

TEST(EventDispatcher, AnObserverWhoseTargetHasGoneIsSkipped)
{
    std::vector<std::string> calls;
    auto stays = engine::make_ref<Listener>(calls, "stays");
    auto* bus = EventDispatcher::sharedInstance();
    {
        // Released at the end of the block without being unregistered. The registration must not
        // keep it alive, or its name would appear in the calls.
        auto gone = engine::make_ref<Listener>(calls, "gone");
        bus->registerObserver(kEvent, gone.get(), &Listener::onEvent);
    }
    bus->registerObserver(kEvent, stays.get(), &Listener::onEvent);
    bus->dispatchEvent(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"stays"}));
    bus->unregisterObserver(kEvent, stays.get(), &Listener::onEvent);
}

} // namespace
