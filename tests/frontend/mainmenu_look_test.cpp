// What the title, the main menu and the mode selection look like in each language: screenshots for a look, and
// the texts that must be on them.

#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "tests/frontend/FrontendFixture.h"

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

INSTANTIATE_TEST_SUITE_P(Languages, Look, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
