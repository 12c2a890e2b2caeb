#include "BoardText.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/ePZMSG.h"
#include "RulesBot.h"
#include "RulesWorld.h"

#include <gtest/gtest.h>

namespace {
using rulestest::RulesBot;
using rulestest::RulesWorld;

struct Classic : ::testing::Test
{
    RulesWorld world;
    KPuzzleBody_SinglePlay body;
    RulesBot<KPuzzleBody_SinglePlay> bot{body, 1};

    void start(std::uint32_t seed)
    {
        body.M__Init(5, 7);
        body.m_nPlayType = 1;
        body.M__PrepareForGame(seed, seed);
        body.StartGame_EnterStage();
        body.M__StartGame();
        RulesWorld::drain();
    }
    std::vector<std::uint16_t> ops(const std::vector<tagLogicMsg>& msgs)
    {
        std::vector<std::uint16_t> out;
        for (const tagLogicMsg& m : msgs)
            out.push_back(m.op);
        return out;
    }
};

TEST_F(Classic, KnownBoardAndItsThreeStepCombo)
{
    start(1335337326);
    EXPECT_EQ(rulestest::boardText(body.m_PuzzleData.m_Board), "12410/32443/00044/11410/04413/31334/24343");
    ASSERT_TRUE(bot.swap(4, 3, 3, 2));
    ASSERT_TRUE(bot.settle());
    EXPECT_EQ(body.m_PuzzleData.m_bCombo, 3);
    EXPECT_EQ(body.getCurLevelMana(), 33);
    EXPECT_EQ(body.m_PuzzleData.m_nMoveMana, 33);
}

} // namespace
