// The monkey on a few seeds, and its log watch on the faults it is there to catch.

#include "Classes/data/KDataBase.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "tests/monkey/LogWatch.h"
#include "tests/monkey/Monkey.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(MonkeyLogWatch, CountsMissingPicturesTextsAndErrorsButNotAFailedDownload)
{
    testsupport::Driver d;
    monkey::LogWatch watch({"fetched_banner.png"});
    EXPECT_EQ(engine::Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(KLocalizedString("no_such_key"), "ERROR");
    EXPECT_EQ(engine::Sprite::create("fetched_banner.png"), nullptr);
    engine::logError("addChild: the node already has a parent");
    engine::log("font godo-b.ttf: loaded");

    EXPECT_EQ(watch.count(monkey::LogWatch::MissingAsset), 2);
    EXPECT_EQ(watch.count(monkey::LogWatch::MissingText), 1);
    EXPECT_EQ(watch.count(monkey::LogWatch::OtherError), 1);
    EXPECT_EQ(watch.examples().size(), 4u);
}

/// Frames a seed plays in CI; TESSARION_MONKEY_FRAMES gives more.
long framesPerSeed()
{
    const char* given = std::getenv("TESSARION_MONKEY_FRAMES");
    return given ? std::atol(given) : 10000;
}

class MonkeySeed : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(MonkeySeed, PlaysLevelsToTheirEndsWithNoMissingPartNoErrorAndNoDeadEnd)
{
    const monkey::MonkeyReport report = monkey::runMonkey({GetParam(), framesPerSeed()});
    std::cout << report.summary();
    EXPECT_TRUE(report.findings.empty()) << report.summary();
    // A monkey that no longer finds its way into a game would pass without trying the play screens at all.
    EXPECT_GT(report.levelEnds, 0) << report.summary();
    EXPECT_GT(report.resultPopups, 0) << report.summary();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Values(1u, 2u, 3u));

} // namespace
