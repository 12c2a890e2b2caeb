/*
 * Plays many seeded games with a bot, classic and quest, and checks the rules' state whenever the
 * body waits for the player. Each game gets a new body and bot, while the world and the global
 * data are shared by the games of a test. Game and bot seeds derive from the loop counter, so the
 * seed in a failure message is enough to replay that game.
 */
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/rules/KQuestLevelManager.h"
#include "RulesBot.h"
#include "RulesWorld.h"

#include <gtest/gtest.h>

namespace {
using rulestest::RulesBot;
using rulestest::RulesWorld;

constexpr int kGames = 1500;
constexpr int kMaxTurns = 400;

/// What must hold whenever the body waits for the player: a sound board and a record worth saving.
template <class Body> void expectSound(const Body& body, std::uint32_t seed)
{
    // A fatal assertion leaves only this function, so callers have to ask for HasFatalFailure
    // themselves.
    const KPuzzleBoard& board = body.m_PuzzleData.m_Board;
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x) {
            const KPuzzleCell& cell = board.at(x, y);
            ASSERT_TRUE(cell.m_sColor >= 0 && cell.m_sColor < kRuneColors) << "seed " << seed;
            // The colour is held twice, as a number and as a flag bit. Colour 3 must have bit 8
            // and no other colour bit.
            ASSERT_EQ(cell.m_sFlag & PZCELL_COLORMASK, 1 << cell.m_sColor) << "seed " << seed;
            ASSERT_FALSE(cell.has(PZCELL_MATCHED)) << "seed " << seed;
        }
    ASSERT_GE(body.getMovePoint(), 0);
    ASSERT_LE(body.m_PuzzleData.m_nRecordCount, kMaxMatchRecords);
    // Saving at every wait shows that a game can be stored at any point where the player may leave
    // it.
    stPuzzleBody record;
    body.Save(record);
    ASSERT_TRUE(record.isUsable()) << "seed " << seed << " state " << body.m_sState;
}

template <class Body> int playOut(RulesBot<Body>& bot, const Body& body, std::uint32_t seed)
{
    int turns = 0;
    // Running out of turns is no failure here. The callers count finished games, and only a hung
    // bot fails.
    while (!bot.finished() && turns++ < kMaxTurns) {
        bot.playTurn();
        if (bot.waitingForPlayer())
            expectSound(body, seed);
        if (::testing::Test::HasFatalFailure())
            return turns;
    }
    EXPECT_FALSE(bot.hung) << "seed " << seed << " state " << body.m_sState;
    return turns;
}

TEST(Bot, ClassicGamesPlayToTheirEnds)
{
    RulesWorld world;
    const GameMode modes[] = {GAMEMODE_EASY, GAMEMODE_NORMAL, GAMEMODE_HARD};
    int ended = 0, levels = 0;
    for (std::uint32_t seed = 1; seed <= kGames; ++seed) {
        // Seed 7 plays modes[1], normal, with mission 7 / 3 = 2 before the wrap and level 1 + 7 %
        // 5 = 3.
        const GameMode mode = modes[seed % 3];
        RulesWorld::choose(mode, static_cast<int>(seed / 3) % MissionInfo::getAllMissionCount(mode),
                           1 + static_cast<int>(seed % 5));
        g_Data.ChanceInit();
        KPuzzleBody_SinglePlay body;
        RulesBot<KPuzzleBody_SinglePlay> bot(body, seed * 7919);
        // The factor is odd, so the product, wrapped to 32 bits, differs for every seed and is
        // never 0.
        bot.startClassic(seed * 2654435761u);
        playOut(bot, body, seed);
        if (HasFatalFailure())
            return;
        ended += bot.finished();
        levels += bot.levels;
    }
    // Most games end within the turn budget: lost, or the stage won.
    EXPECT_GT(ended, kGames * 9 / 10);
    EXPECT_GT(levels, 0);
}

TEST(Bot, QuestGamesPlayToTheirEnds)
{
    RulesWorld world;
    int ended = 0, cleared = 0;
    for (std::uint32_t seed = 1; seed <= kGames; ++seed) {
        const int stage = static_cast<int>(seed % RulesWorld::kQuestStages);
        RulesWorld::choose(GAMEMODE_QUEST, stage);
        g_Data.ChanceInit();
        // The level data must be fetched for the chosen stage before the quest starts, as the bot
        // hands it to the game.
        KQuestLevelData* level =
            g_Data._questLevelManager.gameStart(MissionInfo::getMissionInfo(GAMEMODE_QUEST, stage));
        ASSERT_NE(level, nullptr);
        KPuzzleBody_Quest body;
        RulesBot<KPuzzleBody_Quest> bot(body, seed * 7919);
        bot.startQuest(seed * 2654435761u, level);
        playOut(bot, body, seed);
        if (HasFatalFailure())
            return;
        ended += bot.finished();
        cleared += body.m_sResultState == PZRESULT_CLEARED;
    }
    // Of 1500 games at least 1351 must end, since the comparison with 1350 is strict.
    EXPECT_GT(ended, kGames * 9 / 10);
    EXPECT_GT(cleared, 0);
}

} // namespace
