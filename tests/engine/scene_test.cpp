// The space of the scene graph (anchors, placement, clockwise rotation), the tree rules, and loading pictures and
// sheets, damaged ones included.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/actions/Animate.h"
#include "engine/actions/ProgressActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

/// A two-frame sheet: "left.png" and "right.png" side by side in a 40 by 20 pixel picture.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>left.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{20,20}}</string>
    <key>sourceSize</key><string>{20,20}</string></dict>
  <key>right.png</key><dict><key>frame</key><string>{{20,0},{20,20}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{20,20}}</string>
    <key>sourceSize</key><string>{20,20}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>
  <key>size</key><string>{40,20}</string></dict>
</dict></plist>)";

} // namespace

TEST(SceneSpace, AnchorsPlacementAndClockwiseRotation)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    enginetest::ResourceFolder res;
    res.picture("box.png", 40, 20, {255, 255, 255, 255}); // 20 by 10 points

    Sprite* sprite = Sprite::create("box.png");
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    RefPtr<Node> plain(Node::create());
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0, 0));

    // A sprite at (100, 100) is centred there; its child at (0, 0) sits on the sprite's lower left corner.
    sprite->setPosition(100, 100);
    plain->addChild(sprite);
    Node* child = Node::create();
    sprite->addChild(child);
    expectNear(child->convertToWorldSpace({0, 0}), {90, 95});

    // Clockwise: a quarter turn takes the sprite's right edge down.
    sprite->setRotation(90);
    expectNear(sprite->convertToWorldSpace({20, 5}), {100, 90});
    expectNear(sprite->convertToNodeSpace({100, 90}), {20, 5});

    EXPECT_EQ(Director::instance().getWinSizeInPixels(), Size(640, 1136));

    // The plain mathematical turn of a vector (radians, counter-clockwise), as effects use it.
    expectNear(rotateByAngle({0, 320}, 3.14159265f / 2), {-320, 0});

    // A scene is placed by its lower left corner whatever its anchor, and scales about the anchor (its centre).
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Director::instance().getWinSize());
    expectNear(scene->convertToWorldSpace({0, 0}), {0, 0});
    scene->setScale(2);
    expectNear(scene->convertToWorldSpace({160, 284}), {160, 284});
    expectNear(scene->convertToWorldSpace({0, 0}), {-160, -284});
}

TEST(SceneTree, AddingKeepsOwnTagAndRemovedNodesLiveToTheEndOfTheFrame)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    Scene* scene = Scene::create();
    d.run(scene);
    Node* a = Node::create();
    a->setTag(7);
    scene->addChild(a, -3);
    EXPECT_EQ(a->getTag(), 7);
    EXPECT_EQ(a->getLocalZOrder(), -3);
    EXPECT_EQ(scene->getChildByTag(7), a);
    EXPECT_TRUE(a->isRunning());

    Node* b = Node::create();
    scene->addChild(b, 4, 9);
    EXPECT_EQ(b->getTag(), 9);
    EXPECT_EQ(b->getLocalZOrder(), 4);

    WeakRef<Node> weak(a);
    scene->removeChildByTag(7);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(weak.get(), a); // this frame it is still there
    d.frames(1);
    EXPECT_EQ(weak.get(), nullptr);

    Node* c = Node::create();
    scene->addChild(c, 0);
    Node* elsewhere = Node::create();
    elsewhere->addChild(c); // a node has one parent: the second add is refused
    EXPECT_EQ(c->getParent(), scene);
    c->addChild(c); // nor may a node hold itself or an ancestor: the tree would have no end
    EXPECT_EQ(c->getChildrenCount(), 0u);
    Node* grandchild = Node::create();
    c->addChild(elsewhere);
    elsewhere->addChild(grandchild);
    grandchild->addChild(scene);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getParent(), nullptr);
}

TEST(ScenePictures, FramesBeforeFilesTextureRectSetsSizeAndBadInputGivesNull)
{
    testsupport::Driver d(enginetest::withoutDrawing());
    enginetest::ResourceFolder res;
    res.halves("sheet.png", 40, 20, {255, 0, 0, 255}, {0, 0, 255, 255});
    res.file("sheet.plist", kSheet);
    res.picture("right.png", 8, 8, {0, 255, 0, 255}); // a file of a frame's name: the frame wins
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));

    Sprite* right = Sprite::create("right.png");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getSpriteFrame(), SpriteFrameCache::instance().getSpriteFrameByName("right.png"));
    EXPECT_EQ(right->getTextureRect(), Rect(10, 0, 10, 10)); // relative to the sheet, in points
    EXPECT_EQ(right->getContentSize(), Size(10, 10));
    right->setTextureRect(Rect(0, 0, 4, 6));
    EXPECT_EQ(right->getContentSize(), Size(4, 6));
    EXPECT_NE(Sprite::create("sheet.png"), nullptr); // a file when no frame has the name

    // Missing and damaged input: no node, the rest unharmed.
    res.file("broken.png", "\x89PNG\r\n\x1a\n not really");
    res.file("broken.plist", "<plist><dict><key>frames</key><dict><key>x.png</key>");
    res.file("badframe.plist", std::string(kSheet).replace(std::string(kSheet).find("{{20,0},{20,20}}"), 16,
                                                           "{{30,0},{20,20}}")); // outside its picture
    res.picture("whole.png", 16, 16, {10, 200, 30, 255});
    std::string png;
    {
        std::ifstream in(res.path("whole.png"), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string flipped = png;
    flipped[png.size() / 2] ^= 0x10; // one bit inside the picture data
    res.file("flipped.png", flipped);
    res.file("cut.png", png.substr(0, png.size() - 20));
    const BadLoads badLoads = {
        {"a bit flipped in a picture", [] { return Sprite::create("flipped.png") != nullptr; }},
        {"a picture cut short", [] { return Sprite::create("cut.png") != nullptr; }},
        {"missing picture", [] { return Sprite::create("nowhere.png") != nullptr; }},
        {"damaged picture", [] { return Sprite::create("broken.png") != nullptr; }},
        {"missing frame", [] { return Sprite::createWithSpriteFrameName("nowhere.png") != nullptr; }},
        {"damaged sheet", [] { return SpriteFrameCache::instance().addSpriteFramesWithFile("broken.plist"); }},
        {"frame outside its sheet",
         [] { return SpriteFrameCache::instance().addSpriteFramesWithFile("badframe.plist"); }},
        {"missing sheet", [] { return SpriteFrameCache::instance().addSpriteFramesWithFile("missing.plist"); }},
        {"missing nine-slice picture", [] { return Scale9Sprite::create("nowhere.png") != nullptr; }},
    };
    expectEachFailsWithOneLogLine(badLoads);
    EXPECT_NE(Sprite::create("left.png"), nullptr);

    // A sheet in a sub-folder finds its picture beside it, also when the resource folder is given relatively.
    std::filesystem::create_directories(res.path("sheets"));
    std::filesystem::copy_file(res.path("sheet.png"), res.path("sheets/sheet.png"));
    res.file("sheets/sheet.plist", std::string(kSheet).replace(std::string(kSheet).find("left.png"), 8, "sub1.png"));
    FileUtils::instance().setResourcePath(std::filesystem::relative(res.path("")).string());
    EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/sheet.plist"));
    EXPECT_NE(SpriteFrameCache::instance().getSpriteFrameByName("sub1.png"), nullptr);
}

TEST(ScenePictures, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    // 30 by 30 pixels: a red border 10 pixels wide (5 points) round a blue centre.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            p[0] = border ? 255 : 0, p[1] = 0, p[2] = border ? 0 : 255, p[3] = 255;
        }
    IMG_SavePNG(s, res.path("frame9.png").c_str());
    SDL_FreeSurface(s);

    Scene* scene = Scene::create();
    Scale9Sprite* panel = Scale9Sprite::create("frame9.png", Rect(), Rect(5, 5, 5, 5));
    panel->setContentSize(Size(200, 100));
    panel->setPosition(160, 284); // spans (60, 234) to (260, 334)
    scene->addChild(panel);
    d.run(scene);
    using enginetest::pixelAtPoint;
    EXPECT_PRED2(enginetest::near, pixelAtPoint({62, 236}), (Color4B{255, 0, 0, 255}));  // a corner stays 5 wide
    EXPECT_PRED2(enginetest::near, pixelAtPoint({100, 284}), (Color4B{0, 0, 255, 255})); // past the border
    EXPECT_PRED2(enginetest::near, pixelAtPoint({160, 331}), (Color4B{255, 0, 0, 255})); // top edge
    EXPECT_PRED2(enginetest::near, pixelAtPoint({160, 284}), (Color4B{0, 0, 255, 255})); // stretched centre
    EXPECT_PRED2(enginetest::near, pixelAtPoint({258, 284}), (Color4B{255, 0, 0, 255})); // right edge
}

TEST(ScenePictures, ABarFillsFromItsMidpointAndAnAnimationKeepsItsLastFrame)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    res.picture("bar.png", 200, 20, {0, 255, 0, 255}); // 100 by 10 points
    res.halves("sheet.png", 40, 20, {255, 0, 0, 255}, {0, 0, 255, 255});
    res.file("sheet.plist", kSheet);
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));

    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(10, 100);
    bar->setPercentage(25);
    EXPECT_EQ(bar->getShownRect(), Rect(0, 0, 25, 10));

    Sprite* rune = Sprite::create("left.png");
    rune->setPosition(200, 400);
    Animation* flip = Animation::createWithFrameNames({"left.png", "right.png"}, 0.1f);
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(Animation::createWithFrameNames({"left.png", "nowhere.png"}, 0.1f), nullptr);
    AnimationCache::instance().addAnimation(flip, "flip");
    rune->runAction(Animate::create(AnimationCache::instance().getAnimation("flip")));

    Scene* scene = Scene::create();
    scene->addChild(bar);
    scene->addChild(rune);
    d.run(scene);
    using enginetest::pixelAtPoint;
    EXPECT_PRED2(enginetest::near, pixelAtPoint({20, 105}), (Color4B{0, 255, 0, 255}));
    EXPECT_PRED2(enginetest::near, pixelAtPoint({60, 105}), (Color4B{0, 0, 0, 255}));
    EXPECT_PRED2(enginetest::near, pixelAtPoint({200, 400}), (Color4B{255, 0, 0, 255}));

    bar->runAction(ProgressTo::create(0.2f, 75));
    d.step(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 75);
    EXPECT_PRED2(enginetest::near, pixelAtPoint({80, 105}), (Color4B{0, 255, 0, 255}));
    EXPECT_PRED2(enginetest::near, pixelAtPoint({100, 105}), (Color4B{0, 0, 0, 255}));
    EXPECT_TRUE(rune->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName("right.png")));
    EXPECT_PRED2(enginetest::near, pixelAtPoint({200, 400}), (Color4B{0, 0, 255, 255}));

    // A centred bar that changes both ways shows the middle.
    bar->setMidpoint({0.5f, 0.5f});
    bar->setBarChangeRate({1, 1});
    bar->setPercentage(50);
    EXPECT_EQ(bar->getShownRect(), Rect(25, 2.5f, 50, 5));
}
