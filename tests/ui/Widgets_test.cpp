/*
 * Checks the layout of styled labels, label rows and picture numbers, and the look of a particle
 * storm. Each test builds a Stage first, so its widgets are made while a scene is running. Text
 * widths are measured with real labels rather than written as numbers, while line heights, gaps
 * and positions are exact. Only the storm is added to the screen and judged by its pixels.
 */
#include "Classes/ui/LinearLayer.h"
#include "Classes/ui/ParticleUtil.h"
#include "Classes/ui/PropValueSprite.h"
#include "Classes/ui/StyledLabel.h"
#include "engine/label/LabelTTF.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using uitest::Stage;

namespace {

// Looks at direct children only and keeps their order, so index 0 is the first label added. The
// pointers are borrowed from the node.
std::vector<LabelTTF*> labelsOf(const Node* node)
{
    std::vector<LabelTTF*> out;
    for (const auto& child : node->getChildren()) {
        if (auto* label = dynamic_cast<LabelTTF*>(child.get()))
            out.push_back(label);
    }
    return out;
}

float widthOf(const std::string& text, float size)
{
    return LabelTTF::create(text, "godo-b.ttf", size)->getContentSize().width;
}

} // namespace

TEST(StyledLabel, ColourRunTurnsTheRestOfTheLine)
{
    Stage s;
    StyledLabel* label = StyledLabel::create("tGold |cFF0000|tfire");
    auto parts = labelsOf(label);
    // ASSERT rather than EXPECT, since the lines below index parts and would read past its end.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(parts[1]->getColor(), (Color3B{255, 0, 0}));
    EXPECT_FLOAT_EQ(parts[1]->getPositionX(), parts[0]->getContentSize().width);
    EXPECT_FLOAT_EQ(label->getContentSize().width, widthOf("Gold ", 12) + widthOf("fire", 12));
    // A line is 15 high even though its text is size 12.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 15);
}

TEST(StyledLabel, NewlinesStackLinesFifteenApartFirstOnTop)
{
    Stage s;
    const std::string first = "A long first line of the rune book, longer than the second";
    StyledLabel* label = StyledLabel::create("s20|t" + first + "\nshort");
    auto parts = labelsOf(label);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->getString(), first);
    EXPECT_EQ(parts[1]->getString(), "short");
    EXPECT_FLOAT_EQ(parts[0]->getFontSize(), 20);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 30);
    // Positions count up from the bottom: with two lines of 15 the first sits at 15 and the last
    // at 0.
    EXPECT_FLOAT_EQ(parts[0]->getPositionY(), 15) << "the first line hangs 15 below the top";
    EXPECT_FLOAT_EQ(parts[1]->getPositionY(), 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, widthOf(first, 20));

    label->centerAlign({160, 300});
    EXPECT_FLOAT_EQ(label->getPositionX(), 160 - label->getContentSize().width / 2);
    // Centring sets the lower left corner, so y is 300 - 30 / 2 = 285.
    EXPECT_FLOAT_EQ(label->getPositionY(), 285);
}

TEST(StyledLabel, MalformedRunsAreSkippedOneByOne)
{
    // A run that can't be read leaves the style as it was: after c00FF00 a bad cF00 keeps green,
    // and after s18 a bad s99999 keeps 18. With nothing valid before it, black and size 12 remain.
    // The last row mixes empty values, an unknown letter and an empty run.
    const struct
    {
        const char* markup;
        Color3B colour;
        float size;
    } cases[] = {
        {"cF00|tx", {0, 0, 0}, 12},      {"c12345G|tx", {0, 0, 0}, 12},    {"c00FF00|cF00|tx", {0, 255, 0}, 12},
        {"sbig|tx", {0, 0, 0}, 12},      {"s0|tx", {0, 0, 0}, 12},         {"s-4|tx", {0, 0, 0}, 12},
        {"s1e30|tx", {0, 0, 0}, 12},     {"s18|s99999|tx", {0, 0, 0}, 18}, {"s16px|tx", {0, 0, 0}, 12},
        {"s|c|q123||tx", {0, 0, 0}, 12},
    };
    Stage s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        auto parts = labelsOf(StyledLabel::create(c.markup));
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0]->getColor(), c.colour);
        EXPECT_FLOAT_EQ(parts[0]->getFontSize(), c.size);
    }
    // Valid style runs without any text take up no room.
    EXPECT_EQ(StyledLabel::create("c000000|s14")->getContentSize(), Size(0, 0));
}

TEST(LinearLayer, LabelsFollowOneAnotherAfterTheirGaps)
{
    Stage s;
    LinearLayer* row = LinearLayer::create();
    const float gaps[] = {5, 10, 10};
    const char* texts[] = {"Rune", "master", "No. 12"};
    const float sizes[] = {13, 20, 11};
    float expected = 0, tallest = 0;
    for (int i = 0; i < 3; ++i) {
        LabelTTF* label = row->addLabelTTF(texts[i], {255, 255, 255}, sizes[i], gaps[i]);
        // The gap goes before its label, so the first one starts at x 5, not 0.
        expected += gaps[i];
        EXPECT_FLOAT_EQ(label->getPositionX(), expected);
        expected += label->getContentSize().width;
        tallest = std::max(tallest, label->getContentSize().height);
    }
    EXPECT_FLOAT_EQ(row->getContentSize().width, expected);
    EXPECT_FLOAT_EQ(row->getContentSize().height, tallest);
}

TEST(PropValueSprite, CharactersSitSideBySideWithTheSpacing)
{
    Stage s;
    SpriteFrameCache::instance().addSpriteFramesWithFile("AT_Version.plist");
    PropValueSprite* number = PropValueSprite::create("img_version_", "12", 2);
    ASSERT_NE(number, nullptr);
    ASSERT_EQ(number->getChildrenCount(), 2u);
    const Node* one = number->getChildren()[0].get();
    const Node* two = number->getChildren()[1].get();
    EXPECT_FLOAT_EQ(two->getPositionX(), one->getContentSize().width + 2);
    // The spacing of 2 is counted once for two characters, with none after the last.
    EXPECT_FLOAT_EQ(number->getContentSize().width, one->getContentSize().width + 2 + two->getContentSize().width);

    // One character without a frame fails the whole number, even though 1 has one. An empty text
    // still gives a sprite, of zero size.
    EXPECT_EQ(PropValueSprite::create("img_version_", "1x", 2), nullptr) << "no frame for x";
    EXPECT_EQ(PropValueSprite::create("no_prefix_", "1", 2), nullptr);
    EXPECT_EQ(PropValueSprite::create("img_version_", "", 2)->getContentSize(), Size(0, 0));
}

TEST(ParticleUtil, StormGlowsGoldAndScales)
{
    Stage s;
    ParticleSystem* storm = ParticleUtil::createStormParticle(ParticleUtil::STORM_TYPE_1, 0.5f);
    ASSERT_NE(storm, nullptr);
    EXPECT_FLOAT_EQ(storm->getStartSize(), 12.5f);
    EXPECT_FLOAT_EQ(storm->getTangentialAccel(), 60);
    EXPECT_FLOAT_EQ(storm->getTangentialAccelVar(), 10);
    storm->setPosition({160, 450});
    s.screen->addChild(storm, 20);
    s.driver.step(1);
    EXPECT_GT(storm->getParticleCount(), 0u);
    long red = 0, blue = 0;
    for (float dx = -20; dx <= 20; dx += 2) {
        for (float dy = -20; dy <= 20; dy += 2) {
            // The storm's y runs upwards and the pixel's downwards, so 450 becomes 568 - 450 =
            // 118. The sampled square stays clear of the button, which ends at y 318.
            const Color4B p = s.driver.pixelAt({160 + dx, 568 - 450 + dy});
            red += p.r;
            blue += p.b;
        }
    }
    // Each axis takes 21 samples, from -20 to 20 in twos, giving 441 pixels; their red must
    // average above 20.
    EXPECT_GT(red, 441 * 20) << "the sparks light the spot";
    EXPECT_GT(red, 3 * blue) << "gold, not white or blue";
}
