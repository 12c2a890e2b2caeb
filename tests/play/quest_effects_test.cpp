/*
 * Plays one move stage on the real quest screen and checks the effects laid over its board and
 * score panel: bursts, snow, glows, rising numbers and sounds. A test changes board cells directly
 * or sends a message through the global queue, steps the driver, then finds the resulting sprites
 * by frame name, tag or label text. Messages are taken only while the driver steps, so a step has
 * to stand between a send and what is expected of it.
 */
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/play/BoardView.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "PlayWorld.h"
#include "QuestSteps.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using playtest::PlayWorld;

namespace {

const char* const kMoveStage = "1/2/1/1/3/1/20/900,600/x/0/0/2/1,2/3000/150";

/// The sprites under `root` that show the frame `name`.
std::vector<engine::Sprite*> showing(PlayWorld& world, const engine::Node* root, const std::string& name)
{
    // A frame name the cache does not know gives an empty list, just as when no sprite shows it.
    // Hidden sprites are listed too; a caller that cares about visibility filters with isShown.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    std::vector<engine::Sprite*> out;
    if (!frame)
        return out;
    for (engine::Sprite* sprite : world.driver().findAll<engine::Sprite>(root))
        if (sprite->isFrameDisplayed(frame))
            out.push_back(sprite);
    return out;
}

/// The bursts over the moves now on the screen: the screen's own children that show the spirit burst.
std::vector<engine::Sprite*> bursts(PlayWorld& world, const PuzzleLayer_Quest& layer)
{
    std::vector<engine::Sprite*> out;
    for (engine::Sprite* sprite : showing(world, &layer, "spirit_09.png"))
        if (sprite->getParent() == &layer)
            out.push_back(sprite);
    return out;
}

// The label's position is in the panel's space while a burst is a child of the screen, so it is
// converted before the two are compared. It is worked out anew at each call because the panel can
// be moving.
engine::Vec2 moveLabelOnScreen(const PuzzleLayer_Quest& layer)
{
    return layer.scorePanel()->convertToWorldSpace(layer.moveLabel()->getPosition());
}

/// The move stage's screen with play started, or nothing when play never started.
PuzzleLayer_Quest* startMoveStage(PlayWorld& world)
{
    PlayWorld::chooseQuestStage(kMoveStage);
    world.driver().run(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
    return playtest::startQuestPlay(world) ? playtest::questScreen() : nullptr;
}

} // namespace

// The screen can be reached as soon as its scene is made, before the driver runs it. That gap is
// what lets the test plant leftover snow that entering the stage must clear.
TEST(QuestEffects, TheRevealBurstsOverTheMovesGrowsTheOneLifeAndTakesAwayLeftoverSnow)
{
    PlayWorld world;
    PlayWorld::chooseQuestStage(kMoveStage);
    engine::Scene* scene = PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW);
    PuzzleLayer_Quest* layer = playtest::questScreen();
    ASSERT_NE(layer, nullptr);
    // Snow as an ice storm leaves it, on the panel and around the board, before the stage is entered.
    for (const int tag : {600, 601, 602, 603, 604, 605}) {
        engine::Node* snow = engine::Sprite::createWithSpriteFrameName("snow_02.png");
        ASSERT_NE(snow, nullptr);
        (tag == 600 ? static_cast<engine::Node*>(layer->scorePanel()) : layer)->addChild(snow, 0, tag);
    }

    world.driver().run(scene);
    std::vector<engine::Sprite*> burst = bursts(world, *layer);
    // Short steps stop at the first frame with a burst, so its position is compared with the
    // label's at the same moment, while the panel may still be sliding.
    for (float t = 0; t < 2 && burst.empty(); t += 0.05f) {
        world.driver().step(0.05f);
        burst = bursts(world, *layer);
    }
    ASSERT_EQ(burst.size(), 2u) << "the burst and its flash come with the panel";
    for (engine::Sprite* sprite : burst)
        EXPECT_EQ(sprite->getPosition(), moveLabelOnScreen(*layer)) << "over the moves, where the panel is now";
    for (const int tag : {601, 602, 603, 604, 605})
        EXPECT_EQ(layer->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(layer->scorePanel()->getChildByTag(600), nullptr);

    world.driver().step(2);
    EXPECT_TRUE(bursts(world, *layer).empty()) << "the bursts go when they have faded";
    // More than one sprite may hold the life frame, so only those really shown are counted.
    std::vector<engine::Sprite*> lives;
    for (engine::Sprite* life : showing(world, layer, "life.png"))
        if (testsupport::Driver::isShown(life))
            lives.push_back(life);
    ASSERT_EQ(lives.size(), 1u) << "a quest stage is played on one life";
    EXPECT_EQ(lives[0]->getPosition(), engine::Vec2(19, 435));
    EXPECT_FLOAT_EQ(lives[0]->getScale(), 1);
}

// Follows a swap on a board full of spirits: the moves must go up, each burst must sit over the
// move label, and the label must end on the body's own count.
TEST(QuestEffects, ALandedSpiritBurstsOverTheMoveLabelWhileTheMatchLampsStayDark)
{
    PlayWorld world;
    PuzzleLayer_Quest* layer = startMoveStage(world);
    ASSERT_NE(layer, nullptr);
    // The bursts of the reveal have to fade first, or they would be counted as those of landed
    // spirits.
    world.driver().step(2);
    ASSERT_TRUE(bursts(world, *layer).empty());
    // Every stone carries a spirit, so whatever the swap matches sends spirits to the moves.
    KPuzzleBoard& board = layer->body()->m_PuzzleData.m_Board;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) {
            board.at(x, y).set(PZCELL_SPIRIT);
            board.at(x, y).m_bCount = 9;
        }
    const int moves = layer->body()->getMovePoint();
    ASSERT_TRUE(playtest::playQuestHintMove(world));

    // The largest number of bursts seen at one time. Position is checked at each step as well, but
    // that check also holds when no burst appears, so this count is what proves there were some.
    std::size_t most = 0;
    bool overTheMoves = true;
    for (float t = 0; t < 8; t += 0.05f) {
        world.driver().step(0.05f);
        const std::vector<engine::Sprite*> now = bursts(world, *layer);
        most = std::max(most, now.size());
        for (engine::Sprite* sprite : now)
            overTheMoves = overTheMoves && sprite->getPosition() == moveLabelOnScreen(*layer);
    }
    // The swap itself costs a move. Starting from 20, say, the swap alone would leave 19 and fail;
    // a single move brought by the spirits makes 20 and passes.
    EXPECT_GT(layer->body()->getMovePoint(), moves - 1) << "the spirits brought moves";
    EXPECT_GE(most, 2u) << "a landed spirit bursts and flashes over the moves";
    EXPECT_TRUE(overTheMoves);
    EXPECT_EQ(layer->moveLabel()->getString(), std::to_string(layer->body()->getMovePoint()));

    for (int k = 1; k <= 3; ++k) {
        // The lit lamp must exist on the panel and yet be hidden: the count of one makes sure the
        // visibility check has a sprite to look at.
        const auto lamps = showing(world, layer->scorePanel(), "puzzle_ui_match" + std::to_string(k) + "_on.png");
        ASSERT_EQ(lamps.size(), 1u) << k;
        EXPECT_FALSE(testsupport::Driver::isShown(lamps[0])) << "no item gauge rises in quest play: lamp " << k;
    }
}

TEST(QuestEffects, AnIceStormMessageIsAnsweredAndLeavesNoSnowSinceTheQuestBodyKeepsNoStorm)
{
    PlayWorld world;
    PuzzleLayer_Quest* layer = startMoveStage(world);
    ASSERT_NE(layer, nullptr);
    g_MsgManager.Send(PZMSG_ICESTORM, 0, 0, 0);
    world.driver().step(0.5f);
    EXPECT_TRUE(g_MsgManager.IsEmpty()) << "the message is taken, so none behind it waits";
    // The storm's particles are made as on the classic screen, and the board's snow is then taken away with them,
    // since the body has no storm flag.
    for (const int tag : {601, 602, 603, 604, 605})
        EXPECT_EQ(layer->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(layer->scorePanel()->getChildByTag(600), nullptr);
    EXPECT_FALSE(layer->body()->m_nFlags & PZBODY_ICESTORM);

    // This counter goes up with each move made, unlike the move points, which go down.
    const int made = layer->body()->m_nMoveCount;
    ASSERT_TRUE(playtest::playQuestHintMove(world));
    // Long enough for the swap and what falls after it to play out before the board is searched
    // for ice.
    world.driver().step(6);
    EXPECT_EQ(layer->body()->m_nMoveCount, made + 1) << "the board still plays";
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_FALSE(layer->body()->m_PuzzleData.m_Board.at(x, y).has(PZCELL_ICE)) << "no cell froze";
}

// The message names only column 2 and row 3, so the spirit flag and its count are put into the
// cell before it is sent.
TEST(QuestEffects, AStoneMadeASpiritStoneGrowsItsGlowAndBorderAndIsHeard)
{
    PlayWorld world;
    PuzzleLayer_Quest* layer = startMoveStage(world);
    ASSERT_NE(layer, nullptr);
    KPuzzleCell& cell = layer->body()->m_PuzzleData.m_Board.at(2, 3);
    cell.set(PZCELL_SPIRIT);
    cell.m_bCount = 5;
    world.driver().clearSounds();
    g_MsgManager.Send(PZMSG_MAKESPIRIT, 0, 2, 3);
    // A tenth of a second catches the effect at its start, with the border still small, the glow
    // still large and the sound not yet due. After another second all three nodes must be back at
    // scale 1.
    world.driver().step(0.1f);
    engine::Sprite* rune = layer->boardView()->rune(2, 3);
    engine::Node* border = rune->getChildByTag(BoardView::kTagBorder);
    engine::Node* glow = rune->getChildByTag(BoardView::kTagGlow);
    ASSERT_NE(border, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(border->getScale(), 0.8f) << "the border waits small";
    EXPECT_GT(glow->getScale(), 1) << "the glow shrinks in from large";
    EXPECT_FALSE(playtest::heard(world.driver(), "wavGatherSpirit.ogg"));

    world.driver().step(1);
    EXPECT_TRUE(playtest::heard(world.driver(), "wavGatherSpirit.ogg")) << "heard as the border has grown";
    for (const engine::Node* node : std::vector<const engine::Node*>{rune, border, glow})
        EXPECT_FLOAT_EQ(node->getScale(), 1);
}

// Sends two messages in a row and expects both to be handled within the same 0.2 s. The packed
// cell is 3 + 256 + 262144 = 262403, with the amount of 700 in the argument after it.
TEST(QuestEffects, AManaIncomeShowsItsNumberOverItsCellAndACellFreezingIsHeard)
{
    PlayWorld world;
    PuzzleLayer_Quest* layer = startMoveStage(world);
    ASSERT_NE(layer, nullptr);
    world.driver().clearSounds();
    // Colour 3 at column 1, row 4, packed into the bytes of p1.
    g_MsgManager.Send(PZMSG_MANAINCOME, 0, 3 | (1 << 8) | (4 << 16), 700);
    g_MsgManager.Send(PZMSG_FREEZECELL, 0, 0, 0);
    world.driver().step(0.2f);
    EXPECT_TRUE(g_MsgManager.IsEmpty()) << "both are taken";
    const engine::Vec2 cell = BoardGeometry::quest().centre(1, 4);
    // The number is already rising when it is looked for, so its height need only be at or above
    // the cell's centre, while its column must match within a point.
    bool shown = false;
    for (engine::LabelBMFont* label : world.driver().findAll<engine::LabelBMFont>(layer))
        shown = shown || (label->getString() == "700" && std::abs(label->getPositionX() - cell.x) < 1 &&
                          label->getPositionY() >= cell.y);
    EXPECT_TRUE(shown) << "the amount rises from the cell's centre";
    EXPECT_TRUE(playtest::heard(world.driver(), "wavPenaltyIce.ogg"));
}

TEST(QuestEffects, QuestionStonesShowNoColourWhileTheBoardIsRevealed)
{
    PlayWorld world;
    PuzzleLayer_Quest* layer = startMoveStage(world);
    ASSERT_NE(layer, nullptr);
    // The retried stage's new board, with its top row turned into question stones before it is revealed.
    layer->set_Life(2);
    // The restart deals the new board, so the question stones are set after it and before the
    // first step of the reveal.
    layer->restartGame(false);
    KPuzzleBoard& board = layer->body()->m_PuzzleData.m_Board;
    for (int x = 0; x < 5; ++x)
        board.at(x, 0).set(PZCELL_RUNESTORE);
    engine::SpriteFrame* stone =
        engine::SpriteFrameCache::instance().getSpriteFrameByName("puzzle_quest_question_stone.png");
    ASSERT_NE(stone, nullptr);

    // The dark copies come and go during the reveal, so these flags gather what was seen over all
    // its steps. The first must end up true: it shows that the sampling did catch dark copies,
    // which gives the other two their meaning.
    bool otherDarkShown = false;
    bool stoneDarkShown = false;
    bool stoneColourShown = false;
    for (float t = 0; t < 6 && !world.driver().find<MissionInfoLayer>(); t += 0.05f) {
        world.driver().step(0.05f);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x) {
                const engine::Sprite* dark = layer->boardView()->grey(x, y);
                const bool darkShown = dark->isVisible() && dark->getOpacity() > 0;
                const engine::Sprite* rune = layer->boardView()->rune(x, y);
                if (y > 0) {
                    otherDarkShown = otherDarkShown || darkShown;
                    continue;
                }
                stoneDarkShown = stoneDarkShown || darkShown;
                // A rune may hold a colour frame as long as it is fully transparent; it counts as
                // shown only once its opacity is above zero.
                stoneColourShown = stoneColourShown || (rune->getOpacity() > 0 && !rune->isFrameDisplayed(stone));
            }
    }
    ASSERT_NE(world.driver().find<MissionInfoLayer>(), nullptr) << "the reveal ended in the mission popup";
    // Had the reveal dropped the flag from the top row, the checks below would be about ordinary
    // stones.
    for (int x = 0; x < 5; ++x)
        ASSERT_TRUE(board.at(x, 0).has(PZCELL_RUNESTORE)) << "the revealed top row held question stones";
    EXPECT_TRUE(otherDarkShown) << "the other cells' dark copies came and went";
    EXPECT_FALSE(stoneDarkShown) << "a question stone's dark copy would show its colour";
    EXPECT_FALSE(stoneColourShown);
}
