// Every kind of quest goal met by touches: the swaps are read from the live board (a search for the swap that
// serves the goal best, else the body's own hint) and tapped through the driver, with the world's fixed clock as
// the seed, until the stage is cleared.

#include "Classes/data/GameStat.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/QuestMissionLayer.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/rules/KPuzzleLogic_Base.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/rules/stQuestMission.h"
#include "PlayWorld.h"
#include "QuestSteps.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

using playtest::PlayWorld;
using playtest::questCellView;
using playtest::questScreen;

namespace {

constexpr int kCols = 5, kRows = 7;

struct Swap
{
    int x1, y1, x2, y2;
};

/// What the board would hold after a swap: the colour of each cell (-1 none) and whether it is a special stone.
struct Grid
{
    std::array<int, kCols * kRows> colour{};
    std::array<bool, kCols * kRows> special{};
    int& at(int x, int y) { return colour[static_cast<std::size_t>(y * kCols + x)]; }
    int at(int x, int y) const { return colour[static_cast<std::size_t>(y * kCols + x)]; }
};

Grid gridOf(const KPuzzleBoard& board)
{
    Grid g;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            const KPuzzleCell& cell = board.at(x, y);
            int colour = -1;
            for (int c = 0; c < kRuneColors; ++c)
                if (cell.has(static_cast<std::uint16_t>(1u << c)))
                    colour = c;
            g.at(x, y) = colour;
            g.special[static_cast<std::size_t>(y * kCols + x)] =
                cell.has(PZCELL_ICE) || cell.has(PZCELL_POISON) || cell.has(PZCELL_RUNESTORE);
        }
    return g;
}

/// Lines of four or more through (x, y) after the swap, by direction, and how many special stones they take.
struct LinesThrough
{
    int lines = 0;
    int specials = 0;
};

LinesThrough linesThrough(const Grid& g, int x, int y)
{
    LinesThrough out;
    const int colour = g.at(x, y);
    if (colour < 0)
        return out;
    constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& d : kDirections) {
        int specials = g.special[static_cast<std::size_t>(y * kCols + x)] ? 1 : 0;
        int length = 1;
        for (int sign : {-1, 1})
            for (int k = 1;; ++k) {
                const int cx = x + sign * k * d[0], cy = y + sign * k * d[1];
                if (cx < 0 || cy < 0 || cx >= kCols || cy >= kRows || g.at(cx, cy) != colour)
                    break;
                ++length;
                specials += g.special[static_cast<std::size_t>(cy * kCols + cx)] ? 1 : 0;
            }
        if (length >= 4) {
            ++out.lines;
            out.specials += specials;
        }
    }
    return out;
}

/// Whether the shape fits the grid somewhere, as the goal-shape matcher places it (its row 0 lowest).
bool shapeFits(const Grid& g, const KRunePuzzleShape_Abstract& shape)
{
    for (int xo = 0; xo + shape.getWidth() <= kCols; ++xo)
        for (int yo = 0; yo + shape.getHeight() <= kRows; ++yo) {
            bool fits = true;
            for (int c = 0; fits && c < shape.getWidth(); ++c)
                for (int r = 0; fits && r < shape.getHeight(); ++r) {
                    const int value = shape.GetCell(c, r);
                    fits = value < 0 || value >= kRuneColors || g.at(xo + c, kRows - 1 - yo - r) == value;
                }
            if (fits)
                return true;
        }
    return false;
}

/// The swap that serves the stage's goals best: one that completes the current goal shape, else one whose lines
/// take special stones, else one that makes two lines of a colour at once (a tuple), else the most lines.
std::optional<Swap> bestSwap(const KPuzzleBody_Quest& body)
{
    const KPuzzleData& data = body.m_PuzzleData;
    const Grid before = gridOf(data.m_Board);
    const KRunePuzzleShape_Abstract* shape = body.GetShapeMatcher().current();
    std::optional<Swap> best;
    int bestScore = 0;
    for (int y1 = 0; y1 < kRows; ++y1)
        for (int x1 = 0; x1 < kCols; ++x1)
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{-1, 1}}) {
                const int x2 = x1 + dx, y2 = y1 + dy;
                if (!KPuzzleLogic_Base::Changable(data, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                                  static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), 2))
                    continue;
                Grid after = before;
                std::swap(after.at(x1, y1), after.at(x2, y2));
                std::swap(after.special[static_cast<std::size_t>(y1 * kCols + x1)],
                          after.special[static_cast<std::size_t>(y2 * kCols + x2)]);
                const LinesThrough a = linesThrough(after, x1, y1), b = linesThrough(after, x2, y2);
                // A swap that completes the goal shape is a match of its own, with or without a line.
                const bool completesShape = shape && shapeFits(after, *shape);
                if (a.lines + b.lines == 0 && !completesShape)
                    continue;
                int score = a.lines + b.lines + 10 * (a.specials + b.specials);
                if (a.lines >= 2 || b.lines >= 2)
                    score += 5;
                if (completesShape)
                    score += 100;
                if (score > bestScore) {
                    bestScore = score;
                    best = Swap{x1, y1, x2, y2};
                }
            }
    return best;
}

/// Lays the current goal shape on the board one swap short of complete: its cells in its colour but one, whose
/// colour waits on a neighbouring cell outside the shape. The fixture a player meets by luck; the search then
/// finds the swap. False when the shape leaves no such neighbour.
bool layShapeOneSwapShort(KPuzzleBody_Quest& body)
{
    const KRunePuzzleShape_Abstract* shape = body.GetShapeMatcher().current();
    if (!shape)
        return false;
    KPuzzleBoard& board = body.m_PuzzleData.m_Board;
    const auto inShape = [shape](int x, int y) {
        const int c = x, r = kRows - 1 - y;
        return c >= 0 && r >= 0 && c < shape->getWidth() && r < shape->getHeight() && shape->GetCell(c, r) >= 0 &&
               shape->GetCell(c, r) < kRuneColors;
    };
    int colour = -1;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            if (inShape(x, y))
                colour = shape->GetCell(x, kRows - 1 - y);
    const int other = (colour + 1) % kRuneColors;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            if (!inShape(x, y))
                continue;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    if (nx < 0 || ny < 0 || nx >= kCols || ny >= kRows || inShape(nx, ny))
                        continue;
                    for (int sy = 0; sy < kRows; ++sy)
                        for (int sx = 0; sx < kCols; ++sx)
                            if (inShape(sx, sy))
                                board.at(sx, sy).setColor(colour);
                    board.at(x, y).setColor(other);
                    board.at(nx, ny).setColor(colour);
                    return true;
                }
        }
    return false;
}

/// Steps until the board takes a touch again or the stage is over; false after a minute of play.
bool settleMove(PlayWorld& world)
{
    for (float t = 0; t < 60; t += 0.1f) {
        PuzzleLayer_Quest* layer = questScreen();
        const KPuzzleBody_Quest& body = *layer->body();
        if (body.m_sResultState == PZRESULT_CLEARED)
            return true;
        if (body.m_bPlaying && !(body.m_nFlags & PZBODY_LOCKED) && body.m_sState == PZSTATE_IDLE &&
            g_MsgManager.IsEmpty())
            return true;
        world.driver().step(0.1f);
    }
    return false;
}

/// Plays swaps until the body has cleared the stage; the number of moves played, or -1 when it never did. With
/// `layShapes`, each goal shape is laid one swap short of complete when no swap completes it.
int playToTheClear(PlayWorld& world, int most, bool layShapes)
{
    for (int move = 0; move < most; ++move) {
        if (!settleMove(world)) {
            ADD_FAILURE() << "the board never settled after move " << move;
            return -1;
        }
        PuzzleLayer_Quest* layer = questScreen();
        if (layer->body()->m_sResultState == PZRESULT_CLEARED)
            return move;
        std::optional<Swap> swap = bestSwap(*layer->body());
        if (layShapes && layer->body()->GetShapeMatcher().current() && layShapeOneSwapShort(*layer->body())) {
            layer->boardView()->updateBoard();
            swap = bestSwap(*layer->body());
        }
        if (swap) {
            world.driver().tap(questCellView(swap->x1, swap->y1));
            world.driver().tap(questCellView(swap->x2, swap->y2));
        } else if (!playtest::playQuestHintMove(world)) {
            ADD_FAILURE() << "no move left on the board after move " << move;
            return -1;
        }
        world.driver().step(0.3f);
    }
    return -1;
}

QuestMissionLayer* panelOf(const PuzzleLayer_Quest& layer, int kind)
{
    for (int slot = 0; slot < 3; ++slot)
        if (layer.missionKinds()[static_cast<std::size_t>(slot)] == kind)
            return dynamic_cast<QuestMissionLayer*>(
                layer.scorePanel()->getChildByTag(PuzzleLayer_Quest::kTagPanel + slot));
    return nullptr;
}

bool showsFrame(const engine::Node* node, const char* frame)
{
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

} // namespace

/// One goal of a stage: its record (number/kind/grade/stage/gem/limit mode/limit/stars/-/clear 1/data 1/clear 2/
/// data 2/target/gold), with sixty moves and stars for 50 or 40 moves left, and the goal's panel.
struct Goal
{
    const char* name; ///< the test's name
    const char* what;
    const char* record;
    int kind;          ///< the goal's panel
    const char* shown; ///< its count at the clear; nothing for the score and the shapes
};

void PrintTo(const Goal& goal, std::ostream* out)
{
    *out << goal.what;
}

class QuestMissions : public ::testing::TestWithParam<Goal>
{
};

TEST_P(QuestMissions, AreMetByTouchesAndTheClearIsStoredWithItsStarsAndGold)
{
    const Goal& c = GetParam();
    // A long game that is looked at through its nodes, not its pictures. The world comes first: it gives the
    // stores their data folder.
    testsupport::Driver::Options options;
    options.draw = false;
    PlayWorld world(options);
    GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    PlayWorld::chooseQuestStage(c.record);
    MissionInfo::updateMyLevel(GAMEMODE_QUEST, 0);
    stat->setGoldCount(0);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    ASSERT_TRUE(playtest::startQuestPlay(world));
    PuzzleLayer_Quest* layer = questScreen();
    QuestMissionLayer* panel = panelOf(*layer, c.kind);
    ASSERT_NE(panel, nullptr) << "the goal has its panel";

    const int moves = playToTheClear(world, 55, c.kind == QMISSION_SHAPE);
    const KQuestLevelData& level = *layer->body()->m_pLevelData;
    ASSERT_GE(moves, 1) << "the goal was not met by touches: " << level.m_Mission[0].m_sCurrent << " of "
                        << level.m_Mission[0].m_sTarget << ", score " << level.m_sScore;
    const int left = layer->body()->getMovePoint();
    // The screen hears of the clear once the move's last messages are shown.
    for (float t = 0; t < 5 && !g_MsgManager.IsEmpty(); t += 0.1f)
        world.driver().step(0.1f);
    if (c.shown) {
        EXPECT_EQ(panel->getValueLabel()->getString(), c.shown);
    } else if (c.kind == QMISSION_SCORE) {
        EXPECT_GE(level.m_sScore, level.m_sTargetScore);
    } else {
        EXPECT_EQ(layer->body()->GetShapeMatcher().current(), nullptr) << "every goal shape matched";
        EXPECT_FALSE(panel->getPreviewHolder()->isVisible());
        for (int i = 0; i < 3; ++i) {
            engine::Node* card = panel->getCardStrip()->getChildByTag(QuestMissionLayer::kCardTagBase + i);
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(showsFrame(card->getChildByTag(QuestMissionLayer::kCardSpriteTag), "quest_ui_shape_card1.png"))
                << "card " << i << " shows its shape done";
        }
    }
    EXPECT_GE(layer->shownStars(), 1) << "the goals met light the first star";

    ResultLayer* result = nullptr;
    for (float t = 0; t < 30 && !result; t += 0.1f) {
        world.driver().step(0.1f);
        result = world.driver().find<ResultLayer>();
    }
    ASSERT_NE(result, nullptr);
    const int stars = layer->body()->m_nStar;
    // Spirits still landing may bring a move or two after the clear is known.
    EXPECT_GE(stars, left >= 50 ? 3 : left >= 40 ? 2 : 1) << left << " moves were left";
    EXPECT_EQ(
        SecurePref::sharedInstance()->getIntegerForKey("Mission" + std::to_string(GAMEMODE_QUEST) + "Level1_Star", 0),
        stars);
    EXPECT_EQ(MissionInfo::getMyLevel(GAMEMODE_QUEST), 1) << "the stage counts as cleared";
    EXPECT_EQ(stat->getGoldCount(), 100 * stars) << "the first clear's gold, times the stars";
}

INSTANTIATE_TEST_SUITE_P(EachKind, QuestMissions,
                         ::testing::Values(Goal{"Combo", "a combo of two steps, twice",
                                                "1/2/1/1/0/1/60/50,40/x/2/1,2/0/0/0/100", QMISSION_COMBO2, "2/2"},
                                           Goal{"Tuple", "two lines of one colour in one step",
                                                "1/2/1/1/0/1/60/50,40/x/3/2,1/0/0/0/100", QMISSION_TUPLE2, "1/1"},
                                           Goal{"Ice", "ice stones, one at a time",
                                                "1/2/1/1/0/1/60/50,40/x/4/2,1/0/0/0/100", QMISSION_ICE, "2/2"},
                                           Goal{"Poison", "poison stones, one at a time",
                                                "1/2/1/1/0/1/60/50,40/x/5/2,1/0/0/0/100", QMISSION_POISON, "2/2"},
                                           Goal{"Question", "question stones, one at a time",
                                                "1/2/1/1/0/1/60/50,40/x/6/2,1/0/0/0/100", QMISSION_RUNESTORE, "2/2"},
                                           Goal{"Score", "a score", "1/2/1/1/0/1/60/50,40/x/0/0/0/0/1500/100",
                                                QMISSION_SCORE, nullptr},
                                           Goal{"Shapes", "a list of three goal shapes",
                                                "1/2/1/1/0/1/60/50,40/x/1/1,2,16/0/0/0/100", QMISSION_SHAPE, nullptr}),
                         [](const ::testing::TestParamInfo<Goal>& info) { return std::string(info.param.name); });
