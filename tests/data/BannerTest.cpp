/*
 * Runs the real achievement banner inside a scene, with the driver advancing the clock and reading
 * the screen. Texts given to the manager become a plate with a label on the running scene, one
 * after another. The manager is shared by the process, so a test that leaves a banner unfinished
 * leaves it in the manager. A scene must be running before the first text is added.
 */
#include "Classes/data/AchievementBanner.h"
#include "Classes/data/NewAchievementManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct DataBanner : ::testing::Test
{
    testsupport::Driver driver;
    NewAchievementManager& manager = *NewAchievementManager::sharedInstance();

    // Null while no banner is on screen, so tests assert it before using the plate.
    engine::Scale9Sprite* plate() { return driver.find<engine::Scale9Sprite>(); }
};

TEST_F(DataBanner, SlidesDownStaysAndLeavesThenTheNextOne)
{
    driver.run(engine::Scene::create());
    // The pixel is read before any banner exists, to compare with the same spot once the plate
    // covers it.
    const engine::Color4B before = driver.pixelAt({30, 25});
    manager.addNewAchievement("First rune");
    manager.addNewAchievement("Second rune");
    driver.step(0.5f);
    ASSERT_TRUE(plate());
    EXPECT_TRUE(driver.findLabel("First rune"));
    EXPECT_FALSE(driver.findLabel("Second rune"));
    EXPECT_FLOAT_EQ(plate()->getPosition().y, 518);
    EXPECT_FLOAT_EQ(plate()->getContentSize().width, 300);
    // The plate is drawn over the top of the screen.
    const engine::Color4B top = driver.pixelAt({30, 25});
    EXPECT_NE(std::tie(top.r, top.g, top.b), std::tie(before.r, before.g, before.b));
    // The total is now 2.8 s, just past the 2.6 s one banner lasts. The next 3 s reach 5.8 s, past
    // the end of the second at 5.2 s.
    driver.step(2.3f);
    EXPECT_TRUE(driver.findLabel("Second rune")) << "2.6 s after the first began";
    EXPECT_FALSE(driver.findLabel("First rune"));
    driver.step(3);
    EXPECT_FALSE(plate());
    EXPECT_FALSE(manager.isShowing());
}

TEST_F(DataBanner, LongTextShrinksButNotBelowEight)
{
    driver.run(engine::Scene::create());
    manager.addNewAchievement("Cleared every stage of the road with three stars and no item used at all");
    driver.step(0.1f);
    auto* label = driver.find<engine::LabelTTF>();
    ASSERT_TRUE(label);
    EXPECT_LT(label->getFontSize(), 16);
    EXPECT_GE(label->getFontSize(), 8);
    // The text must fit 280, which leaves 20 of the plate's 300. At size 8 shrinking stops, and
    // the text may then be wider.
    EXPECT_TRUE(label->getContentSize().width <= 280 || label->getFontSize() == 8);
}

TEST_F(DataBanner, ACutOffBannerIsShownAgainOnTheNextScene)
{
    driver.run(engine::Scene::create());
    manager.addNewAchievement("Cut off");
    manager.addNewAchievement("After it");
    driver.step(0.5f);
    ASSERT_TRUE(driver.findLabel("Cut off"));
    engine::Scene* next = engine::Scene::create();
    // The banner belongs to the scene being replaced, so it goes before its time is up and never
    // reports its end. The manager has to show the same text again, or the queue would stall.
    engine::Director::instance().replaceScene(next);
    driver.step(0.1f);
    ASSERT_EQ(engine::Director::instance().getRunningScene(), next);
    ASSERT_TRUE(driver.findLabel("Cut off"));
    EXPECT_EQ(plate()->getParent(), next);
    // The banner starts over on the new scene: 0.1 + 2.7 = 2.8 s is enough for a full showing of
    // 2.6 s.
    driver.step(2.7f);
    EXPECT_TRUE(driver.findLabel("After it")) << "the queue goes on";
}

} // namespace
