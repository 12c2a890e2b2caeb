// Real pixels from Mesa: premultiplied blending, batching, drawing order, nested clipping, a lost context, and
// pictures decoded ahead on other threads.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/director/Director.h"
#include "engine/render/PictureFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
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
    SDL_Surface* jpeg = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SaveJPG(jpeg, res.path("other.jpg").c_str(), 95);
    SDL_FreeSurface(jpeg);
    textures.prefetch({"other.jpg"});
    Texture2D* other = textures.addImage("other.jpg");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getPixelsWide(), 6);
}

namespace {

/// A one-colour picture saved by SDL as a JPEG or a BMP.
void savedPicture(const std::string& path, int w, int h, Color4B fill, bool jpeg)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    if (jpeg)
        IMG_SaveJPG(s, path.c_str(), 95);
    else
        SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

/// A red GIF of one pixel.
std::string redGif()
{
    return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00"
                       "\xff\x00\x00\x00\x00\xff"
                       ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                       "\x02\x02\x44\x01\x00;",
                       35);
}

void putLittle(std::string& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

void putBig16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value);
}

/// The JPEG with the size in its frame header changed; every other byte is as the encoder wrote it.
std::string jpegClaiming(std::string jpeg, std::uint32_t width, std::uint32_t height)
{
    const std::size_t frame = jpeg.find("\xff\xc0");
    EXPECT_NE(frame, std::string::npos);
    putBig16(jpeg, frame + 5, height);
    putBig16(jpeg, frame + 7, width);
    return jpeg;
}

} // namespace

TEST(RenderPixels, EveryKindOfPictureIsRefusedAboveTheLargestSizeBeforeItIsDecoded)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    constexpr Color4B kRed{255, 0, 0, 255};
    res.picture("small.png", 8, 8, kRed);
    savedPicture(res.path("small.jpg"), 8, 8, kRed, true);
    savedPicture(res.path("small.bmp"), 8, 8, kRed, false);

    // Real pictures a little wider than the largest side, which are cheap to decode: none is.
    savedPicture(res.path("wide.jpg"), 8200, 2, kRed, true);
    savedPicture(res.path("wide.bmp"), 8200, 2, kRed, false);
    for (const char* wide : {"wide.jpg", "wide.bmp"})
        ASSERT_EQ(PictureFile::read(res.path(wide)).error(), "too large: 8200 by 2") << wide;

    // Headers that claim 20,000 by 20,000 pixels: refused with one line, and nothing of that size allocated.
    std::string gif = redGif();
    putLittle(gif, 24, 20000, 2); // the image's width and height
    putLittle(gif, 26, 20000, 2);
    std::string bmp = bytesOf(res.path("small.bmp"));
    putLittle(bmp, 18, 20000, 4);
    putLittle(bmp, 22, static_cast<std::uint32_t>(-20000), 4); // stored top row first
    std::string webp("RIFF\x16\x00\x00\x00WEBPVP8X\x0a\x00\x00\x00\x00\x00\x00\x00", 24);
    webp += std::string("\x1f\x4e\x00\x1f\x4e\x00", 6); // a canvas of 20,000 by 20,000
    res.file("huge.jpg", jpegClaiming(bytesOf(res.path("small.jpg")), 20000, 20000));
    res.file("huge.png", withHeaderSize(bytesOf(res.path("small.png")), 20000, 20000));
    res.file("huge.gif", gif);
    res.file("huge.bmp", bmp);
    res.file("huge.webp", webp);
    res.file("unknown.tga",
             std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x20\x4e\x20\x4e\x20\x00", 18));
    const char* huge[] = {"huge.jpg", "huge.png", "huge.gif", "huge.bmp", "huge.webp"};
    for (const char* name : huge)
        EXPECT_EQ(PictureFile::read(res.path(name)).error(), "too large: 20000 by 20000") << name;
    auto picture = [](const char* name) {
        return [name] {
            TextureCache::instance().prefetch({name});
            return Sprite::create(name) != nullptr;
        };
    };
    BadLoads loads;
    for (const char* name : huge)
        loads.emplace_back(name, picture(name));
    loads.emplace_back("a picture of a kind without a size in its header", picture("unknown.tga"));
    const long peakBefore = peakResidentKb();
    expectEachFailsWithOneLogLine(loads);
    EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024) << "a claimed size was allocated";

    // Below the largest size every kind that is read loads and draws, each by its own decoder.
    Scene* scene = Scene::create();
    d.run(scene);
    const char* small[] = {"small.png", "small.jpg"};
    for (int i = 0; i < 2; ++i) {
        Sprite* s = Sprite::create(small[i]);
        ASSERT_NE(s, nullptr) << small[i];
        s->setAnchorPoint({0, 0});
        s->setPosition(static_cast<float>(60 * i), 0);
        s->setScale(40.0f / s->getContentSize().width);
        scene->addChild(s);
    }
    d.frames(1);
    for (int i = 0; i < 2; ++i) {
        const Color4B drawn = pixelAtPoint({60.0f * static_cast<float>(i) + 20, 20});
        EXPECT_TRUE(drawn.r > 240 && drawn.g < 16 && drawn.b < 16) << small[i] << " drew " << drawn;
    }
}

TEST(RenderPixels, APictureOfAKindThatIsNotReadReachesNoDecoderWhateverItsName)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    // A banner that a server could list: a GIF whose one frame lies far outside its screen of 16 by 4112 pixels,
    // which SDL_image's GIF loader decodes outside its buffer.
    const std::string frameOutsideItsScreen("GIF89a\x10\x00\x10\x10\x80\x00\x00\xff\x00\x00\x00\x00\xff"
                                            "\x21\xf9\x04\x01\x00\x00\x00\x00"
                                            ",\xff\xff\xff\xd9\x10\x00\x10\x00\x00"
                                            "\x02\x0d\x8c\xa6\x99\x87\x2a\x1c\xdc\x33\x05\x02\x75\xc9\x95\x00",
                                            53);
    res.file("banner.gif", frameOutsideItsScreen);
    res.file("banner.png", frameOutsideItsScreen);
    res.file("small.gif", redGif());
    savedPicture(res.path("small.bmp"), 8, 8, kRed, false);
    res.file("small.webp", std::string("RIFF\x1c\x00\x00\x00WEBPVP8L\x0f\x00\x00\x00\x2f\x00\x00\x00\x00\x07\x10\xfd"
                                       "\x8f\xfe\x07\x22\xa2\xff\x01\x00",
                                       36));
    struct Case
    {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"banner.gif", "a GIF picture is not read"},  {"banner.png", "a GIF picture is not read"},
        {"small.gif", "a GIF picture is not read"},   {"small.bmp", "a BMP picture is not read"},
        {"small.webp", "a WebP picture is not read"},
    };
    BadLoads loads;
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFile::read(res.path(c.name)).error(), c.error) << c.name;
        loads.emplace_back(c.name, [name = c.name] {
            TextureCache::instance().prefetch({name});
            return Sprite::create(name) != nullptr;
        });
    }
    expectEachFailsWithOneLogLine(loads);
}

TEST(RenderPixels, ATextureThatGLDoesNotTakeFailsItsLoadWithALine)
{
    // Every picture file is below the largest texture GL offers here, so a texture made in memory goes past it.
    testsupport::Driver d;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 8192) << "a picture of the largest side would not fit in a texture";
    const std::vector<std::uint8_t> row(static_cast<std::size_t>(largest + 1) * 4, 255);
    auto texture = make_ref<Texture2D>();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(texture->initWithPixels(row.data(), largest + 1, 1));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(std::to_string(largest + 1) + " by 1 pixels"), std::string::npos) << log;

    // GL is left as it was: the next texture uploads and draws.
    enginetest::ResourceFolder res;
    Scene* scene = Scene::create();
    scene->addChild(patch(res, "after.png", kBlue, fullScreen()));
    d.run(scene);
    d.frames(1);
    EXPECT_PRED2(near, pixelAtPoint({160, 284}), kBlue);
}
