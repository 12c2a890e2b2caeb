// Actions and easing: what a node shows halfway and at the end, sequences over long frames, and callbacks that
// remove their own node.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/EaseCurves.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/WeakRef.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Runs an action on a loose node by hand: the first step shows the start, the next moves to fraction t.
void runTo(Action* action, Node* node, float seconds)
{
    // The target must be set before any step. Only the last call moves time on, so seconds equals
    // the fraction reached just for a one-second action. The action is not stopped here: a caller
    // may step it further, or pass the same action in again to restart it.
    action->startWithTarget(node);
    action->step(0);
    action->step(seconds);
}

// One type serves for both the expected and the observed state, so the rows of a case table fill
// it by position: {50, 1, 0, 255, 255, true} reads x 50, scale 1, no rotation, full opacity, full
// red, visible.
struct Observed
{
    float x, scale, rotation;
    int opacity;
    int red;
    bool visible;
};

// Only x, the horizontal scale and the red channel are sampled; an action that changed just y or
// the vertical scale would pass unnoticed here.
Observed observe(const Node* n)
{
    return {n->getPositionX(), n->getScaleX(), n->getRotation(), n->getOpacity(), n->getColor().r, n->isVisible()};
}

} // namespace

// Each case is looked at twice, at 0.5 s and at 1.1 s, on a node of its own, so no case can
// inherit state from the one before.
TEST(Actions, ShowHalfwayAndFinalValues)
{
    // The node is prepared before the action is made and started, so actions that work from the
    // node's present state find the prepared values. The action comes from a factory, so it is
    // created in the loop pass that uses it and a RefPtr there takes hold of it at once.
    struct Case
    {
        const char* what;
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;
        Observed half, end;
    };
    // For cases that start from a new node: x 0, scale 1, no rotation, opacity and red 255,
    // visible.
    const auto none = [](Node*) {};
    // The "by" cases build on the prepared value: scaling by 2 from 2 ends at 4 and passes 3.
    // Rotating to 270 from 0 is expected to go 90 degrees backwards, through -45 to -90, rather
    // than three quarters of a turn forwards.
    const Case cases[] = {
        {"move to",
         none,
         [] {
             return MoveTo::create(1, {100, 0});
         },
         {50, 1, 0, 255, 255, true},
         {100, 1, 0, 255, 255, true}},
        {"move by from 10",
         [](Node* n) { n->setPositionX(10); },
         [] {
             // The offset is added to the start: 10 - 10 = 0 halfway and 10 - 20 = -10 at the end.
             return MoveBy::create(1, {-20, 0});
         },
         {0, 1, 0, 255, 255, true},
         {-10, 1, 0, 255, 255, true}},
        {"scale to", none, [] { return ScaleTo::create(1, 3); }, {0, 2, 0, 255, 255, true}, {0, 3, 0, 255, 255, true}},
        {"scale by from 2",
         [](Node* n) { n->setScale(2); },
         [] { return ScaleBy::create(1, 2); },
         {0, 3, 0, 255, 255, true},
         {0, 4, 0, 255, 255, true}},
        {"rotate by (clockwise degrees)",
         none,
         [] { return RotateBy::create(1, 90); },
         {0, 1, 45, 255, 255, true},
         {0, 1, 90, 255, 255, true}},
        {"rotate to the short way",
         none,
         [] { return RotateTo::create(1, 270); },
         {0, 1, -45, 255, 255, true},
         {0, 1, -90, 255, 255, true}},
        {"fade in starts from 0",
         [](Node* n) { n->setOpacity(200); },
         [] { return FadeIn::create(1); },
         {0, 1, 0, 128, 255, true},
         {0, 1, 0, 255, 255, true}},
        {"fade out starts from 255",
         [](Node* n) { n->setOpacity(10); },
         [] { return FadeOut::create(1); },
         {0, 1, 0, 128, 255, true},
         {0, 1, 0, 0, 255, true}},
        {"fade to starts where it is",
         [](Node* n) { n->setOpacity(100); },
         [] { return FadeTo::create(1, 0); },
         {0, 1, 0, 50, 255, true},
         {0, 1, 0, 0, 255, true}},
        {"zero duration is instant",
         none,
         [] {
             // Both rows hold the final value, because the action is already over at the first
             // look. The negative duration below is held to the same rule.
             return MoveTo::create(0, {7, 0});
         },
         {7, 1, 0, 255, 255, true},
         {7, 1, 0, 255, 255, true}},
        {"negative duration is instant",
         none,
         [] { return FadeOut::create(-1); },
         {0, 1, 0, 0, 255, true},
         {0, 1, 0, 0, 255, true}},
        {"eased move ends at its end",
         none,
         [] {
             // The halfway value comes from the curve itself, with the default period of 0.3; the
             // end must be the inner move's own target.
             return EaseElasticOut::create(MoveTo::create(1, {100, 0}));
         },
         {100 * ease::elasticOut(0.5f, 0.3f), 1, 0, 255, 255, true},
         {100, 1, 0, 255, 255, true}},
        {"hide then show",
         none,
         [] { return Sequence::create(Hide::create(), DelayTime::create(1), Show::create()); },
         {0, 1, 0, 255, 255, false},
         {0, 1, 0, 255, 255, true}},
    };
    for (const Case& c : cases) {
        // All cases share the same assertion lines, so the trace is what tells which one failed.
        SCOPED_TRACE(c.what);
        RefPtr<Node> node(Node::create());
        c.prepare(node.get());
        RefPtr<Action> action(c.make());
        runTo(action.get(), node.get(), 0.5f);
        Observed half = observe(node.get());
        EXPECT_NEAR(half.x, c.half.x, 0.01f);
        EXPECT_NEAR(half.scale, c.half.scale, 0.01f);
        EXPECT_NEAR(half.rotation, c.half.rotation, 0.01f);
        // Half of 255 is 127.5, so 127 and 128 are both accepted.
        EXPECT_NEAR(half.opacity, c.half.opacity, 1);
        EXPECT_NEAR(half.red, c.half.red, 1);
        EXPECT_EQ(half.visible, c.half.visible);
        // 0.5 + 0.6 = 1.1 s runs past the one-second duration, so rounding cannot leave the action
        // short. It also checks the clamp: a move to 100 that ran on would show 110.
        action->step(0.6f);
        EXPECT_TRUE(action->isDone());
        // The end is read after the stop, so stopping must leave the final values on the node.
        action->stop();
        Observed end = observe(node.get());
        EXPECT_NEAR(end.x, c.end.x, 0.01f);
        EXPECT_NEAR(end.scale, c.end.scale, 0.01f);
        EXPECT_NEAR(end.rotation, c.end.rotation, 0.01f);
        // No tolerance here: a fade has to land on exactly 0 or 255.
        EXPECT_EQ(end.opacity, c.end.opacity);
        EXPECT_EQ(end.red, c.end.red);
        EXPECT_EQ(end.visible, c.end.visible);
    }
}

TEST(Actions, EaseCurvesKeepTheirEndsAndElasticDefaultsToPeriodPointThree)
{
    using Curve = std::function<float(float)>;
    // Curves that take a rate or a period are wrapped with a fixed one, so the loop can call them
    // all with time alone.
    const std::vector<std::pair<const char*, Curve>> curves = {
        {"in", [](float t) { return ease::in(t, 2); }},
        {"out", [](float t) { return ease::out(t, 2); }},
        {"in-out", [](float t) { return ease::inOut(t, 2); }},
        {"exponential in", ease::exponentialIn},
        {"exponential out", ease::exponentialOut},
        {"sine in", ease::sineIn},
        {"elastic in", [](float t) { return ease::elasticIn(t, 0.3f); }},
        {"elastic out", [](float t) { return ease::elasticOut(t, 0.3f); }},
        {"bounce out", ease::bounceOut},
    };
    for (const auto& [name, curve] : curves) {
        // An eased action relies on both ends: a curve that missed 0 would make the node jump at
        // the start, and one that missed 1 would leave it off its target.
        EXPECT_NEAR(curve(0), 0, 1e-3f) << name;
        EXPECT_NEAR(curve(1), 1, 1e-3f) << name;
    }
    EXPECT_NEAR(ease::in(0.5f, 2), 0.25f, 1e-6f);
    EXPECT_GT(ease::elasticOut(0.2f, 0.3f), 1.0f); // it overshoots

    RefPtr<Node> a(Node::create()), b(Node::create());
    // One action is given no period and the other 0.45, so the two checks below tell a default of
    // 0.3 from a period that is ignored. The move is 100 long, so x is a hundred times the curve's
    // value.
    RefPtr<Action> byDefault(EaseElasticOut::create(MoveTo::create(1, {100, 0})));
    RefPtr<Action> told(EaseElasticOut::create(MoveTo::create(1, {100, 0}), 0.45f));
    runTo(byDefault.get(), a.get(), 0.3f);
    runTo(told.get(), b.get(), 0.3f);
    EXPECT_NEAR(a->getPositionX(), 100 * ease::elasticOut(0.3f, 0.3f), 1e-3f);
    EXPECT_NEAR(b->getPositionX(), 100 * ease::elasticOut(0.3f, 0.45f), 1e-3f);
}

TEST(Actions, ALongFrameSkipsNoCallOfASequence)
{
    std::vector<std::string> calls;
    RefPtr<Node> node(Node::create());
    // The list is captured by reference but the name by value: the string passed in is a temporary
    // that is gone before the action runs.
    auto call = [&](const std::string& name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    // The whole sequence lasts 0.1 + 0.2 + 3 * 0.05 = 0.45 s, so the single step of 5 s below
    // passes every child in one go.
    RefPtr<Action> seq(
        Sequence::create(call("a"), DelayTime::create(0.1f), call("b"), MoveBy::create(0.2f, {10, 0}), call("c"),
                         Repeat::create(Sequence::create(call("r"), DelayTime::create(0.05f)), 3), call("d")));
    runTo(seq.get(), node.get(), 5.0f);
    // Each child must hand its unused time to the next, in order, and the repeated part must still
    // run three separate times.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "r", "r", "r", "d"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_TRUE(seq->isDone());

    // Spawn and RepeatForever too: a frame of 0.25 s finishes a 0.1 s pass and carries the rest into the next.
    calls.clear();
    RefPtr<Node> spinner(Node::create());
    RefPtr<Action> forever(RepeatForever::create(Sequence::create(RotateBy::create(0.1f, 10), call("pass"))));
    runTo(forever.get(), spinner.get(), 0.25f);
    // 0.25 s holds two full passes of 0.1 s, hence two calls, and leaves 0.05 s of the third: 10 +
    // 10 + 5 = 25 degrees.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_NEAR(spinner->getRotation(), 25, 0.01f);
    EXPECT_FALSE(forever->isDone());
}

TEST(Actions, RunFromEntryToExitAndEndWithCleanUp)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    Scene* scene = Scene::create();
    d.run(scene);
    RefPtr<Node> node(Node::create());           // held across frames, as a screen holds what it builds
    node->runAction(MoveBy::create(1, {60, 0})); // as in an init: it waits for the entry
    d.step(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);

    scene->addChild(node.get());
    d.step(0.5f);
    // 60 points a second for half a second is 30. The slack of 2 points is worth a thirtieth of a
    // second of movement.
    EXPECT_NEAR(node->getPositionX(), 30, 2);

    node->removeFromParent(false); // out of the scene without clean-up: the action waits for the return
    const float leftAt = node->getPositionX();
    d.step(0.5f);
    EXPECT_EQ(node->getPositionX(), leftAt);
    scene->addChild(node.get());
    d.step(2);
    // The action resumes and finishes its remaining part. Had it started afresh on re-entry, it
    // would have ended near 90.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);

    node->runAction(MoveBy::create(1, {60, 0}));
    node->removeFromParent(true); // clean-up ends it
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene->addChild(node.get());
    d.step(1);
    // A surviving action would have carried the node on towards 120.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST(Actions, ACallbackMayRemoveItsOwnNodeOrItsParentAndGoOn)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    Scene* scene = Scene::create();
    d.run(scene);
    Node* parent = Node::create();
    Node* node = Node::create();
    node->setTag(42);
    scene->addChild(parent);
    parent->addChild(node);
    // The raw pointers are not to be followed once the frame has freed the nodes; the weak
    // references can still be asked.
    WeakRef<Node> weakNode(node), weakParent(parent);
    int tagSeenAfterRemoval = 0;
    bool laterStepRan = false;
    // By the second removal no tree holds either node, yet the running callback still uses self.
    // The nodes therefore have to outlive the callback and go only when the frame ends.
    node->runAction(Sequence::create(CallFuncN::create([&](Node* self) {
                                         self->removeFromParent(true);
                                         parent->removeFromParent(true);
                                         tagSeenAfterRemoval = self->getTag(); // still alive this frame
                                     }),
                                     CallFunc::create([&] { laterStepRan = true; })));
    // Another node's callback removes every sibling, itself included, while the actions are being walked.
    for (int i = 0; i < 3; ++i) {
        // Whichever sibling runs first takes the others out of the scene, so the walk over running
        // actions must cope with entries ended under it.
        Node* sibling = Node::create();
        scene->addChild(sibling);
        sibling->runAction(CallFunc::create([scene] { scene->removeAllChildren(true); }));
    }
    d.frames(1);
    EXPECT_EQ(tagSeenAfterRemoval, 42);
    EXPECT_FALSE(laterStepRan); // the clean-up ended the sequence
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(weakNode.get(), nullptr); // gone at the end of the frame, nothing left holding it
    EXPECT_EQ(weakParent.get(), nullptr);
}

TEST(Actions, MemberCallbacksOnAnObjectThatHasGoneCallNothing)
{
    struct Counter : Ref
    {
        int calls = 0;
        void hit() { ++calls; }
    };
    RefPtr<Node> node(Node::create());
    // The test owns this one reference, so the release further down destroys the counter unless
    // the action holds it too.
    auto* counter = new Counter();
    RefPtr<Action> call(CallFunc::create(counter, &Counter::hit));
    runTo(call.get(), node.get(), 0);
    EXPECT_EQ(counter->calls, 1);
    counter->release();
    // Nothing is checked after this run, since the counter can no longer be read; the test passes
    // by getting through the call.
    runTo(call.get(), node.get(), 0); // would touch freed memory if it held the object by a raw pointer
}
