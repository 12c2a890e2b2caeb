#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFile.h"
#include "engine/label/FontRegistry.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextLayout.h"
#include "engine/label/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/support/Driver.h"

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;
using testsupport::Driver;

namespace {

// The faces the game's fonts are baked from, as the system installs them.
const char* kSerif = "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf";
const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct LabelTest : ::testing::Test
{
    Driver d;
    engine::Scene* scene = engine::Scene::create();
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(kSerif) && std::filesystem::exists(kCjk)) << "font packages missing";
        engine::FontRegistry::instance().setFallbackFont(kCjk);
        d.run(scene);
    }
    LabelTTF* label(const std::string& text, float width = 0, float size = 15)
    {
        LabelTTF* made = LabelTTF::create(text, kSerif, size, Size(width, 0), TextHAlignment::Center);
        scene->addChild(made);
        return made;
    }
};

} // namespace

TEST_F(LabelTest, TextWrapsWithinItsWidthAndEveryNewlineBreaks)
{
    struct Case
    {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"one line", 0, 1},
        {"a\nb\n\nc", 0, 4},
        {"The runes glow when three stones of one kind stand in a row", 120, 4},
        {"a\nlong line that wraps", 100, 3},
        {"ルーンを三つ並べると光ります。石を動かしてください。", 120, 3},
        {"룬 세 개를 한 줄로 놓으면 빛납니다", 100, 3},
        {"Unbreakablewordthatiswiderthanthebox", 80, 3},
    };
    for (const auto& c : cases) {
        LabelTTF* made = label(c.text, c.width);
        EXPECT_EQ(made->getLineCount() >= c.lines, true) << c.text << ": " << made->getLineCount();
        if (c.width == 0)
            EXPECT_EQ(made->getLineCount(), c.lines) << c.text;
        else
            EXPECT_EQ(made->getContentSize().width, c.width) << c.text;
    }
}

TEST_F(LabelTest, LinesBreakOnlyWhereAPlayerWouldExpect)
{
    auto& fonts = engine::FontRegistry::instance();
    TTF_Font* serif = fonts.font(kSerif, 30);
    engine::TextLayout layout(serif, fonts.fallback(30));
    auto texts = [&](const std::string& text, int width) {
        std::vector<std::string> out;
        for (const auto& line : layout.layout(text, width)) {
            std::string joined;
            for (const auto& run : line.runs)
                joined += run.text;
            out.push_back(joined);
            EXPECT_LE(line.width, width) << joined;
        }
        return out;
    };
    // Words stay whole and lose the space at the break; a closing mark stays with the character before it.
    for (const auto& line : texts("stone water fire tree dark", 140))
        EXPECT_TRUE(line.front() != ' ' && line.back() != ' ') << line;
    for (const auto& line : texts("石を動かす。石を動かす。石を動かす。", 150))
        EXPECT_NE(line.rfind("。", 0), 0u) << line;
    // Korean breaks at its spaces, not inside a word.
    const std::string korean = "룬 세 개를 한 줄로 놓으면 빛납니다";
    auto koreanLines = texts(korean, 150);
    EXPECT_GT(koreanLines.size(), 1u);
    std::string rejoined;
    for (const auto& line : koreanLines)
        rejoined += (rejoined.empty() ? "" : " ") + line;
    EXPECT_EQ(rejoined, korean);
}

TEST_F(LabelTest, JapaneseAndChineseLinesKeepWhatBelongsTogether)
{
    // In the CJK face at 30 pixels a kana, an ideograph or a full-width mark is 30 pixels wide, an ASCII digit 18.
    auto& fonts = engine::FontRegistry::instance();
    engine::TextLayout layout(fonts.font(kCjk, 30), nullptr);
    struct Case
    {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        // A number stays with its counter, in Japanese and in Chinese, also in full-width digits.
        {"ステージを10個クリアする", 195, {"ステージを", "10個クリアす", "る"}},
        {"在冰暴中坚持50步，共3次。", 120, {"在冰暴中", "坚持", "50步，", "共3次。"}},
        {"全部で１０個", 120, {"全部で", "１０個"}},
        // No line begins with a small kana or the prolonged sound mark.
        {"あいうちょっと", 120, {"あいう", "ちょっと"}},
        {"いまバッテリー", 100, {"いま", "バッテ", "リー"}},
        // No line ends with an opening bracket, and none begins with a closing one.
        {"あいう「ルーン」です", 120, {"あいう", "「ルー", "ン」です"}},
        // What no line can hold together breaks between its characters, as any text too long for its line.
        {"「「「「「「", 90, {"「「「", "「「「"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& line : layout.layout(c.text, c.width)) {
            std::string joined;
            for (const auto& run : line.runs)
                joined += run.text;
            got.push_back(joined);
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST_F(LabelTest, CharactersTheFaceLacksComeFromTheFallback)
{
    auto& fonts = engine::FontRegistry::instance();
    TTF_Font* serif = fonts.font(kSerif, 30);
    TTF_Font* cjk = fonts.fallback(30);
    engine::TextLayout layout(serif, cjk);
    auto lines = layout.layout("XVIII ルーン", 0);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].font, serif);
    EXPECT_EQ(lines[0].runs[0].text, "XVIII ");
    EXPECT_EQ(lines[0].runs[1].font, cjk);

    // A missing face is drawn by the fallback, not left blank.
    LabelTTF* missing = LabelTTF::create("ルーン", "no-such-face.ttf", 15);
    EXPECT_GT(missing->getContentSize().width, 20);
}

TEST_F(LabelTest, ATextCanBeDrawnOnlyWhenItsFaceOrTheFallbackHoldsEveryCharacter)
{
    struct Case
    {
        const char* text;
        bool drawn;
    } cases[] = {
        {"Rune", true},       {"룬 ルーン", true}, // from the fallback
        {"☆Rune♥", true},                          // symbols the faces hold, emoji or not
        {"two\nlines", true},                      // a line break is no glyph
        {"Rune😀", false},     {"ༀ", false},        // a script neither face has
        {"Ru\xffne", false}, // a malformed byte would be drawn as the replacement mark, which neither has
    };
    auto& fonts = engine::FontRegistry::instance();
    for (const Case& c : cases) {
        EXPECT_EQ(fonts.canDraw(kSerif, c.text), c.drawn) << c.text;
        EXPECT_EQ(fonts.canDraw("no-such-face.ttf", c.text), c.drawn) << c.text << " through the fallback alone";
    }
}

TEST(Utf8Text, ATextShowsWhenOneOfItsCharactersLeavesAMark)
{
    struct Case
    {
        const char* text;
        bool shows;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"\u3000\u3000", false},                   // ideographic spaces
        {" \t\n\u00a0\u2003\u202f", false},        // every width of white space
        {"\u200b\u200c\u200d\u2060\ufeff", false}, // zero-width spaces and joiners
        {"\u200e\u202e\u2066\u00ad\ufe0f", false}, // direction marks, the soft hyphen, a variation selector
        {"\u3164\u115f\uffa0\u2800", false},       // the Hangul fillers and the empty braille cell
        {"\U000e0041\U000e007f", false},           // tags
        {" R ", true},
        {"\u3000룬", true},
        {".", true},
        {"\xff", true}, // a malformed byte shows as the replacement mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::utf8::hasVisibleCharacter(c.text), c.shows) << testing::PrintToString(c.text);
}

TEST_F(LabelTest, TextSitsInItsBoxAsAligned)
{
    // Where the ink is in a 200 by 200 box, for each alignment: its left, top, right and bottom edges.
    struct Ink
    {
        float left = 1e9f, top = 1e9f, right = -1, bottom = -1;
    };
    auto inkOf = [&](TextHAlignment h, engine::TextVAlignment v) {
        LabelTTF* made = LabelTTF::create("Rune", kSerif, 20, Size(200, 200), h, v);
        made->setPosition(160, 284); // the box spans 60..260 across and 184..384 down
        scene->addChild(made);
        d.frames(1);
        Ink ink;
        for (float y = 184; y < 384; y += 2) {
            for (float x = 60; x < 260; x += 2) {
                if (d.pixelAt({x, y}).r > 128) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                }
            }
        }
        made->removeFromParent();
        return ink;
    };
    using V = engine::TextVAlignment;
    Ink topLeft = inkOf(TextHAlignment::Left, V::Top);
    Ink middle = inkOf(TextHAlignment::Center, V::Center);
    Ink bottomRight = inkOf(TextHAlignment::Right, V::Bottom);
    EXPECT_LT(topLeft.left, 70);
    EXPECT_LT(topLeft.top, 200);
    EXPECT_NEAR((middle.left + middle.right) / 2, 160, 4);
    EXPECT_NEAR((middle.top + middle.bottom) / 2, 284, 6);
    EXPECT_GT(bottomRight.right, 250);
    EXPECT_GT(bottomRight.bottom, 368);
}

TEST_F(LabelTest, TheSameTextAgainCostsNothing)
{
    LabelTTF* made = label("Level 3");
    engine::Texture2D* texture = made->getTexture();
    made->setString("Level 3");
    made->setFontSize(15);
    EXPECT_EQ(made->getTexture(), texture);
    made->setString("Level 4");
    EXPECT_NE(made->getTexture(), texture);
}

TEST_F(LabelTest, LabelsOfManySizesShareAFaceAndEachKeepsItsOwnSize)
{
    // One face of a file serves every size: a label drawn after one of another size is as large as a fresh one.
    const std::string text = "Runes ルーン";
    LabelTTF* small = label(text, 0, 12);
    const Size smallSize = small->getContentSize();
    LabelTTF* large = label(text, 0, 30);
    const Size largeSize = large->getContentSize();
    EXPECT_GT(largeSize.height, 2 * smallSize.height);
    small->setString(text + "!");
    large->setString(text + "!");
    EXPECT_EQ(small->getContentSize().height, smallSize.height);
    EXPECT_EQ(large->getContentSize().height, largeSize.height);
    EXPECT_EQ(label(text, 0, 12)->getContentSize(), smallSize);
}

TEST_F(LabelTest, ShrinkingStopsAtTheLargestSizeThatFits)
{
    LabelTTF* heading = label("You have come back for the seventh day in a row", 0, 17);
    engine::shrinkToWidth(*heading, 270);
    float size = heading->getFontSize();
    EXPECT_LT(size, 17);
    EXPECT_LE(heading->getContentSize().width, 270);
    heading->setFontSize(size + 1);
    EXPECT_GT(heading->getContentSize().width, 270);

    LabelTTF* hopeless = label("Far too long for any room at all", 0, 17);
    engine::shrinkToWidth(*hopeless, 5);
    EXPECT_EQ(hopeless->getFontSize(), 8);
}

TEST_F(LabelTest, LabelsShowTheirTextAlsoAfterTheContextIsLost)
{
    LabelTTF* made = label("RUNES", 0, 40);
    made->setPosition(160, 284);
    d.frames(1);
    ASSERT_TRUE(d.isDrawing());
    // Pixels across the middle of the word are lit.
    auto lit = [&] {
        int count = 0;
        for (float x = 100; x < 220; x += 1)
            count += d.pixelAt({x, 284}).r > 128;
        return count;
    };
    int before = lit();
    EXPECT_GT(before, 10);
    ASSERT_TRUE(d.replaceContext());
    EXPECT_EQ(lit(), before);
}

namespace {

/// A two-glyph bitmap font written the way the bake writes them.
void writeBitmapFont(const std::filesystem::path& folder)
{
    std::ofstream(folder / "digits.fnt") << "info face=\"digits\" size=36\n"
                                            "common lineHeight=40 base=32 scaleW=64 scaleH=64 pages=1\n"
                                            "page id=0 file=\"digits.png\"\n"
                                            "chars count=2\n"
                                            "char id=49 x=0 y=0 width=16 height=36 xoffset=1 yoffset=2 "
                                            "xadvance=20 page=0 chnl=0\n"
                                            "char id=50 x=20 y=0 width=24 height=36 xoffset=0 yoffset=2 "
                                            "xadvance=28 page=0 chnl=0\n"
                                            "kerning first=49 second=50 amount=-4\n";
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0xFFFFFFFF);
    IMG_SavePNG(page, (folder / "digits.png").c_str());
    SDL_FreeSurface(page);
}

} // namespace

TEST_F(LabelTest, BitmapFontLabelsLayOutByAdvanceAndKerning)
{
    std::filesystem::path folder = d.dataFolder();
    writeBitmapFont(folder);
    std::string fnt = (folder / "digits.fnt").string();
    auto* number = engine::LabelBMFont::create("12?1", fnt);
    ASSERT_TRUE(number);
    // 20 + (28 - 4) + 20 pixels, unknown '?' skipped, at two pixels a point.
    EXPECT_EQ(number->getContentSize(), (Size{32, 20}));
    EXPECT_EQ(number->getChildrenCount(), 3u);
    number->setOpacity(0);
    for (const auto& glyph : number->getChildren())
        EXPECT_EQ(glyph->getOpacity(), 0);
    number->setString("1\n2");
    EXPECT_EQ(number->getContentSize(), (Size{14, 40}));
    EXPECT_FALSE(engine::LabelBMFont::create("1", (folder / "missing.fnt").string()));
}

TEST(FontFileTest, ReadsGiveTheFileBytesWhereverTheyFallAmongTheBlocks)
{
    // A file of three and a half blocks whose every byte tells its offset.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("font-file-test-" + std::to_string(::getpid()) + ".bin");
    const std::size_t block = engine::FontFile::kBlockSize;
    const std::size_t size = block * 3 + block / 2;
    auto byteAt = [](std::size_t offset) { return static_cast<char>((offset * 7 + offset / 251) & 0xFF); };
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = byteAt(i);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    auto file = engine::FontFile::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), static_cast<std::int64_t>(size));
    struct Case
    {
        std::size_t offset, count, expected;
    } cases[] = {
        {0, 16, 16},                               // the first bytes
        {block - 3, 10, 10},                       // across a block's end
        {block - 1, 2 * block + 2, 2 * block + 2}, // larger than a block: from the file itself
        {size - 5, 20, 5},                         // cut at the end of the file
        {size, 4, 0},                              // nothing past it
        {2 * block, block, block},                 // one whole block
    };
    for (const Case& c : cases) {
        std::string out(c.count, '\x55');
        EXPECT_EQ(file->read(static_cast<std::int64_t>(c.offset), out.data(), c.count), c.expected) << c.offset;
        for (std::size_t i = 0; i < c.expected; ++i)
            ASSERT_EQ(out[i], byteAt(c.offset + i)) << "offset " << c.offset << " + " << i;
    }
    // Small reads of what was read before come from memory.
    const std::size_t reads = file->fileReads();
    std::string again(10, '\0');
    file->read(static_cast<std::int64_t>(block - 3), again.data(), again.size());
    EXPECT_EQ(file->fileReads(), reads);
    std::filesystem::remove(path);
}

TEST_F(LabelTest, TextDrawnAgainAfterAnotherSizeLooksTheSame)
{
    // The face's glyphs are dropped at each change of size and drawn again from the cached file.
    const std::string text = "SCORE 1200/4000 ルーン";
    auto pixelsOf = [&](LabelTTF* made) {
        made->setPosition(160, 284);
        d.frames(1);
        std::vector<engine::Color4B> pixels;
        const Size size = made->getContentSize();
        for (float y = 284 - size.height / 2; y < 284 + size.height / 2; y += 1)
            for (float x = 160 - size.width / 2; x < 160 + size.width / 2; x += 1)
                pixels.push_back(d.pixelAt({x, 568 - y}));
        made->removeFromParent();
        return pixels;
    };
    ASSERT_TRUE(d.isDrawing());
    const auto first = pixelsOf(label(text, 0, 14));
    pixelsOf(label("42 ルーン", 0, 31));
    const auto second = pixelsOf(label(text, 0, 14));
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}
