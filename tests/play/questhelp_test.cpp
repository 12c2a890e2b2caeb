/*
 * Opens the quest help from the in-game bar and walks its pages by taps, then closes it with the
 * exit button. The HelpStage constructor does the setup, so a test starts with the first page up
 * and asserts that the layer was found before using it. Results are read from the page number, the
 * labels under the layer and the calls the screen recorded.
 */
#include "Classes/data/KDataBase.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/QuestHelpLayer.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

using playtest::PlayWorld;
using playtest::PopupScreen;

namespace {

struct HelpStage
{
    HelpStage() : screen(PopupScreen::create(true))
    {
        world.driver().run(PopupScreen::sceneWith(screen));
        bar = MenuLayerOnGame_Quest::create();
        screen->addChild(bar, 10);
        bar->popupHelp();
        world.driver().step(0.2f);
        help.reset(world.driver().find<QuestHelpLayer>());
    }
    engine::MenuItem* button(int index) const
    {
        // Needs a non-null help. In these tests index 0 is the exit and index 1 the next button;
        // an index past the last child throws from at().
        auto* menu = help->getChildByTag(QuestHelpLayer::kMenuTag);
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildren().at(static_cast<std::size_t>(index)).get())
                    : nullptr;
    }
    // Declared before screen, so the world is already constructed when the initializer list
    // creates the screen.
    PlayWorld world;
    PopupScreen* screen;
    MenuLayerOnGame_Quest* bar = nullptr;
    engine::RefPtr<QuestHelpLayer> help; // kept past its closing, so the test can ask whether it is gone
};

} // namespace

TEST(QuestHelp, FivePagesWithTheirTextsThenOnlyTheExit)
{
    HelpStage s;
    ASSERT_NE(s.help, nullptr);
    auto& d = s.world.driver();
    const struct
    {
        const char* title;
        const char* info;
    } pages[] = {{"text_gamemode", nullptr},
                 {"quest_missionCategory", "quest_info_score"},
                 {"quest_missionCategory", "quest_info_shape"},
                 {"quest_missionCategory", "quest_info_combo"},
                 {"quest_missionCategory", "quest_info_tuple"}};
    // The loop counts from 0 and getPage from 1, so the row at index 0 describes page 1.
    for (int page = 0; page < QuestHelpLayer::kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(s.help->getPage(), page + 1);
        EXPECT_NE(d.findLabel(KLocalizedString(pages[page].title), s.help.get()), nullptr);
        if (pages[page].info) {
            EXPECT_NE(d.findLabel(KLocalizedString(pages[page].info), s.help.get()), nullptr);
        }
        EXPECT_EQ(d.findLabel(KLocalizedString("quest_spiritMode"), s.help.get()) != nullptr, page == 0)
            << "the limit modes are explained on the first page only";
        // On the last round 4 + 1 < 5 is false, so next must be hidden there; the tap below still
        // goes to its place and must leave the page at 5.
        EXPECT_EQ(testsupport::Driver::isShown(s.button(1)), page + 1 < QuestHelpLayer::kPages);
        d.tap(s.button(1));
        d.step(0.1f);
    }
    EXPECT_EQ(s.help->getPage(), QuestHelpLayer::kPages) << "a tap where next was asks for no sixth page";
    EXPECT_TRUE(s.screen->calls.empty());
}

TEST(QuestHelp, BackKeyAndMaskTapsKeepThePagesAndExitLetsTheStageGoOn)
{
    HelpStage s;
    ASSERT_NE(s.help, nullptr);
    auto& d = s.world.driver();
    d.back();
    d.tap({160, 300});
    d.step(0.2f);
    EXPECT_NE(s.help->getParent(), nullptr);
    EXPECT_EQ(s.help->getPage(), 1);
    // Read once, before the first tap, because that tap may already take the button away. The
    // second tap must not add another entry to the screen's calls.
    const engine::Vec2 exit = testsupport::Driver::centreOf(s.button(0));
    d.tap(exit);
    d.tap(exit);
    d.frames(2);
    EXPECT_EQ(s.help->getParent(), nullptr);
    EXPECT_EQ(s.screen->calls, std::vector<std::string>{"helpPagesClosed"});
}
