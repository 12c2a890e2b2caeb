// Whole classic games played by touches: a stage cleared, a continue bought and then refused life by life down to
// the game over, each of the ten items used from its slot, and each offer of the chance popup bought.
#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/ChanceLayer.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/ResultLayer.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <json/json.h>

using playtest::PlayWorld;

namespace {

GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

KPuzzleBody_SinglePlay& body(PlayWorld& world)
{
    return *world.screen()->body();
}

/// The colours of the board, row by row.
std::vector<int> colours(PlayWorld& world)
{
    std::vector<int> out;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            out.push_back(body(world).m_PuzzleData.m_Board.at(x, y).m_sColor);
    return out;
}

int spiritCells(PlayWorld& world)
{
    int n = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            n += body(world).m_PuzzleData.m_Board.at(x, y).has(PZCELL_SPIRIT) ? 1 : 0;
    return n;
}

std::vector<engine::MenuItemSprite*> resultButtons(PlayWorld& world, ResultLayer& result)
{
    world.driver().step(1);
    std::vector<engine::MenuItemSprite*> buttons;
    for (const auto& child : result.getButtonMenu()->getChildren())
        if (auto* button = dynamic_cast<engine::MenuItemSprite*>(child.get()))
            buttons.push_back(button);
    return buttons;
}

/// Steps until the item banner has ended and the body is free again.
bool itemApplied(PlayWorld& world)
{
    for (int i = 0; i < 60 && world.screen()->isItemInUse(); ++i)
        world.driver().step(0.1f);
    return !world.screen()->isItemInUse() && world.settle(5);
}

/// One easy stage whose levels last `moves` moves and whose target no game of hint moves reaches.
void chooseEndlessLevel(int moves)
{
    Json::Value stages(Json::arrayValue);
    stages.append(Json::Value(Json::objectValue))["data"] =
        "1/1/1/1/5/1/" + std::to_string(moves) + "/900,600/x/0/0/0/0/99900,99900/100";
    MissionInfo::parseMissionInfo(stages);
    PlayWorld::choose(GAMEMODE_EASY, 0, 2);
}

} // namespace

TEST(ClassicJourney, TheLastLevelOfAStageClearsTheStageAndHomeLeadsToTheMenu)
{
    PlayWorld world;
    PlayWorld::choose(GAMEMODE_NORMAL, 0, 5);
    auto& d = world.driver();
    const int gems = stat()->getGemCount();
    const int firstClearGems = MissionInfo::getMissionInfo(GAMEMODE_NORMAL, 0)->getGem();
    ASSERT_GT(firstClearGems, 0);
    ASSERT_TRUE(world.startClassic());
    // Hint moves, a frame at a time, until the screen has taken the clear in.
    PuzzleLayer* screen = world.screen();
    bool cleared = false;
    for (int move = 0; move < 40 && !cleared; ++move) {
        ASSERT_TRUE(world.settle(6));
        ASSERT_TRUE(world.playHintMove());
        for (int frame = 0; frame < 600 && !cleared; ++frame) {
            d.frames(1);
            cleared = screen->body()->m_sResultState == PZRESULT_CLEARED && g_MsgManager.IsEmpty();
            if (screen->body()->m_sState == PZSTATE_IDLE && g_MsgManager.IsEmpty())
                break;
        }
    }
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(d.find<ResultLayer>());
    EXPECT_EQ(stat()->getGemCount(), gems + firstClearGems) << "the first clear's gems are stored with the clear";
    ResultLayer* result = world.playUntil<ResultLayer>();
    ASSERT_TRUE(result);
    EXPECT_EQ(g_Data._bExistSaveGame, 0) << "a cleared stage leaves no game to resume";
    EXPECT_TRUE(playtest::heard(d, "wavLevelClear.ogg"));
    EXPECT_EQ(result->getTitle(), KLocalizedString("sNormal") + "  I-5");
    const auto buttons = resultButtons(world, *result);
    ASSERT_EQ(buttons.size(), 1u) << "only the way home";
    d.screenshot(world.shotPath("classic_stage_clear.png"));
    // A first clear brings its gems with a notice over the buttons.
    if (engine::MenuItem* ok = playtest::popupButton(d, POPUP_RESULT_OK)) {
        ASSERT_TRUE(d.tap(ok));
        d.step(0.5f);
    }
    EXPECT_EQ(stat()->getGemCount(), gems + firstClearGems) << "the notice pays nothing more";
    ASSERT_TRUE(d.tap(buttons.front()));
    d.step(1.5f);
    EXPECT_TRUE(d.find<MainMenuLayer>());
    EXPECT_FALSE(world.screen());
}

// Three moves and a target out of reach: the first offer is bought with the one gem and play goes on with seven
// moves; every later offer is refused, a life goes each time and the level is retried, until the last life ends
// the game with only the way home.
TEST(ClassicJourney, ABoughtContinuePlaysOnAndRefusalsTakeTheLivesDownToTheGameOver)
{
    PlayWorld world;
    chooseEndlessLevel(3);
    auto& d = world.driver();
    ASSERT_TRUE(world.startClassic());
    const int levelMoves = body(world).getMovePoint();
    stat()->setGemCount(1);
    auto* offer = world.playUntil<ContinuePopLayer>();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(d.tap(offer->getYesButton()));
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(stat()->getGemCount(), 0);
    EXPECT_EQ(g_Data.ChanceGetNum(), 2);
    EXPECT_TRUE(d.findLabel("x2"));
    EXPECT_EQ(body(world).m_sResultState, PZRESULT_PLAYING);
    EXPECT_EQ(body(world).getMovePoint(), 7);
    EXPECT_TRUE(d.findLabel("7"));
    ASSERT_TRUE(world.playHintMove());
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(body(world).getMovePoint(), 6);

    int lives = body(world).m_nLife;
    ASSERT_GT(lives, 1);
    for (int round = 0; lives > 0; ++round) {
        SCOPED_TRACE(round);
        offer = world.playUntil<ContinuePopLayer>();
        ASSERT_TRUE(offer);
        ASSERT_TRUE(d.tap(offer->getNoButton()));
        ResultLayer* result = world.playUntil<ResultLayer>(10);
        ASSERT_TRUE(result);
        --lives;
        EXPECT_EQ(body(world).m_nLife, lives);
        const auto buttons = resultButtons(world, *result);
        if (lives == 0) {
            ASSERT_EQ(buttons.size(), 1u) << "the game is over: only the way home";
            d.screenshot(world.shotPath("classic_game_over.png"));
            ASSERT_TRUE(d.tap(buttons.front()));
            d.step(1.5f);
            EXPECT_TRUE(d.find<MainMenuLayer>());
            EXPECT_EQ(g_Data._bExistSaveGame, 0);
            return;
        }
        ASSERT_EQ(buttons.size(), 2u) << "a life is left: retry and home";
        ASSERT_TRUE(d.tap(buttons.front()));
        ASSERT_TRUE(world.settle());
        EXPECT_EQ(g_Data.ChanceGetNum(), 3);
        EXPECT_EQ(body(world).getMovePoint(), levelMoves);
    }
}

namespace {
struct ItemCase
{
    friend void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    int item;
    /// Taps on the board once the item is applied (cells), and what the player then sees.
    std::vector<std::pair<int, int>> taps;
    std::function<void(PlayWorld&, const std::vector<int>& before, int movesBefore)> check;
};

void expectTimedEffect(PlayWorld& world, int item)
{
    EXPECT_TRUE(body(world).CheckEffect(static_cast<short>(item)));
    EXPECT_TRUE(world.driver().findByTag(PlayEffects::kTagEffectIcon)) << "the effect's icon on the score panel";
}

const ItemCase kItems[] = {
    {"double spirit", ITEM_DOUBLESPIRIT, {}, [](PlayWorld& w, auto&, int) { expectTimedEffect(w, ITEM_DOUBLESPIRIT); }},
    {"double mana", ITEM_DOUBLEMANA, {}, [](PlayWorld& w, auto&, int) { expectTimedEffect(w, ITEM_DOUBLEMANA); }},
    {"mana plus 5", ITEM_MANAPLUS5, {}, [](PlayWorld& w, auto&, int) { expectTimedEffect(w, ITEM_MANAPLUS5); }},
    {"mana plus 1", ITEM_MANAPLUS1, {}, [](PlayWorld& w, auto&, int) { expectTimedEffect(w, ITEM_MANAPLUS1); }},
    {"paint",
     ITEM_PAINT,
     {{0, 6}, {1, 6}, {2, 6}},
     [](PlayWorld& w, const std::vector<int>& before, int) {
         // The path takes the first cell's colour.
         const int first = before[5 * 6];
         EXPECT_EQ(colours(w)[5 * 6 + 1], first);
         EXPECT_EQ(colours(w)[5 * 6 + 2], first);
         EXPECT_FALSE(body(w).CheckEffect(ITEM_PAINT));
     }},
    {"crash",
     ITEM_CRASH,
     {{2, 3}},
     [](PlayWorld& w, auto&, int) {
         EXPECT_TRUE(playtest::heard(w.driver(), "wavMatched.ogg"));
         for (int i = 0; i < 40 && !w.driver().findByTag(BoardView::kTagShard); ++i)
             w.driver().step(0.05f);
         EXPECT_TRUE(w.driver().findByTag(BoardView::kTagShard)) << "the crashed rune's shards fly";
     }},
    {"jump swap", ITEM_JUMPSWAP, {}, [](PlayWorld& w, auto&, int) { expectTimedEffect(w, ITEM_JUMPSWAP); }},
    {"wind of change",
     ITEM_WINDOFCHANGE,
     {},
     [](PlayWorld& w, const std::vector<int>& before, int) { EXPECT_NE(colours(w), before); }},
    {"make spirit",
     ITEM_MAKESPIRIT,
     {},
     [](PlayWorld& w, auto&, int) { EXPECT_GE(spiritCells(w), 2) << "two spirit stones on the board"; }},
    {"gather spirit",
     ITEM_GATHERSPIRIT,
     {},
     [](PlayWorld& w, auto&, int movesBefore) {
         EXPECT_EQ(spiritCells(w), 0);
         EXPECT_EQ(body(w).getMovePoint(), movesBefore + 1) << "the one spirit stone gave a move";
     }},
};
} // namespace

class ClassicItems : public ::testing::TestWithParam<ItemCase>
{
};

// Each item chosen before the game sits in the first slot; a tap on it shows its banner, then it acts on the board.
TEST_P(ClassicItems, EachItemActsFromItsSlot)
{
    const ItemCase& c = GetParam();
    PlayWorld world;
    chooseEndlessLevel(20);
    ReadyGameInfo::sharedInstance()->addChooseItem(c.item);
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    if (c.item == ITEM_GATHERSPIRIT) {
        KPuzzleBoard& board = body(world).m_PuzzleData.m_Board;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                board.at(x, y).clear(PZCELL_SPIRIT);
        board.at(2, 2).set(PZCELL_SPIRIT);
        board.at(2, 2).m_bCount = 5;
    }
    auto* slot = screen->_pMenuOnGame->getItemButton(0);
    ASSERT_TRUE(slot && slot->isVisible());
    const std::vector<int> before = colours(world);
    const int moves = body(world).getMovePoint();
    const int uses = body(world).m_Item[0].m_cUses;
    d.clearSounds();
    ASSERT_TRUE(d.tap(slot));
    d.step(0.3f);
    EXPECT_FALSE(screen->getChildByTag(PlayEffects::kTagBmpText)) << "no picture text under the banner's";
    d.screenshot(world.shotPath(std::string("classic_item_") + std::to_string(c.item) + ".png"));
    ASSERT_TRUE(itemApplied(world));
    for (const auto& [x, y] : c.taps) {
        d.tap(PlayWorld::cellView(x, y));
        d.step(0.05f);
    }
    c.check(world, before, moves);
    ASSERT_TRUE(world.settle());
    // One use is spent: the slot counts one less, or hides with its last use.
    if (uses > 1) {
        EXPECT_TRUE(d.findLabel(std::to_string(uses - 1), slot));
    } else {
        EXPECT_FALSE(slot->isVisible());
    }
    // The board plays on.
    ASSERT_TRUE(world.playHintMove());
    ASSERT_TRUE(world.settle());
}

INSTANTIATE_TEST_SUITE_P(Each, ClassicItems, ::testing::ValuesIn(kItems), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

namespace {
struct OfferCase
{
    friend void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    int tag;
    int gold;    ///< gold after the purchase, from 20,000
    int gems;    ///< gems after, from 3
    int chances; ///< chances after, from 3
    int effect;  ///< the item whose effect then runs, or -1
    int moves;   ///< moves added
};

constexpr OfferCase kOffers[] = {
    {"hint", 6, 20000, 3, 3, -1, 0},
    {"crash", 1, 18000, 3, 2, ITEM_CRASH, 0},
    {"double mana", 2, 15000, 3, 2, ITEM_DOUBLEMANA, 0},
    {"paint", 3, 10000, 3, 2, ITEM_PAINT, 0},
    {"seven moves", 4, 20000, 2, 2, -1, 7},
};
} // namespace

class ClassicChance : public ::testing::TestWithParam<OfferCase>
{
};

// Each offer of the chance button, bought by touches on the live screen, costs what it says and acts.
TEST_P(ClassicChance, EachOfferActsOnTheScreen)
{
    const OfferCase& c = GetParam();
    PlayWorld world;
    PlayWorld::choose(GAMEMODE_EASY, 0, 2);
    auto& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen);
    stat()->setGoldCount(20000);
    stat()->setGemCount(3);
    const int moves = body(world).getMovePoint();
    ASSERT_TRUE(d.tap(screen->_pMenuOnGame->getChanceButton()));
    d.step(0.5f);
    auto* chance = d.find<ChanceLayer>();
    ASSERT_TRUE(chance);
    EXPECT_TRUE(screen->isPaused());
    ASSERT_TRUE(d.tap(chance->getColumnButton(c.tag)));
    d.step(0.5f);
    if (c.tag != 6) {
        d.screenshot(world.shotPath(std::string("classic_chance_") + std::to_string(c.tag) + ".png"));
        ASSERT_TRUE(d.tap(chance->getUseButton()));
    }
    d.step(0.1f);
    EXPECT_FALSE(d.find<ChanceLayer>());
    if (c.tag == 6) {
        EXPECT_TRUE(d.findByTag(TAG_HINT_ARROW_1)) << "the hint's arrow";
    }
    ASSERT_TRUE(itemApplied(world));
    EXPECT_FALSE(screen->isPaused());
    EXPECT_EQ(stat()->getGoldCount(), c.gold);
    EXPECT_EQ(stat()->getGemCount(), c.gems);
    EXPECT_EQ(g_Data.ChanceGetNum(), c.chances);
    EXPECT_TRUE(d.findLabel("x" + std::to_string(c.chances)));
    EXPECT_EQ(g_Data._bFreeItemUse, 0);
    if (c.effect >= 0) {
        EXPECT_TRUE(body(world).CheckEffect(static_cast<short>(c.effect)));
    }
    EXPECT_EQ(body(world).getMovePoint(), moves + c.moves);
    EXPECT_TRUE(d.findLabel(std::to_string(moves + c.moves)));
}

INSTANTIATE_TEST_SUITE_P(Each, ClassicChance, ::testing::ValuesIn(kOffers), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});
