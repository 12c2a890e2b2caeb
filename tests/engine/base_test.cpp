// Reference counting, the frame's pool, weak references, string objects crossing threads, and property lists.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/PropertyList.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefDictionary.h"
#include "engine/base/RefString.h"
#include "engine/base/WeakRef.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

TEST(BaseRef, ThePoolHoldsCreatedObjectsToTheEndOfTheFrameAndWeakReferencesSeeThemGo)
{
    RefString* made = RefString::create("kept by the pool");
    WeakRef<RefString> weak(made);
    // The single reference is the pool's; the weak one adds nothing to the count.
    EXPECT_EQ(made->referenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::current().contains(made));

    // The owner raises the count to 2, so clearing the pool brings it back to 1 instead of
    // destroying the string.
    RefPtr<RefString> owner(made);
    AutoreleasePool::current().clear();
    EXPECT_EQ(weak.get(), made); // the owner keeps it past the frame
    EXPECT_EQ(weak.lock()->getString(), "kept by the pool");

    WeakRef<RefString> copy = weak; // NOLINT(performance-unnecessary-copy-initialization): copying is tested
    // This drops the last reference. The copy was made from the first weak reference, but has to
    // be told of the end in its own right.
    owner = nullptr;
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);

    // An object whose destructor autoreleases another: clearing drains both.
    struct Chain : Ref
    {
        // The pool grows while it is being drained, so clearing cannot work from a count or an
        // iterator taken at the start.
        ~Chain() override { RefString::create("made while clearing"); }
    };
    (new Chain())->autorelease();
    AutoreleasePool::current().clear();
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST(BaseRef, StringObjectsMadeOnOtherThreadsArriveThroughALockedQueue)
{
    std::mutex lock;
    std::deque<RefString*> queue;
    // Each thread writes its own range, t * 500 + i, so together they produce every number from 0
    // to 1999 once.
    constexpr int kThreads = 4, kEach = 500;
    AutoreleasePool::current().clear(); // this thread is the game thread
    std::vector<std::thread> senders;
    senders.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Half made with `create` (into the game thread's pool, under its lock), half with `new`.
                RefString* s = i % 2 ? RefString::create(std::to_string(t * kEach + i)) : new RefString();
                if (i % 2 == 0)
                    s->setString(std::to_string(t * kEach + i));
                std::lock_guard<std::mutex> hold(lock);
                // Taken before the string is queued, so an entry is never without a reference. For
                // the half made with new the count goes from 1 to 2 and, after the maker's
                // release, back to 1.
                s->retain(); // the queue's own reference
                queue.push_back(s);
                if (i % 2 == 0)
                    s->release(); // the maker lets its own go
            }
        });
    // Once all threads are joined, the queue can be read without the lock.
    for (auto& s : senders)
        s.join();
    RefPtr<RefArray> received(RefArray::create());
    long sum = 0;
    for (RefString* s : queue) {
        // The array must take its reference before the queue's is released: for the half made with
        // new, the queue's is the only one left, and the string would be destroyed.
        received->addObject(s);
        s->release(); // the queue's reference
        sum += s->intValue();
    }
    AutoreleasePool::current().clear(); // the pool lets the created half go; the array still holds them all
    EXPECT_EQ(received->count(), static_cast<std::size_t>(kThreads * kEach));
    // The sum of 0 to 1999 is 1,999,000. Together with the count, it shows a number that was lost,
    // doubled or garbled on the way.
    EXPECT_EQ(sum, static_cast<long>(kThreads * kEach) * (kThreads * kEach - 1) / 2);
    // Only the array's reference may remain; a higher count would mean a leak.
    for (const auto& item : *received)
        EXPECT_EQ(item->referenceCount(), 1u);
}

TEST(BaseValues, DictionariesListKeysInOrderAndReplaceInPlace)
{
    RefPtr<RefDictionary> dict(RefDictionary::create());
    dict->setObject(RefString::create("1"), "b");
    dict->setObject(RefString::create("2"), "a");
    // The second value for "b" takes over the first one's place, so "b" stays ahead of "a". The
    // keys are thus in order of insertion, not of the alphabet.
    dict->setObject(RefString::create("3"), "b");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(dict->valueForKey("b"), "3");
    EXPECT_EQ(dict->intForKey("a"), 2);
    EXPECT_EQ(dict->valueForKey("missing", "fallback"), "fallback");
    AutoreleasePool::current().clear();
}

TEST(BaseValues, PropertyListsParseOrFailWhole)
{
    const std::string good = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>name</key><string>Dagaz</string><key>count</key><integer>12</integer>
        <key>rate</key><real>0.25</real><key>on</key><true/><key>off</key><false/>
        <key>list</key><array><dict><key>id</key><string>first</string></dict><string>second</string></array>
        </dict></plist>)";
    RefPtr<RefDictionary> dict = PropertyList::parseDictionary(good, "good.plist");
    // The checks below follow the pointer, so a failed parse has to end the test here.
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->valueForKey("name"), "Dagaz");
    EXPECT_EQ(dict->intForKey("count"), 12);
    EXPECT_FLOAT_EQ(dict->floatForKey("rate"), 0.25f);
    // Booleans are stored as string objects and read back through them, like the numbers.
    EXPECT_TRUE(dict->stringForKey("on")->boolValue());
    EXPECT_FALSE(dict->stringForKey("off")->boolValue());
    ASSERT_EQ(dict->arrayForKey("list")->count(), 2u);
    // The cast is unchecked and holds only because the list's first item is a dictionary.
    EXPECT_EQ(static_cast<RefDictionary*>(dict->arrayForKey("list")->objectAtIndex(0))->valueForKey("id"), "first");

    // In order: nothing, no XML, a root of the wrong kind, a key without a value, an unknown
    // element and missing end tags. Some hold good pairs before the damage, and even then the
    // result must be null, not a partly filled dictionary.
    const char* damaged[] = {
        "",
        "not xml at all",
        "<plist><array><string>a root that is no dictionary</string></array></plist>",
        "<plist><dict><key>cut</key><string>off</string><key>here</key></dict></plist>",
        "<plist><dict><key>x</key><unknown/></dict></plist>",
        "<plist><dict><key>open</key><dict><key>a</key><string>b</string></dict>",
    };
    for (const char* text : damaged)
        EXPECT_FALSE(PropertyList::parseDictionary(text, "damaged.plist")) << text;
    // A hundred dictionaries are opened inside one another and never closed; the parser has to
    // give up on them with null as well.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<dict><key>k</key>";
    EXPECT_FALSE(PropertyList::parseDictionary("<plist>" + deep + "</plist>", "deep.plist"));
}
