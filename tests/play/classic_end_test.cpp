/*
 * Plays classic games that stop short: a refused continue and its retry, an offer without gems
 * that leads to the shop, and a quit to the main menu. Hint moves use up the level until the offer
 * shows; the tests then tap popup buttons and step time before looking. Checks read the live body
 * and the shared g_Data, ReadyGameInfo and GameStat.
 */
#include "Classes/data/GameStat.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/SoundManager.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <gtest/gtest.h>

using playtest::PlayWorld;

namespace {
bool played(const testsupport::Driver& d, const std::string& file)
{
    // Kept in one local because begin and end must belong to the same container. A hit tells
    // neither when nor how often the sound came.
    const auto sounds = d.soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

// Looks for the popup before each move, so none is played once it is up. With 40 rounds the
// half-second steps alone allow 20 seconds; null means it never came, so callers assert on the
// result.
template <class Popup> Popup* playUntil(PlayWorld& world, int rounds = 40)
{
    auto& d = world.driver();
    for (int i = 0; i < rounds; ++i) {
        if (auto* popup = d.find<Popup>())
            return popup;
        if (world.settle(6))
            world.playHintMove();
        d.step(0.5f);
    }
    // The last round's step may have brought the popup up after that round's check.
    return d.find<Popup>();
}
} // namespace

// A level of ten moves and a target out of reach: the moves run out, the continue is offered, refused, a life
// is lost, and the retry plays the same level again with three chances.
TEST(ClassicEnd, MovesRunOutTheContinueIsRefusedAndTheLevelRetried)
{
    PlayWorld world;
    PlayWorld::choose(GAMEMODE_EASY, 1);
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    const int lives = screen->body()->m_nLife;
    auto* offer = playUntil<ContinuePopLayer>(world);
    ASSERT_TRUE(offer);
    EXPECT_EQ(screen->body()->m_sResultState, PZRESULT_CONTINUE);
    EXPECT_TRUE(screen->isBodyLocked());
    d.screenshot(world.shotPath("classic_continue_offer.png"));
    ASSERT_TRUE(d.tap(offer->getNoButton()));
    // The failure unfolds in time after the No: its sound is due within 2 seconds, the lost life's
    // by 3.5 and the result popup by 4.5.
    d.step(2);
    EXPECT_TRUE(played(d, "wavLevelFailed.ogg"));
    d.step(1.5f);
    EXPECT_TRUE(played(d, "wavLifeDown.ogg"));
    d.screenshot(world.shotPath("classic_level_failed.png"));
    d.step(1);
    auto* result = d.find<ResultLayer>();
    ASSERT_TRUE(result);
    EXPECT_EQ(screen->body()->m_nLife, lives - 1);
    d.step(3);
    d.screenshot(world.shotPath("classic_result_failed.png"));
    auto* retry = d.find<engine::MenuItemSprite>(result->getButtonMenu());
    ASSERT_TRUE(retry);
    // Emptied first, so the 3 chances found after the tap can only come from the retry.
    g_Data.ChanceSetNum(0);
    ASSERT_TRUE(d.tap(retry));
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(ReadyGameInfo::sharedInstance()->getLevel(), 1);
    EXPECT_EQ(g_Data.ChanceGetNum(), 3);
    EXPECT_EQ(screen->body()->m_sResultState, PZRESULT_PLAYING);
    EXPECT_EQ(screen->body()->getMovePoint(), 10);
    ASSERT_TRUE(world.playHintMove());
    ASSERT_TRUE(world.settle());
    // The retry starts the count anew: one move gives 1, not 11.
    EXPECT_EQ(screen->body()->m_nMoveCount, 1);
}

// With no gems the offer asks to buy some, and a second Yes opens the shop just over the offer; gems bought there
// bring the offer back without spending them.
TEST(ClassicEnd, AnOfferWithoutGemsOpensTheShopOverItselfAndGemsBringItBack)
{
    PlayWorld world;
    PlayWorld::choose(GAMEMODE_EASY, 1);
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    stat->setGemCount(0);
    auto* offer = playUntil<ContinuePopLayer>(world);
    ASSERT_TRUE(offer);
    ASSERT_TRUE(d.tap(offer->getYesButton()));
    d.step(0.1f);
    // The first Yes only turns the offer from page 0 to page 1; the shop must not be open yet.
    EXPECT_EQ(offer->getPage(), 1);
    EXPECT_FALSE(screen->getChildByTag(TAG_ITEM_SHOP));
    ASSERT_TRUE(d.tap(offer->getYesButton()));
    d.step(0.1f);
    engine::Node* shop = screen->getChildByTag(TAG_ITEM_SHOP);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getLocalZOrder(), 11);
    EXPECT_GT(shop->getLocalZOrder(), offer->getLocalZOrder());
    EXPECT_EQ(screen->body()->m_nReturnMode, 1);
    // The count is raised directly, with no purchase in the shop, so the offer has to notice the
    // gem by itself.
    stat->setGemCount(1);
    d.step(0.1f);
    EXPECT_EQ(offer->getPage(), 0);
    EXPECT_EQ(stat->getGemCount(), 1) << "the offer waits for another Yes";
    EXPECT_TRUE(screen->getChildByTag(TAG_ITEM_SHOP)) << "the shop stays until the player closes it";
}

// Quitting through the bar's question leaves for the main menu of the mode and leaves no game to resume.
TEST(ClassicEnd, QuittingLeavesForTheMainMenuWithNoSavedGame)
{
    PlayWorld world;
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    // A game just begun already counts as resumable; without this the 0 at the end would prove
    // nothing about quitting.
    ASSERT_EQ(g_Data._bExistSaveGame, 1);
    auto* bar = d.find<MenuLayerOnGame>();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(d.tap(bar->getExitButton()));
    engine::MenuItem* yes = playtest::popupButton(d, POPUP_RESULT_OK);
    ASSERT_TRUE(yes);
    ASSERT_TRUE(d.tap(yes));
    d.step(1.5f);
    EXPECT_TRUE(d.find<MainMenuLayer>());
    EXPECT_FALSE(world.screen());
    EXPECT_EQ(g_Data._bExistSaveGame, 0);
    EXPECT_EQ(SoundManager::sharedSoundManager()->getCurrentMusic(), MUSIC_01);
}
