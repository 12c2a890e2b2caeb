// What the title, the main menu and the mode selection look like in each language: screenshots for a look, and
// the texts that must be on them; and what a list opens over the menu covering the menu's bars.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/ui/BaseModeLayer.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/StageTables.h"

namespace {

using frontendtest::FrontendTest;

class Look : public FrontendTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // Before the string table is first read.
        engine::setCurrentLanguage(GetParam());
        FrontendTest::SetUp();
    }
    std::string name(const std::string& what) const { return what + "_" + GetParam() + ".png"; }
};

TEST_P(Look, TitleMenuAndModeSelectionInTheLanguage)
{
    startServer();
    engine::Scene* title = engine::Scene::create();
    title->addChild(MainTitle::create());
    d.run(title);
    d.step(1.0f);
    shot(name("title_nickname"));
    EXPECT_TRUE(topPopup());

    LoginInfo::sharedInstance()->updateCurrentDay();
    engine::UserDefault::instance().setBoolForKey("need_tutorial", false);
    d.run(MainMenuLayer::scene(SUBLAYER_SELECT_MODE));
    d.step(1.0f);
    shot(name("mainmenu_modes"));
    EXPECT_TRUE(shows("Tessarion"));
    EXPECT_TRUE(shows("Quest 0"));

    d.tap({220, 325});
    d.step(0.5f);
    shot(name("modeselect_locked"));
    EXPECT_TRUE(shows(KLocalizedString("alert_normal_constraint")));
    answer(POPUP_RESULT_OK);
    d.step(0.5f);

    d.back();
    d.step(0.5f);
    shot(name("mainmenu_exit"));
    EXPECT_TRUE(shows(KLocalizedString("exit_app_confirm")));

    d.run(MainMenuLayer::scene(SUBLAYER_EASY));
    d.step(1.0f);
    shot(name("mainmenu_easy"));
    EXPECT_TRUE(shows("Level 1") || shows("Level 0"));
}

/// The menu's status bar and its row of bottom buttons, the two direct children that stand over a list.
std::vector<engine::Node*> menuBars(const testsupport::Driver& d)
{
    std::vector<engine::Node*> bars;
    auto* menu = d.find<MainMenuLayer>();
    for (const auto& child : menu->getChildren())
        if (dynamic_cast<engine::Menu*>(child.get()))
            bars.push_back(child.get());
    for (auto* label : d.findAll<engine::LabelTTF>(menu))
        if (engine::Node* holder = label->getParent(); label->getString().rfind("Level ", 0) == 0 &&
                                                       holder->getParent() == menu &&
                                                       !dynamic_cast<BaseModeLayer*>(holder))
            bars.push_back(holder);
    return bars;
}

/// The mean of red, green and blue over a band of the screen, in view rows from `top` to `bottom`.
double brightness(const testsupport::Driver::Frame& frame, float top, float bottom)
{
    const int scale = frame.width / testsupport::Driver::kDesignWidth;
    double sum = 0;
    long count = 0;
    for (int y = static_cast<int>(top) * scale; y < static_cast<int>(bottom) * scale; ++y)
        for (int x = 0; x < frame.width; ++x, ++count) {
            const engine::Color4B pixel = frame.at(x, y);
            sum += pixel.r + pixel.g + pixel.b;
        }
    return sum / (3.0 * static_cast<double>(count));
}

/// How many pixels change when the bars are not drawn: none when whatever stands over the menu hides them.
long pixelsOfTheBars(testsupport::Driver& d)
{
    const testsupport::Driver::Frame with = d.grabFrame();
    const std::vector<engine::Node*> bars = menuBars(d);
    for (engine::Node* bar : bars)
        bar->setVisible(false);
    d.redraw();
    const testsupport::Driver::Frame without = d.grabFrame();
    for (engine::Node* bar : bars)
        bar->setVisible(true);
    d.redraw();
    long differing = 0;
    for (std::size_t i = 0; i < with.rgba.size(); i += 4)
        differing += !std::equal(&with.rgba[i], &with.rgba[i] + 4, &without.rgba[i]);
    return differing;
}

TEST_P(Look, TheQuestMapsNoHeartsPopupAndItsShopCoverTheMenusBars)
{
    // View bands of the status bar and of the bottom buttons.
    constexpr float kStatusTop = 0, kStatusBottom = 118, kButtonsTop = 508, kButtonsBottom = 566;
    startServer();
    registerPlayer("Rune");
    LoginInfo::sharedInstance()->updateCurrentDay();
    engine::UserDefault::instance().setBoolForKey("need_tutorial", false);
    frontendtest::loadStages(13, 0, 0, 4);
    GameStat& stat = *LoginInfo::sharedInstance()->getGameStat();
    stat.setRemainHeart(0);
    stat.setChargeTime(stat.serverNow() + 600);
    stat.setGemCount(1);
    d.run(MainMenuLayer::scene(SUBLAYER_QUEST));
    d.step(1.0f);
    ASSERT_EQ(menuBars(d).size(), 2u);
    shot(name("questmenu"));
    const testsupport::Driver::Frame bright = d.grabFrame();

    d.tap({234.5f, 205}); // the start button, with no heart left
    d.step(0.3f);
    ASSERT_TRUE(shows(KLocalizedString("popup_no_potion")));
    shot(name("questmenu_no_hearts"));
    const testsupport::Driver::Frame masked = d.grabFrame();
    EXPECT_LT(brightness(masked, kStatusTop, kStatusBottom), 0.6 * brightness(bright, kStatusTop, kStatusBottom))
        << "the status bar lies under the popup's mask";
    EXPECT_LT(brightness(masked, kButtonsTop, kButtonsBottom), 0.6 * brightness(bright, kButtonsTop, kButtonsBottom))
        << "the bottom buttons lie under the popup's mask";

    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.3f);
    ASSERT_TRUE(shows(KLocalizedString("alert_no_gem")));
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(1.5f);
    ASSERT_NE(d.find<ItemShopLayer>(), nullptr);
    shot(name("questmenu_shop"));
    EXPECT_EQ(pixelsOfTheBars(d), 0) << "the shop's header and its lowest row are whole";
    // Scrolled to its last row, which stands where the bottom buttons are.
    d.drag({160, 380}, {160, 200});
    d.step(1.0f);
    ASSERT_TRUE(shows("3,000,000 G"));
    shot(name("questmenu_shop_last_row"));
    EXPECT_EQ(pixelsOfTheBars(d), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, Look, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
