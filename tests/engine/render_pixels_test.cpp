// Real pixels from Mesa: premultiplied blending, batching, drawing order, nested clipping, a lost context, and
// pictures decoded ahead on other threads.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

using namespace engine;
using enginetest::near;
using enginetest::pixelAtPoint;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

/// A sprite of a small one-colour picture stretched over a rectangle of the screen.
Sprite* patch(const enginetest::ResourceFolder& res, const std::string& name, Color4B fill, Rect where)
{
    res.picture(name, 4, 4, fill);
    Sprite* s = Sprite::create(name);
    s->setAnchorPoint({0, 0});
    s->setPosition(where.origin);
    s->setScale(where.size.width / 2, where.size.height / 2);
    return s;
}

Rect fullScreen()
{
    return Rect(Vec2(0, 0), Director::instance().getWinSize());
}

} // namespace

TEST(RenderPixels, BlendsPremultipliedAlphaOverWhite)
{
    struct Case
    {
        const char* what;
        Color4B picture;
        std::uint8_t opacity;
        Color3B tint;
        Color4B expected;
    };
    const Case cases[] = {
        {"half-transparent picture", {255, 0, 0, 128}, 255, Color3B::WHITE, {255, 127, 127, 255}},
        {"opaque picture at half opacity", {255, 0, 0, 255}, 128, Color3B::WHITE, {255, 127, 127, 255}},
        {"both halves", {255, 0, 0, 128}, 128, Color3B::WHITE, {255, 191, 191, 255}},
        {"tinted white picture", {255, 255, 255, 255}, 255, Color3B{0, 255, 0}, {0, 255, 0, 255}},
        {"invisible", {255, 0, 0, 255}, 0, Color3B::WHITE, kWhite},
    };
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    Scene* scene = Scene::create();
    scene->addChild(patch(res, "white.png", kWhite, fullScreen()));
    d.run(scene);
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "case" + std::to_string(i++) + ".png";
        Sprite* top = patch(res, name, c.picture, fullScreen());
        top->setOpacity(c.opacity);
        top->setColor(c.tint);
        scene->addChild(top);
        d.frames(1);
        EXPECT_PRED2(near, pixelAtPoint({160, 284}), c.expected) << c.what << ": " << pixelAtPoint({160, 284});
        top->removeFromParent();
    }
}

TEST(RenderPixels, QuadsOfOneTextureAndBlendGoOutAsOneDraw)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    res.picture("a.png", 4, 4, kRed);
    res.picture("b.png", 4, 4, kBlue);
    Scene* scene = Scene::create();
    std::vector<Sprite*> reds;
    for (int i = 0; i < 100; ++i) {
        reds.push_back(Sprite::create("a.png"));
        reds.back()->setPosition(static_cast<float>(i * 3), 100);
        scene->addChild(reds.back());
    }
    d.run(scene);
    EXPECT_EQ(Director::instance().getDrawCalls(), 1u);

    Sprite* other = Sprite::create("b.png");
    scene->addChild(other);
    scene->reorderChild(reds[50], 1); // 99 reds, the blue one, then a red one
    d.frames(1);
    EXPECT_EQ(Director::instance().getDrawCalls(), 3u);

    other->setTexture(reds[0]->getTexture());
    other->setBlendFunc(BlendFunc::ADDITIVE); // the same texture, but its own blending breaks the run
    d.frames(1);
    EXPECT_EQ(Director::instance().getDrawCalls(), 3u);
    other->setBlendFunc(BlendFunc::PREMULTIPLIED);
    d.frames(1);
    EXPECT_EQ(Director::instance().getDrawCalls(), 1u);
}

TEST(RenderPixels, ChildrenDrawByZThenAgeAndNegativeZGoesBehind)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    Scene* scene = Scene::create();
    Sprite* parent = patch(res, "red.png", kRed, Rect(100, 100, 100, 100));
    scene->addChild(parent);
    res.picture("blue.png", 4, 4, kBlue);
    Sprite* behind = Sprite::create("blue.png");
    behind->setPosition(1, 1); // the parent's centre, in the parent's (scaled) space
    behind->setScale(0.5f);    // the middle half of the parent
    parent->addChild(behind, -1);
    d.run(scene);
    EXPECT_PRED2(near, pixelAtPoint({150, 150}), kRed);

    parent->reorderChild(behind, 0);
    d.frames(1);
    EXPECT_PRED2(near, pixelAtPoint({150, 150}), kBlue);

    res.picture("white.png", 4, 4, kWhite);
    Sprite* younger = Sprite::create("white.png");
    younger->setPosition(1, 1);
    parent->addChild(younger, 0); // same z, added later: drawn on top
    d.frames(1);
    EXPECT_PRED2(near, pixelAtPoint({150, 150}), kWhite);

    parent->setOpacity(0); // a parent's opacity does not reach its children
    younger->removeFromParent();
    d.frames(1);
    EXPECT_PRED2(near, pixelAtPoint({150, 150}), kBlue);
    EXPECT_PRED2(near, pixelAtPoint({110, 110}), kBlack); // the parent itself is not drawn
}

TEST(RenderPixels, NestedClipsDrawOnlyWhereBothOverlapUnderEitherPolicy)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    for (ResolutionPolicy policy : {ResolutionPolicy::ExactFit, ResolutionPolicy::ShowAll}) {
        // A 320 by 480 design on the 640 by 1136 frame: letter-boxed by 88 pixels top and bottom under show-all.
        Director::instance().setDesignResolution(320, 480, policy);
        Scene* scene = Scene::create();
        ClippingRectNode* outer = ClippingRectNode::create(Size(160, 240));
        ClippingRectNode* inner = ClippingRectNode::create(Size(160, 240));
        inner->setPosition(80, 120);
        scene->addChild(outer);
        outer->addChild(inner);
        inner->addChild(patch(res, "red.png", kRed, Rect(-80, -120, 320, 480)));
        d.run(scene);
        SCOPED_TRACE(policy == ResolutionPolicy::ShowAll ? "show-all" : "exact fit");
        EXPECT_PRED2(near, pixelAtPoint({120, 180}), kRed);   // in both
        EXPECT_PRED2(near, pixelAtPoint({40, 60}), kBlack);   // in the outer clip only
        EXPECT_PRED2(near, pixelAtPoint({200, 300}), kBlack); // in the inner clip only
        EXPECT_PRED2(near, pixelAtPoint({81, 121}), kRed);    // the overlap's corners
        EXPECT_PRED2(near, pixelAtPoint({159, 239}), kRed);
    }
    // Under show-all the bars stay black, and the clip lands inside the picture, not on the bars.
    EXPECT_PRED2(near, enginetest::pixel(320, 40), kBlack);
    EXPECT_EQ(Director::instance().convertToPixels(Rect(0, 0, 320, 480)), Rect(0, 88, 640, 960));
}

TEST(RenderPixels, EverythingIsDrawnAgainOnANewContext)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    Scene* scene = Scene::create();
    scene->addChild(patch(res, "red.png", kRed, Rect(0, 0, 160, 568)));
    // A render texture holds a blue picture drawn once, not a file.
    RenderTexture* canvas = RenderTexture::create(160, 568);
    canvas->getSprite()->setAnchorPoint({0, 0});
    canvas->getSprite()->setPosition(160, 0);
    RefPtr<Sprite> blue(patch(res, "blue.png", kBlue, Rect(0, 0, 160, 568)));
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->visitNode(blue.get());
    canvas->end();
    scene->addChild(canvas);
    d.run(scene);
    ASSERT_PRED2(near, pixelAtPoint({80, 284}), kRed);
    ASSERT_PRED2(near, pixelAtPoint({240, 284}), kBlue);

    // The context is lost: a new one has none of the old textures, programs or framebuffers.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext old = SDL_GL_GetCurrentContext();
    SDL_GLContext fresh = SDL_GL_CreateContext(window);
    ASSERT_NE(fresh, nullptr);
    SDL_GL_MakeCurrent(window, fresh);
    Director::instance().reloadGLState();
    d.frames(1);
    EXPECT_PRED2(near, pixelAtPoint({80, 284}), kRed);
    EXPECT_PRED2(near, pixelAtPoint({240, 284}), kBlue);

    SDL_GL_MakeCurrent(window, old);
    SDL_GL_DeleteContext(fresh);
    Director::instance().reloadGLState();
}

namespace {

/// A sheet of two frames, "<prefix>left.png" and "<prefix>right.png", over the halves of a 40 by 20 picture.
std::string sheetOf(const std::string& picture, const std::string& prefix)
{
    auto frame = [&](const char* side, int x) {
        return "<key>" + prefix + side + ".png</key><dict><key>frame</key><string>{{" + std::to_string(x) +
               ",0},{20,20}}</string><key>rotated</key><false/></dict>";
    };
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frame("left", 0) + frame("right", 20) +
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + picture +
           "</string></dict></dict></plist>";
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The PNG with the size in its header changed, the header's checksum made right again: intact to every check
/// but the size.
std::string withHeaderSize(std::string png, std::uint32_t width, std::uint32_t height)
{
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 12; i < 12 + 4 + 13; ++i) { // the chunk's type and its 13 bytes
        crc ^= static_cast<std::uint8_t>(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    put(29, crc ^ 0xffffffffu);
    return png;
}

} // namespace

TEST(RenderPixels, PrefetchedPicturesDrawAsLoadedOnesAndFailTheSameWay)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    // Half-transparent red beside blue: the decoding and the premultiplying both show in the pixels. The same
    // picture three times: uploaded by the frames once decoded, waited for when asked, and decoded when asked.
    res.halves("framed.png", 40, 20, {255, 0, 0, 128}, kBlue);
    for (const char* copy : {"waited.png", "direct.png"})
        std::filesystem::copy_file(res.path("framed.png"), res.path(copy));
    const char* kinds[] = {"framed", "waited", "direct"};
    for (const std::string kind : kinds)
        res.file(kind + ".plist", sheetOf(kind + ".png", kind + "_"));

    auto& frames = SpriteFrameCache::instance();
    auto& textures = TextureCache::instance();
    Scene* scene = Scene::create();
    d.run(scene);
    frames.prefetchSheets({"framed.plist"});
    EXPECT_EQ(textures.pendingCount(), 1u);
    // Real decoding on a real thread: frames run until it is done, with a bound far beyond what it takes.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         textures.pendingCount() > 0 && std::chrono::steady_clock::now() < until;)
        d.frames(1);
    EXPECT_EQ(textures.pendingCount(), 0u);
    frames.prefetchSheets({"waited.plist"});
    for (const std::string kind : kinds)
        ASSERT_TRUE(frames.addSpriteFramesWithFile(kind + ".plist")) << kind;
    EXPECT_EQ(textures.pendingCount(), 0u);

    int column = 0;
    for (const std::string kind : kinds)
        for (const char* side : {"left", "right"}) {
            Sprite* s = Sprite::createWithSpriteFrameName(kind + "_" + side + ".png");
            ASSERT_NE(s, nullptr) << kind << side;
            s->setAnchorPoint({0, 0});
            s->setPosition(static_cast<float>(50 * column++), 0);
            s->setScale(4);
            scene->addChild(s);
        }
    d.frames(1);
    for (int side = 0; side < 2; ++side) {
        const Color4B expected = side == 0 ? Color4B{128, 0, 0, 255} : kBlue;
        for (int kind = 0; kind < 3; ++kind) {
            const Color4B drawn = pixelAtPoint({50.0f * static_cast<float>(2 * kind + side) + 20, 20});
            EXPECT_PRED2(near, drawn, expected) << kinds[kind] << " side " << side;
            if (kind > 0) {
                EXPECT_EQ(drawn, pixelAtPoint({50.0f * static_cast<float>(side) + 20, 20})) << kinds[kind];
            }
        }
    }

    // What fails to load fails as it does without the prefetch: one line, and no texture or sheet.
    res.picture("good.png", 8, 8, kRed);
    const std::string good = bytesOf(res.path("good.png"));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    res.file("flipped.png", flipped);
    res.file("cut.png", good.substr(0, good.size() - 20));
    res.file("huge.png", withHeaderSize(good, 9000, 9000)); // larger than any texture: refused, not allocated
    res.file("flipped.plist", sheetOf("flipped.png", "flipped_"));
    res.file("broken.plist", "<plist><dict><key>frames</key><dict>");
    auto picture = [](const char* name) {
        return [name] {
            TextureCache::instance().prefetch({name});
            return Sprite::create(name) != nullptr;
        };
    };
    auto sheet = [](const char* name) {
        return [name] {
            SpriteFrameCache::instance().prefetchSheets({name});
            return SpriteFrameCache::instance().addSpriteFramesWithFile(name);
        };
    };
    const BadLoads badLoads = {
        {"a bit flipped", picture("flipped.png")},
        {"cut short", picture("cut.png")},
        {"a header of 9000 by 9000 pixels", picture("huge.png")},
        {"missing", picture("nowhere.png")},
        {"a sheet's picture damaged", sheet("flipped.plist")},
        {"a damaged sheet", sheet("broken.plist")},
        {"a missing sheet", sheet("nowhere.plist")},
    };
    const long peakBefore = peakResidentKb();
    expectEachFailsWithOneLogLine(badLoads);
    EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024) << "a damaged header's size was allocated";
    EXPECT_EQ(textures.pendingCount(), 0u);

    // A picture of another format is left to the ordinary decoding, and loads.
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SaveBMP(bmp, res.path("other.bmp").c_str());
    SDL_FreeSurface(bmp);
    textures.prefetch({"other.bmp"});
    Texture2D* other = textures.addImage("other.bmp");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getPixelsWide(), 6);
}
