// Seeded storms of taps and drags thrown at the classic screen through a whole game: on the margins, the board,
// the bar and every popup, at any moment (reveal, swap, cascade, banners, fades). Money is never spent twice, the
// counts stay in range, and afterwards the game can still be played to its end and left for the main menu.
#include "Classes/data/GameStat.h"
#include "Classes/data/KGlobalData.h"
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
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <json/json.h>
#include <random>

using playtest::PlayWorld;

namespace {

struct Storm
{
    friend void PrintTo(const Storm& s, std::ostream* out) { *out << s.name; }
    const char* name;
    unsigned seed;
    /// The view rectangle the touches fall in (y downwards; the margins reach past the screen).
    float left, top, right, bottom;
    int dragPercent;
};

constexpr Storm kStorms[] = {
    {"anywhere", 11, -20, -20, 340, 588, 30},
    {"margins and score panel", 12, -20, -20, 340, 90, 30},
    {"board drags", 13, 45, 85, 305, 456, 80},
    {"bar and popups", 14, 0, 300, 320, 588, 10},
};

GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

/// One easy stage of five-move levels whose target no game reaches, so that every level ends in the continue offer.
void chooseShortLevels()
{
    Json::Value stages(Json::arrayValue);
    stages.append(Json::Value(Json::objectValue))["data"] = "1/1/1/1/5/1/5/900,600/x/0/0/0/0/99900,99900/100";
    MissionInfo::parseMissionInfo(stages);
    PlayWorld::choose(GAMEMODE_EASY, 0, 2);
}

bool quitQuestionUp(PlayWorld& world)
{
    PuzzleLayer* screen = world.screen();
    return screen && screen->_pMenuOnGame->getChildByTag(MenuLayerOnGameBase::kQuitQuestionTag);
}

/// The stone a storm may leave selected is put down again, as a player would before looking for a move: with one
/// selected the board is never idle, and no hint is played on it. True when there was one.
bool putDownSelectedStone(PlayWorld& world)
{
    PuzzleLayer* screen = world.screen();
    if (!screen || screen->body()->m_sState != PZSTATE_SELECTED)
        return false;
    const KPuzzleBody_SinglePlay& body = *screen->body();
    world.driver().tap(PlayWorld::cellView(body.m_sSelectX, body.m_sSelectY));
    return true;
}

bool onPaintPath(const KPuzzleBody_SinglePlay& body, int x, int y)
{
    for (int i = 0; i < body.m_sPointCount; ++i)
        if (body.m_Point[static_cast<std::size_t>(i)].x == x && body.m_Point[static_cast<std::size_t>(i)].y == y)
            return true;
    return false;
}

/// A paint a storm may leave begun is drawn on, one cell a call, until it paints: the hint's two taps would only
/// take their own cells in and out of the path. True when a paint was under way.
bool drawPaintOn(PlayWorld& world)
{
    const KPuzzleBody_SinglePlay& body = *world.screen()->body();
    if (!body.CheckEffect(ITEM_PAINT))
        return false;
    const int count = body.m_sPointCount;
    const stPathPoint last = count > 0 ? body.m_Point[static_cast<std::size_t>(count - 1)] : stPathPoint{2, 3};
    for (int dy = -1; dy <= 1 && body.m_sPointCount == count; ++dy)
        for (int dx = -1; dx <= 1 && body.m_sPointCount == count; ++dx) {
            const int x = last.x + dx, y = last.y + dy;
            if (x >= 0 && x < 5 && y >= 0 && y < 7 && !onPaintPath(body, x, y))
                world.driver().tap(PlayWorld::cellView(x, y));
        }
    return true;
}

/// One step towards the end of the game, as a player who wants it over would take it; true once on the menu.
bool stepToTheEnd(PlayWorld& world)
{
    auto& d = world.driver();
    if (d.find<MainMenuLayer>())
        return true;
    if (quitQuestionUp(world) || d.find<LayerPopup>()) {
        // The quit question is answered No; a notice (the first-clear gems) is closed.
        if (engine::MenuItem* no = playtest::popupButton(d, POPUP_RESULT_CANCEL))
            d.tap(no);
        else if (engine::MenuItem* ok = playtest::popupButton(d, POPUP_RESULT_OK))
            d.tap(ok);
    } else if (d.find<ChanceLayer>()) {
        d.tap({300, 20}); // the mask
    } else if (auto* offer = d.find<ContinuePopLayer>()) {
        d.tap(offer->getNoButton());
    } else if (auto* result = d.find<ResultLayer>()) {
        const auto& buttons = result->getButtonMenu()->getChildren();
        if (result->getButtonMenu()->isVisible() && !buttons.empty())
            d.tap(buttons.back().get()); // home
    } else if (!putDownSelectedStone(world) && world.settle(3) && !drawPaintOn(world)) {
        world.playHintMove();
    }
    d.step(0.5f);
    return d.find<MainMenuLayer>() != nullptr;
}

/// Plays from wherever the game stands to the main menu; false when the game cannot be finished.
bool playToTheEnd(PlayWorld& world)
{
    bool finished = false;
    for (int i = 0; i < 150 && !finished; ++i)
        finished = stepToTheEnd(world);
    world.driver().step(1.5f); // the cross-fade to the menu
    return finished;
}

/// Starts a game of short levels, with `item` (0 for none) in the bar's first slot.
void startShortGame(PlayWorld& world, int item = 0)
{
    chooseShortLevels();
    if (item)
        ReadyGameInfo::sharedInstance()->addChooseItem(item);
    stat()->setGoldCount(12000);
    stat()->setGemCount(2);
    world.driver().run(PuzzleLayer::scene(PLAY_START_NEW, 0, SUBLAYER_EASY));
}

} // namespace

class ClassicTouchStorm : public ::testing::TestWithParam<Storm>
{
};

TEST_P(ClassicTouchStorm, NeverSpendsTwiceAndTheGameCanStillBeFinished)
{
    const Storm& storm = GetParam();
    PlayWorld world;
    startShortGame(world);
    auto& d = world.driver();
    std::mt19937 random(storm.seed);
    std::uniform_real_distribution<float> x(storm.left, storm.right), y(storm.top, storm.bottom);
    std::uniform_int_distribution<int> percent(0, 99);
    constexpr std::array<int, 4> kGoldSpends = {0, 2000, 5000, 10000};
    int gold = stat()->getGoldCount();
    int gems = stat()->getGemCount();
    for (int i = 0; i < 120 && !d.find<MainMenuLayer>(); ++i) {
        SCOPED_TRACE(i);
        if (quitQuestionUp(world) && percent(random) < 70)
            d.tap(playtest::popupButton(d, POPUP_RESULT_CANCEL)); // mostly stay in the game
        else if (percent(random) < storm.dragPercent) {
            // One draw a statement: the order of a call's arguments is the compiler's, and a seed is one storm.
            const engine::Vec2 from{x(random), y(random)};
            const engine::Vec2 to{x(random), y(random)};
            const int moves = 1 + percent(random) % 6;
            d.drag(from, to, moves);
        } else {
            d.tap({x(random), y(random)});
        }
        if (percent(random) < 15 && world.screen() && world.screen()->body()->m_sState == PZSTATE_IDLE)
            world.playHintMove(); // the game goes on under the storm
        d.step(0.02f * static_cast<float>(1 + percent(random) % 12));
        // A result grants gold, so only what is taken is checked: one purchase at most, at one of the prices.
        const int spentGold = gold - stat()->getGoldCount();
        if (spentGold > 0) {
            ASSERT_NE(std::find(kGoldSpends.begin(), kGoldSpends.end(), spentGold), kGoldSpends.end()) << spentGold;
        }
        ASSERT_LE(gems - stat()->getGemCount(), 1);
        ASSERT_GE(stat()->getGemCount(), 0);
        ASSERT_GE(g_Data.ChanceGetNum(), 0);
        ASSERT_LE(g_Data.ChanceGetNum(), 3);
        ASSERT_LE(g_Data._bFreeItemUse, 1);
        gold = stat()->getGoldCount();
        gems = stat()->getGemCount();
    }
    EXPECT_TRUE(playToTheEnd(world)) << "the game could not be played to its end: "
                                     << ::testing::PrintToString(d.labelTexts());
    EXPECT_FALSE(world.screen());
}

INSTANTIATE_TEST_SUITE_P(Seeded, ClassicTouchStorm, ::testing::ValuesIn(kStorms), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

namespace {

struct LeftBoard
{
    friend void PrintTo(const LeftBoard& b, std::ostream* out) { *out << b.name; }
    const char* name;
    int item; ///< chosen before the game, 0 for none
    /// Leaves the board as a storm may, on a settled board; the item (if any) sits in the bar's first slot.
    std::function<void(PlayWorld&)> leave;
};

const LeftBoard kLeftBoards[] = {
    {"a stone selected", 0,
     [](PlayWorld& w) {
         w.driver().tap(PlayWorld::cellView(2, 3));
         ASSERT_EQ(w.screen()->body()->m_sState, PZSTATE_SELECTED);
     }},
    {"a paint begun", ITEM_PAINT,
     [](PlayWorld& w) {
         auto& d = w.driver();
         ASSERT_TRUE(d.tap(w.screen()->_pMenuOnGame->getItemButton(0)));
         for (int i = 0; i < 40 && !w.screen()->body()->CheckEffect(ITEM_PAINT); ++i)
             d.step(0.05f);
         ASSERT_TRUE(w.screen()->body()->CheckEffect(ITEM_PAINT));
         d.tap(PlayWorld::cellView(0, 6));
         ASSERT_EQ(w.screen()->body()->m_sPointCount, 1);
     }},
};

} // namespace

class ClassicLeftByAStorm : public ::testing::TestWithParam<LeftBoard>
{
};

// What a storm may leave half done on the board does not keep the game from its end.
TEST_P(ClassicLeftByAStorm, TheGameCanStillBeFinished)
{
    const LeftBoard& board = GetParam();
    PlayWorld world;
    startShortGame(world, board.item);
    ASSERT_TRUE(world.settle(10));
    board.leave(world);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_TRUE(playToTheEnd(world)) << ::testing::PrintToString(world.driver().labelTexts());
    EXPECT_FALSE(world.screen());
}

INSTANTIATE_TEST_SUITE_P(Each, ClassicLeftByAStorm, ::testing::ValuesIn(kLeftBoards), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});
