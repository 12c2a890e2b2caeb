#include "Classes/ui/QXScrollView.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/UiScreen.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::kButton;
using uitest::Stage;

namespace {

// The view covers x 60 to 260 and y 334 to 534 of the screen, view y 34 to 234; the screen's own button lies
// below it. Rows are 60 points apart, row 0 at the bottom of the content.
constexpr Vec2 kViewOrigin{60, 334};
const Size kViewSize{200, 200};
constexpr float kRow = 60;

struct Taps : QXScrollViewDelegate
{
    void onQXScrollViewTapNode(Node* node) override { tags.push_back(node->getTag()); }
    std::vector<int> tags;
};

struct List
{
    explicit List(Stage& s, int rows = 10) : stage(s)
    {
        view = QXScrollView::create(kViewSize);
        view->setPosition(kViewOrigin);
        for (int i = 0; i < rows; ++i) {
            Sprite* row = Sprite::create("common_popup_bg.png");
            row->setTextureRect(Rect(20, 20, kViewSize.width, kRow - 2));
            row->setAnchorPoint({0, 0});
            row->setPosition({0, kRow * i});
            view->addContent(row, 0, i + 1);
        }
        view->setScrollContentSize({kViewSize.width, kRow * rows});
        view->setDelegate(&taps);
        s.screen->addChild(view, 5);
        s.driver.frames(1);
    }
    /// The view location of the centre of row i as the list stands.
    Vec2 rowCentre(int i) const
    {
        const float worldY = kViewOrigin.y + kRow * i + kRow / 2 - view->getScrollOffset().y;
        return {160, 568 - worldY};
    }
    /// Holds the finger still until the view has no speed left, as a finger resting on the glass does.
    void rest(Vec2 at)
    {
        for (int i = 0; i < 200 && view->getVelocity() != 0; ++i)
            stage.driver.touchMove(at);
    }

    Stage& stage;
    QXScrollView* view = nullptr;
    Taps taps;
};

} // namespace

TEST(QXScrollView, ShortMovesAreTapsLongerOnesAreNot)
{
    const struct
    {
        float move;
        bool tap;
    } cases[] = {{0, true}, {6, true}, {-8, true}, {10, true}, {11, false}, {-30, false}};
    Stage s;
    List list(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        list.taps.tags.clear();
        list.view->setScrollOffset({0, 120});
        const Vec2 start = list.rowCentre(3);
        s.driver.touchDown(start);
        s.driver.touchMove(start + Vec2(0, c.move));
        list.rest(start + Vec2(0, c.move));
        s.driver.touchUp(start + Vec2(0, c.move));
        s.driver.frames(1);
        EXPECT_EQ(list.taps.tags, c.tap ? std::vector<int>{4} : std::vector<int>{});
    }
}

TEST(QXScrollView, TouchOutsideTheViewReachesWhatIsBeneath)
{
    Stage s;
    List list(s);
    s.driver.tap(kButton);
    EXPECT_EQ(s.screen->taps, 1);
    EXPECT_TRUE(list.taps.tags.empty());
}

TEST(QXScrollView, FlingGlidesLosingFourAFrameAndATouchStopsIt)
{
    Stage s;
    List list(s);
    list.view->setScrollOffset({0, 200});
    s.driver.touchDown({160, 130});
    for (float y : {150.0f, 170.0f, 190.0f})
        s.driver.touchMove({160, y});
    s.driver.touchUp({160, 190});
    EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, 260);
    const float speed = list.view->getVelocity();
    ASSERT_FLOAT_EQ(speed, 17.5f);
    float expected = 260;
    for (float v = speed; v > 0; v -= 4) {
        s.driver.frames(1);
        expected += v;
        EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, expected);
    }
    s.driver.frames(3);
    EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, expected) << "the glide is over";

    // A second fling, stopped by a finger that lands on a row: no tap.
    s.driver.touchDown({160, 130});
    s.driver.touchMove({160, 170});
    s.driver.touchUp({160, 170});
    s.driver.frames(1);
    ASSERT_NE(list.view->getVelocity(), 0);
    s.driver.tap(list.rowCentre(6));
    EXPECT_EQ(list.view->getVelocity(), 0);
    EXPECT_TRUE(list.taps.tags.empty());
}

TEST(QXScrollView, PastTheEndsItSnapsBackAtOnceOrAfterTheGlide)
{
    Stage s;
    List list(s); // offsets 0 to 400
    s.driver.touchDown({160, 100});
    s.driver.touchMove({160, 60}); // finger up at offset 0: past the bottom end
    list.rest({160, 60});
    EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, -40) << "no clamping while dragging";
    s.driver.touchUp({160, 60});
    EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, 0);

    list.view->setScrollOffset({0, 390});
    s.driver.touchDown({160, 60});
    s.driver.touchMove({160, 100});
    s.driver.touchUp({160, 100});
    EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, 430);
    s.driver.frames(1);
    EXPECT_GT(list.view->getScrollOffset().y, 430) << "it glides on past the end";
    s.driver.step(0.5f);
    EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, 400);
}

TEST(QXScrollView, ShortContentEndsWithItsTopAtTheTopOfTheView)
{
    Stage s;
    List list(s, 2);
    s.driver.drag({160, 100}, {160, 180});
    s.driver.step(0.5f);
    EXPECT_FLOAT_EQ(list.view->getScrollOffset().y, 2 * kRow - kViewSize.height);
    const float topOfContent = kViewOrigin.y + 2 * kRow - list.view->getScrollOffset().y;
    EXPECT_FLOAT_EQ(topOfContent, kViewOrigin.y + kViewSize.height);
}

TEST(QXScrollView, TopmostTaggedNodeWinsAndUntaggedOnesAreSkipped)
{
    Stage s;
    List list(s, 0);
    list.view->setScrollContentSize({kViewSize.width, kViewSize.height});
    auto box = [](float w, float h, Vec2 at) {
        Node* n = Node::create();
        n->setContentSize({w, h});
        n->setPosition(at);
        return n;
    };
    // An untagged panel holding a tagged badge; beside it a tagged tile under a hidden tagged cover, and a tagged
    // tile under a later tagged sibling of lower z.
    Node* panel = box(100, 100, {0, 0});
    panel->setTag(0);
    panel->addChild(box(20, 20, {10, 10}), 0, 7);
    list.view->addContent(panel, 0, 0);
    list.view->addContent(box(100, 100, {100, 0}), 0, 8);
    Node* cover = box(100, 100, {100, 0});
    cover->setVisible(false);
    list.view->addContent(cover, 1, 9);
    list.view->addContent(box(100, 100, {0, 100}), 2, 10);
    list.view->addContent(box(100, 100, {0, 100}), 1, 11);

    const struct
    {
        Vec2 inView; // point in the view's own space
        std::vector<int> tags;
    } cases[] = {{{20, 20}, {7}}, {{60, 60}, {}}, {{150, 50}, {8}}, {{50, 150}, {10}}};
    for (const auto& c : cases) {
        list.taps.tags.clear();
        s.driver.tap(Vec2(kViewOrigin.x + c.inView.x, 568 - (kViewOrigin.y + c.inView.y)));
        EXPECT_EQ(list.taps.tags, c.tags) << c.inView.x << "," << c.inView.y;
    }
}

TEST(QXScrollView, DrawsOnlyInsideItselfAndInsideAnOuterClip)
{
    Stage s;
    List list(s);
    auto isLit = [&](Vec2 at) { return s.driver.pixelAt(at).r > 120; };
    s.driver.frames(1);
    EXPECT_TRUE(isLit({160, 200})); // inside the view
    EXPECT_FALSE(isLit({160, 20})); // content lies here too, above the view
    EXPECT_FALSE(isLit({40, 200})); // left of the view

    // Inside a clip that covers the left half of the screen only the overlap shows.
    ClippingRectNode* clip = ClippingRectNode::create({160, 568});
    RefPtr<QXScrollView> moving(list.view);
    list.view->removeFromParent(false);
    clip->addChild(list.view);
    s.screen->addChild(clip, 5);
    s.driver.frames(1);
    EXPECT_TRUE(isLit({100, 200}));
    EXPECT_FALSE(isLit({220, 200}));
    s.driver.screenshot("scroll_view.png");
}
