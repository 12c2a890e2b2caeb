#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/LayerItemUse.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/rules/ePZMSG.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

using playtest::PlayWorld;
using playtest::PopupScreen;

// Each row is looked at twice: after 1.25 seconds, when the icon has finished its motion but
// nothing is applied, and 0.3 seconds later, when the banner has gone and the item has been used
// once.
TEST(ItemUseBanner, IconBurstsOrFliesToTheNextEffectPlaceThenTheItemIsApplied)
{
    PlayWorld world;
    const struct
    {
        const char* what;
        GameMode mode;
        int item, effects;
        bool bursts;
        // Where the icon stands at the end of its motion. For an item that flies, the place
        // depends on the mode and on the number of effects already on.
        engine::Vec2 lands;
    } cases[] = {
        {"shuffle", GAMEMODE_EASY, 4, 0, true, {74, 284}},
        {"double mana, two effects on", GAMEMODE_EASY, 1, 2, false, {125, 507}},
        {"double mana in quest play", GAMEMODE_QUEST, 1, 0, false, {93, 486.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld::choose(c.mode, 0);
        PopupScreen* screen = PopupScreen::create(c.mode == GAMEMODE_QUEST);
        world.driver().run(PopupScreen::sceneWith(screen));
        // Set beforehand so that the 0 checked at the end is the banner's doing.
        g_Data._bFreeItemUse = 1;
        engine::RefPtr<LayerItemUse> banner(LayerItemUse::create());
        // The 3 is passed through to the screen and comes back in the recorded `doUseItem 3`; it
        // is not the item's number.
        ASSERT_TRUE(banner->init(3, c.item, c.effects));
        screen->addChild(banner.get());
        ASSERT_NE(banner->getIcon(), nullptr);
        // The text's key ends in the item's image number less one, so an image number of 5 would
        // look up `ItemShortScript_4`.
        EXPECT_EQ(banner->getText()->getString(),
                  KLocalizedString("ItemShortScript_" + std::to_string(g_Data.GetItemImageID(c.item) - 1)));
        world.driver().step(1.25f);
        EXPECT_EQ(banner->getIcon()->getPosition(), c.lands);
        // Checked both ways: a bursting icon must have faded out completely at three times its
        // size, and a flying one must still be visible at 0.3.
        EXPECT_EQ(banner->getIcon()->getOpacity() == 0, c.bursts);
        EXPECT_FLOAT_EQ(banner->getIcon()->getScale(), c.bursts ? 3.0f : 0.3f);
        EXPECT_TRUE(screen->calls.empty()) << "the item waits for the banner to close";
        world.driver().step(0.3f);
        EXPECT_EQ(screen->calls, std::vector<std::string>{"doUseItem 3"});
        EXPECT_EQ(g_Data._bFreeItemUse, 0);
        EXPECT_EQ(banner->getParent(), nullptr);
    }
}

TEST(HintPage, SwallowsBoardTapsAndOnlyItsStartButtonStartsPlay)
{
    PlayWorld world;
    auto& d = world.driver();
    PlayWorld::choose(GAMEMODE_EASY, 1);
    d.run(PuzzleLayer::scene(PLAY_START_NEW, 0, SUBLAYER_EASY));
    engine::RefPtr<HintGameLayer> hint; // kept past its closing, so the test can ask whether it is gone
    // Looks every 0.1 seconds for at most about 20 seconds, and stops at the first sight of the
    // page so that it is still open for the checks below.
    for (float t = 0; t < 20 && !hint; t += 0.1f) {
        d.step(0.1f);
        hint.reset(d.find<HintGameLayer>());
    }
    PuzzleLayer* screen = world.screen();
    ASSERT_TRUE(screen);
    ASSERT_NE(hint, nullptr) << "the first easy stages open with their hint";
    EXPECT_NE(d.find<engine::Sprite>(hint.get()), nullptr);
    const int moves = screen->body()->getMovePoint();
    // The result is ignored because the move is meant to have no effect; the unchanged flag and
    // move points below are what count.
    world.playHintMove();
    d.drag(PlayWorld::cellView(1, 1), PlayWorld::cellView(1, 2));
    d.step(1);
    EXPECT_FALSE(screen->body()->m_nFlags & PZBODY_SELECTED);
    EXPECT_EQ(screen->body()->getMovePoint(), moves) << "no rune moved under the page";
    EXPECT_NE(hint->getParent(), nullptr);

    auto* start = dynamic_cast<engine::Menu*>(hint->getChildByTag(HintGameLayer::kMenuTag));
    ASSERT_NE(start, nullptr);
    // The button is the menu's first child, so adding another item before it would make this tap
    // the wrong one.
    ASSERT_TRUE(d.tap(start->getChildren().front().get()));
    d.frames(1);
    EXPECT_EQ(hint->getParent(), nullptr);
    // The board has to come to rest before a move can be played on it, and again before the move
    // is counted.
    ASSERT_TRUE(world.settle());
    ASSERT_TRUE(world.playHintMove());
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(screen->body()->m_nMoveCount, 1) << "play runs once the page is gone";
}
