#include "BoardText.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/rules/KPuzzleLogic_MatchAnyShape_FixCell.h"
#include "Classes/rules/KPuzzleShapeFactory.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/rules/KQuestLevelManager.h"
#include "Classes/rules/KRunePuzzleShape.h"
#include "Classes/rules/ShapeCatalogue.h"
#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/// The cells a shape covers in each variant, as the catalogue counts them.
int expectedCells(int id, int variant)
{
    if (id <= 14)
        return 5;
    if (id <= 32)
        return 6;
    if (id <= 50)
        return 7;
    if (id == 62 && (variant == 2 || variant == 3))
        return 7;
    if (id == 69 && variant == 4)
        return 7;
    if (id <= 69)
        return 8;
    return id - 62; // the named shapes: 8 (Diamond) to 19 (Impossible)
}

/// A board without the given colour anywhere.
void fillWithout(KPuzzleBoard& board, int colour)
{
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x) {
            board.at(x, y).reset();
            board.at(x, y).setColor((colour + 1 + (x + 2 * y) % 4) % 5);
        }
}

TEST(Shapes, EveryShapeMatchesInEveryVariant)
{
    for (const ShapeDef& def : shapeCatalogue()) {
        const int variants = def.usesExtra ? 8 : def.variants;
        for (int v = 0; v < variants; ++v) {
            SCOPED_TRACE(std::string(def.name) + " variant " + std::to_string(v));
            const long variant = def.usesExtra ? v / 4 : v, extra = def.usesExtra ? v % 4 : 0;
            const int colour = (def.id + v) % 5;
            auto shape = g_PuzzleShapeFactory.MakeShape(def.id, colour, variant, extra);
            ASSERT_TRUE(shape);
            EXPECT_EQ(shape->getID(), def.id);
            EXPECT_EQ(shape->cellCount(), expectedCells(def.id, v));

            // Draw the figure in the last placement the matcher tries: rightmost, highest.
            KPuzzleData data;
            data.m_Board.CreateBoardAndCell(5, 7);
            fillWithout(data.m_Board, colour);
            const int xo = 5 - shape->getWidth(), yo = 7 - shape->getHeight();
            std::string expected(7 * 6 - 1, '.');
            for (int y = 1; y < 7; ++y)
                expected[static_cast<std::size_t>(6 * y - 1)] = '/';
            for (int c = 0; c < shape->getWidth(); ++c)
                for (int r = 0; r < shape->getHeight(); ++r)
                    if (shape->GetCell(c, r) >= 0) {
                        const int x = xo + c, y = 6 - yo - r;
                        data.m_Board.at(x, y).setColor(colour);
                        expected[static_cast<std::size_t>(6 * y + x)] = '#';
                    }
            KPuzzleLogic_MatchAnyShape_FixCell matcher;
            matcher.AddShape(shape.get());
            data.MatchOne_Begin();
            ASSERT_TRUE(matcher.IsMatchShape_OneStep(data));
            EXPECT_EQ(rulestest::flagText(data.m_Board, PZCELL_MATCHED), expected);
            ASSERT_EQ(data.m_nRecordCount, 1);
            EXPECT_EQ(data.m_Record[0].kind(), MATCH_SHAPE);
            for (int row = 0; row < 7; ++row) {
                int mask = 0;
                for (int x = 0; x < 5; ++x)
                    mask |= expected[static_cast<std::size_t>(6 * row + x)] == '#' ? 1 << x : 0;
                EXPECT_EQ(data.m_Record[0].rowMask(row), mask) << "row " << row;
            }
            const bool numbered = def.id < kFirstNamedShape;
            EXPECT_EQ(data.m_bLinePower[static_cast<std::size_t>(colour)], numbered ? shape->cellCount() - 3 : 0);
            EXPECT_EQ(data.m_bLineCount[static_cast<std::size_t>(colour)], numbered ? 1 : 0);
            EXPECT_EQ(matcher.current(), nullptr);
        }
    }
}

TEST(Shapes, GridsReadFromTheBottomRowUp)
{
    auto plus = g_PuzzleShapeFactory.MakeShape(1, 0, 0, 0);
    auto bent = g_PuzzleShapeFactory.MakeShape(1, 0, 3, 0);
    // Variants 2 to 4 share one figure: .#./#.#/##. from the top of the board down.
    EXPECT_EQ(bent->GetCell(0, 0), 0);
    EXPECT_EQ(bent->GetCell(1, 0), 0);
    EXPECT_EQ(bent->GetCell(2, 0), -1);
    EXPECT_EQ(bent->GetCell(1, 2), 0);
    EXPECT_EQ(plus->GetCell(1, 1), 0);
    auto five5 = g_PuzzleShapeFactory.MakeShape(5, 1, 1, 2);
    EXPECT_EQ(five5->getWidth(), 3);
    EXPECT_EQ(five5->getHeight(), 4);
    EXPECT_EQ(five5->GetCell(2, 0), 1) << "row 0 of ..#/.#./#.#/.#.";
    auto seven = g_PuzzleShapeFactory.MakeShape(40, 7, 0, 0);
    EXPECT_EQ(seven->m_nColor, 2);
    EXPECT_EQ(seven->M__GetDescription(), "null name");
}

TEST(Shapes, FactoryKnowsEightyOneShapes)
{
    for (int id = 1; id <= kShapeCount; ++id)
        EXPECT_EQ(g_PuzzleShapeFactory.Create(id)->getID(), id);
    for (int id : {0, 82, 99, 100, -1})
        EXPECT_FALSE(g_PuzzleShapeFactory.Create(id)) << id;
    EXPECT_EQ(KRunePuzzleShape_Impossible::kId, 81);
    EXPECT_EQ(KRunePuzzleShape_Eight19::kId, 69);
    KPuzzleShapeFactory second;
    EXPECT_FALSE(second.RegisterDefault()) << "every slot is taken already";
}

TEST(Shapes, PlacementOrderAndOtherFlags)
{
    // A 3 x 3 plus of water that fits at x offset 0 high up and at x offset 1 on the bottom rows.
    KPuzzleData data;
    data.m_Board.CreateBoardAndCell(5, 7);
    rulestest::setBoard(data.m_Board, "01000/11100/01000/00000/00100/01110/00100");
    data.m_Board.at(1, 1).set(PZCELL_ICE | PZCELL_RUNESTORE);
    data.m_Board.at(2, 1).set(PZCELL_POISON | PZCELL_SPIRIT);
    auto plus = g_PuzzleShapeFactory.MakeShape(1, 1, 0, 0);
    KPuzzleLogic_MatchAnyShape_FixCell matcher;
    matcher.AddShape(plus.get());
    matcher.MatchShape_OneColor(data);
    EXPECT_EQ(rulestest::flagText(data.m_Board, PZCELL_MATCHED), ".#.../###../.#.../...../...../...../.....");

    // In the same columns the placement touching the bottom comes first.
    rulestest::setBoard(data.m_Board, "00000/01000/11100/01000/01000/11100/01000");
    auto again = g_PuzzleShapeFactory.MakeShape(1, 1, 0, 0);
    matcher.AddShape(again.get());
    matcher.MatchShape_OneColor(data);
    EXPECT_EQ(rulestest::flagText(data.m_Board, PZCELL_MATCHED), "...../...../...../...../.#.../###../.#...");
}

TEST(Shapes, GotoShapeDropsTheShapesBeforeTheStagesFirst)
{
    rulestest::RulesWorld world;
    KQuestLevelManager& manager = g_Data._questLevelManager;
    auto make = [](int id) { return g_PuzzleShapeFactory.MakeShape(id, 0, 0, 0); };
    auto a = make(12), b = make(40), c = make(75);
    struct Case
    {
        int firstId;
        std::size_t left;
    };
    for (const Case& test : {Case{40, 2}, Case{12, 3}, Case{9, 0}}) {
        KPuzzleLogic_MatchAnyShape_FixCell matcher;
        for (auto* s : {a.get(), b.get(), c.get()})
            matcher.AddShape(s);
        KQuestLevelData* stage = manager.gameStart(MissionInfo::getMissionInfo(GAMEMODE_QUEST, 0));
        ASSERT_NE(stage, nullptr);
        stage->m_sFirstShapeId = static_cast<std::int16_t>(test.firstId);
        matcher.gotoShape();
        EXPECT_EQ(matcher.list().size(), test.left) << test.firstId;
        EXPECT_EQ(matcher.current() ? matcher.current()->getID() : -1, test.left ? test.firstId : -1);
    }
}

} // namespace
