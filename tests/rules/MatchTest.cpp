/*
 * Checks the line matcher on hand-written boards: which runs it finds, what it records and marks,
 * how blocks drop and which swaps it allows. A recording subclass stands in for the game body and
 * turns each hook call into a short string, so a whole step can be compared with a list. The
 * fixture's matcher keeps its lists between calls, so a test that runs several boards clears them
 * first. New cells follow a fixed colour order instead of a random one, which makes drops and
 * cascades repeatable.
 */
#include "BoardText.h"
#include "Classes/rules/KPuzzleLogic_CrossGather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using rulestest::flagText;
using rulestest::setBoard;

/// The line matcher with hooks that write down what they are told; new cells take the colours
/// 0, 2, 4, 1, 3 in turn.
struct RecordingMatcher : KPuzzleLogic_CrossGather
{
    std::vector<std::string> crashes, gathers, falls;
    // Counts finished steps, not runs: the final hook is called once however many runs a step has.
    int steps = 0;
    int born = 0;

    void GD__CreateNewCell(KPuzzleData&, KPuzzleCell* cell, bool) override
    {
        cell->reset();
        // Setting the colour after the reset leaves the new cell with no flag but its colour bit.
        cell->setColor((2 * born++) % 5);
    }
    void GD__StartFall(std::uint16_t colour, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2) override
    {
        // Reads colour:from>to, so 0:2,4>2,5 is a block of colour 0 falling from (2, 4) to (2, 5).
        falls.push_back(std::to_string(colour) + ":" + std::to_string(x1) + "," + std::to_string(y1) + ">" +
                        std::to_string(x2) + "," + std::to_string(y2));
    }
    void M__CrashOperation(KPuzzleData&, KPuzzleCell&, std::int16_t x, std::int16_t y, std::int16_t,
                           std::int16_t) override
    {
        crashes.push_back(std::to_string(x) + "," + std::to_string(y));
    }
    void M__GatherOperation_Step1(KPuzzleData&, KPuzzleCell& first, std::int16_t, std::int16_t, std::int16_t length,
                                  std::int16_t kind) override
    {
        // Reads kind/length/colour bits. The last part is the bit mask of the first cell, not the
        // colour number: colour 3 shows as 8.
        gathers.push_back(std::to_string(kind) + "/" + std::to_string(length) + "/" +
                          std::to_string(first.m_sFlag & PZCELL_COLORMASK));
    }
    void M__GatherOperation_StepFinal(KPuzzleData&) override { ++steps; }
    void M__MatchFailed(KPuzzleData&) override {}
};

struct Match : ::testing::Test
{
    Match() { data.m_Board.CreateBoardAndCell(5, 7); }
    // Gives a record as start-end, kind and length. Kinds are 0 for rows, 1 for columns, 2 for
    // diagonals and 3 for anti-diagonals.
    std::string record(int i) const
    {
        const stMatchRecord& r = data.m_Record[static_cast<std::size_t>(i)];
        return std::to_string(r.x1()) + "," + std::to_string(r.y1()) + "-" + std::to_string(r.x2()) + "," +
               std::to_string(r.y2()) + " k" + std::to_string(r.kind()) + " n" + std::to_string(r.length());
    }
    KPuzzleData data;
    RecordingMatcher matcher;
};

// A board with no run anywhere, to draw runs into.
constexpr const char* kQuiet = "01234/23401/40123/12340/34012/01234/23401";

TEST_F(Match, RunsInEachDirectionRecordTheirEndsAndMiddle)
{
    struct Case
    {
        const char* board;
        const char* record;
        const char* crash;
        const char* gather;
    };
    // The crash hook is told the middle cell. In a run of four that is the third from the start,
    // (2, 5) for the run from (0, 5). An anti-diagonal counts from its upper right end: from (3,
    // 0) the third cell is (1, 2).
    const Case cases[] = {
        {"01234/23401/40123/12340/33333/01234/23401", "0,4-4,4 k0 n5", "2,4", "0/5/8"},
        {"01234/23401/40123/12340/34012/11112/23401", "0,5-3,5 k0 n4", "2,5", "0/4/2"},
        {"01234/23401/40123/12340/34012/01234/23401", nullptr, nullptr, nullptr},
        {"01234/03401/00123/02340/34012/01234/23401", "0,0-0,3 k1 n4", "0,2", "1/4/1"},
        {"01234/20401/40023/12300/34012/01234/23401", "0,0-3,3 k2 n4", "2,2", "2/4/1"},
        {"01230/24301/43021/32140/34012/01234/23401", "0,3-3,0 k3 n4", "1,2", "3/4/8"},
    };
    for (const Case& c : cases) {
        setBoard(data.m_Board, c.board);
        // The matcher is shared by the cases. The board needs no such care, as setBoard resets
        // every cell and its flags.
        matcher.crashes.clear();
        matcher.gathers.clear();
        const bool matched = matcher.IsMatchShape_OneStep(data);
        SCOPED_TRACE(c.board);
        EXPECT_EQ(matched, c.record != nullptr);
        if (!c.record) {
            // A step without a run also has to empty the records left by the case before.
            EXPECT_EQ(data.m_nRecordCount, 0);
            continue;
        }
        ASSERT_EQ(data.m_nRecordCount, 1);
        EXPECT_EQ(record(0), c.record);
        EXPECT_EQ(matcher.crashes, std::vector<std::string>{c.crash});
        EXPECT_EQ(matcher.gathers, std::vector<std::string>{c.gather});
    }
}

TEST_F(Match, ARunNeedsFourOfTheFirstCellsColour)
{
    // A A A B A in a row, A A A B A A A in a column: no run.
    setBoard(data.m_Board, "00010/03401/00123/12340/04012/01234/03401");
    EXPECT_FALSE(matcher.hasAnyLine(data));

    // A cell with two colour bits starts a run of either colour; a later two-colour cell joins either.
    setBoard(data.m_Board, kQuiet);
    const std::string row = "02213";
    for (int x = 0; x < 5; ++x)
        data.m_Board.at(x, 4).setColor(row[static_cast<std::size_t>(x)] - '0');
    // Setting a colour bit adds to the one already there. The row then reads 0 or 2, 2, 2, 1 or 2,
    // 3: four cells in a row that share colour 2.
    data.m_Board.at(0, 4).set(PZCELL_COLOR2);
    data.m_Board.at(3, 4).set(PZCELL_COLOR2);
    EXPECT_TRUE(matcher.IsMatchShape_OneStep(data));
    EXPECT_EQ(record(0), "0,4-3,4 k0 n4");
    EXPECT_EQ(matcher.gathers.back(), "0/4/5") << "the first cell's bits, light and tree";
}

TEST_F(Match, CrossingRunsShareTheirCornerAndOtherFlagsDoNotMatter)
{
    setBoard(data.m_Board, "01234/23401/40123/12340/34012/01234/23401");
    // Paints row 6 from x = 0 to 3 and column 0 from y = 3 to 6, which meet in (0, 6).
    for (int i = 0; i < 4; ++i) {
        data.m_Board.at(i, 6).setColor(1);
        data.m_Board.at(0, 3 + i).setColor(1);
    }
    // This cell holds colour 1 on the quiet board and would make the row a run of five.
    data.m_Board.at(4, 6).setColor(3);
    data.m_Board.at(0, 6).set(PZCELL_ICE | PZCELL_RUNESTORE);
    data.m_Board.at(2, 6).set(PZCELL_SPIRIT | PZCELL_POISON);
    ASSERT_TRUE(matcher.IsMatchShape_OneStep(data));
    EXPECT_EQ(data.m_nRecordCount, 2);
    // Seven cells are marked for two runs of four, as the corner belongs to both.
    EXPECT_EQ(flagText(data.m_Board, PZCELL_MATCHED), "...../...../...../#..../#..../#..../####.");
    EXPECT_EQ(matcher.steps, 1);
}

TEST_F(Match, RunsBeyondTwentyAreMarkedAndScoredButNotRecorded)
{
    // One colour everywhere: 7 rows, 5 columns, 5 diagonals and 5 anti-diagonals make 22 runs.
    setBoard(data.m_Board, "22222/22222/22222/22222/22222/22222/22222");
    ASSERT_TRUE(matcher.IsMatchShape_OneStep(data));
    // Runs 21 and 22 still reach the gather hook, so they score although no record is left for
    // them.
    EXPECT_EQ(matcher.gathers.size(), 22u);
    EXPECT_EQ(data.m_nRecordCount, kMaxMatchRecords);
    // Rows, columns and diagonals come first: the twentieth is the third anti-diagonal, x + y = 5.
    EXPECT_EQ(record(19), "0,5-4,1 k3 n5");
    EXPECT_EQ(flagText(data.m_Board, PZCELL_MATCHED), "#####/#####/#####/#####/#####/#####/#####");
}

TEST_F(Match, DropReportsFallsBottomUpThenNewCells)
{
    setBoard(data.m_Board, kQuiet);
    // Both holes are in column 2, so a block falls as many rows as there are holes below it: one
    // for (2, 4), two for those above (2, 3).
    data.m_Board.at(2, 3).set(PZCELL_MATCHED);
    data.m_Board.at(2, 5).set(PZCELL_MATCHED);
    data.m_Board.at(2, 1).set(PZCELL_RUNESTORE);
    matcher.Drop_WithFall(data);
    // The rune store cell is reported as 65535, which is -1 in 16 unsigned bits, but keeps its
    // colour 4 on the board. New cells are given start rows above the board, -1 and -2, and the
    // lower one is made first.
    EXPECT_EQ(matcher.falls, (std::vector<std::string>{"0:2,4>2,5", "1:2,2>2,4", "65535:2,1>2,3", "2:2,0>2,2",
                                                       "0:2,-1>2,1", "2:2,-2>2,0"}));
    EXPECT_EQ(rulestest::boardText(data.m_Board), "01234/23001/40223/12440/34112/01034/23401");
    // Every cell that moved or was made carries the fall flag. Row 6 lies below both holes and
    // stays unmarked.
    EXPECT_EQ(flagText(data.m_Board, PZCELL_FALL), "..#../..#../..#../..#../..#../..#../.....");
}

TEST_F(Match, SettledBoardHoldsNoRun)
{
    setBoard(data.m_Board, "33333/33333/11111/22222/44444/00000/12312");
    // Runs the whole cascade, matching and dropping until nothing matches. The fixed colours of
    // the new cells decide how it goes on.
    matcher.MatchShape(data);
    EXPECT_FALSE(matcher.Check_Match_XLine(data));
    EXPECT_FALSE(matcher.Check_Match_YLine(data));
    EXPECT_FALSE(matcher.Check_Match_DLine(data));
    EXPECT_FALSE(matcher.Check_Match_RDLine(data));
}

TEST_F(Match, SwapTest)
{
    setBoard(data.m_Board, kQuiet);
    // The ice makes the swap of (0, 0) and (1, 1) fail though they are neighbours. It doesn't stop
    // the jump from (0, 0) to (2, 2), which only passes over it.
    data.m_Board.at(1, 1).set(PZCELL_ICE);
    struct Case
    {
        int x1, y1, x2, y2, range;
        bool ok;
    };
    // The range limits the squared distance. With 2 a diagonal step passes, 1 + 1 = 2, and two
    // cells along a row fail with 4. With 8 two diagonal steps pass, 4 + 4 = 8, and three cells
    // down a column fail with 9. A cell off the board is refused at any distance.
    const Case cases[] = {{0, 0, 1, 0, 2, true},  {3, 3, 4, 4, 2, true},  {0, 0, 1, 1, 2, false},
                          {0, 0, 2, 0, 2, false}, {0, 0, 2, 2, 8, true},  {2, 2, 4, 4, 8, true},
                          {0, 0, 0, 3, 8, false}, {4, 6, 5, 6, 2, false}, {0, 0, 0, -1, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(KPuzzleLogic_Base::Changable(data, static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                                               static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2),
                                               c.range),
                  c.ok)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " range " << c.range;
}

} // namespace
