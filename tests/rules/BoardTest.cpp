/*
 * Pins down the board's cell storage and the byte layout of the saved puzzle record. The tests
 * fill a puzzle, save it, read bytes at fixed offsets, then load the record into a second puzzle
 * and compare. Since the offsets are written out as numbers, moving or resizing a saved field
 * fails here even when saving and loading still agree with each other.
 */
#include "BoardText.h"
#include "Classes/rules/KPuzzleData.h"

#include <gtest/gtest.h>

namespace {
using rulestest::setBoard;

// Cells are saved column by column, 8 bytes each from byte 74, so a column of seven takes 56. Cell
// (4, 6) starts at 74 + 224 + 48 = 346.
std::array<std::uint8_t, 8> savedCell(const stPuzzleData& d, int x, int y)
{
    std::array<std::uint8_t, 8> out{};
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = d.u8(static_cast<std::size_t>(74 + 56 * x + 8 * y + i));
    return out;
}

TEST(Board, FreshCellsAndRecreation)
{
    KPuzzleBoard board;
    EXPECT_FALSE(board.isCreated());
    board.CreateBoardAndCell(5, 7);
    KPuzzleData data;
    data.m_Board.CreateBoardAndCell(5, 7);
    stPuzzleData saved;
    data.Save(saved);
    // The first two bytes are the cell's flag word, so a fresh cell carries no colour bit.
    EXPECT_EQ(savedCell(saved, 4, 6), (std::array<std::uint8_t, 8>{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));

    board.at(2, 3).setColor(4);
    KPuzzleCell* block = board.GetCell(2, 3);
    board.CreateBoardAndCell(5, 7);
    EXPECT_EQ(board.GetCell(2, 3), block) << "the same size keeps the cells";
    EXPECT_EQ(board.at(2, 3).m_sColor, 4);
    // Only a change of size discards the cells. Asking for 5 by 7 again right away would have kept
    // colour 4.
    board.CreateBoardAndCell(4, 4);
    board.CreateBoardAndCell(5, 7);
    EXPECT_EQ(board.at(2, 3).m_sColor, -1) << "another size first makes fresh cells";
    EXPECT_EQ(board.GetCell(5, 0), nullptr);
}

TEST(Board, ChangeCellMovesTheBlocks)
{
    KPuzzleBoard board;
    board.CreateBoardAndCell(5, 7);
    board.at(0, 0).setColor(3);
    board.at(0, 0).m_bCount = 4;
    KPuzzleCell* moved = board.GetCell(0, 0);
    // The cell object itself moves, so a pointer taken before the exchange follows its block and
    // not its old place.
    board.ChangeCell(0, 0, 1, 1);
    EXPECT_EQ(board.GetCell(1, 1), moved);
    EXPECT_EQ(board.at(1, 1).m_sColor, 3);
    EXPECT_EQ(board.at(1, 1).m_bCount, 4);
}

TEST(Board, SavedLayoutAndRoundTrip)
{
    KPuzzleData data;
    data.m_Board.CreateBoardAndCell(5, 7);
    setBoard(data.m_Board, "01234/12340/23401/34012/40123/01234/12340");
    data.m_Board.at(4, 6).set(PZCELL_SPIRIT | PZCELL_ICE);
    data.m_Board.at(4, 6).m_bCount = 5;
    data.m_Random.setSeed(987654);
    data.m_bQuestRuneStore = 2;
    data.m_bQuestIce = 3;
    data.m_bQuestPoison = 4;
    data.m_bCombo = 5;
    data.m_bMoveLines = 6;
    data.m_sManaBonus = -7;
    data.m_sManaRate = 15;
    data.m_bLinePower[1] = 9;
    data.m_bAntiDiagLines[4] = 2;
    data.m_fMana = {1.5f, 0, 2.25f, 0, 8};
    data.m_nRecordCount = 3;
    // Five records are filled but the count says 3, so records 3 and 4 must neither be saved nor
    // loaded.
    for (int r = 0; r < 5; ++r)
        data.m_Record[static_cast<std::size_t>(r)].setLine(r, r, r + 1, r + 1, MATCH_DIAGONAL, 4);
    data.m_nMoveMana = 41;
    data.m_nReserved[8] = -3;

    stPuzzleData saved;
    data.Save(saved);
    EXPECT_EQ(saved.u32(0), 987654u);
    EXPECT_EQ(saved.u8(5), 2);
    EXPECT_EQ(saved.i16(10), -7);
    // The per-colour byte tables start at byte 14, five bytes each: table 1 is the line power,
    // table 6 the anti-diagonal lines.
    EXPECT_EQ(saved.u8(14 + 5 * 1 + 1), 9) << "line power of colour 1";
    EXPECT_EQ(saved.u8(14 + 5 * 6 + 4), 2) << "anti-diagonal lines of colour 4";
    EXPECT_EQ(saved.f32(52 + 8), 2.25f);
    EXPECT_EQ(saved.i16(72), 3);
    EXPECT_EQ(saved.u16(346), PZCELL_COLOR0 | PZCELL_SPIRIT | PZCELL_ICE) << "cell (4, 6) at 346";
    // The 35 cells end at 74 + 35 * 8 = 354, where the records begin, 8 bytes each with the kind
    // at byte 4.
    EXPECT_EQ(saved.u8(354 + 8 * 2 + 4), MATCH_DIAGONAL);
    EXPECT_EQ(saved.u8(354 + 8 * 3 + 4), 0) << "records past the count are not written";
    EXPECT_EQ(saved.i32(516), 41);
    EXPECT_EQ(saved.i32(520 + 32), -3);

    KPuzzleData back;
    back.m_Board.CreateBoardAndCell(5, 7);
    // A marker outside the saved count, to show that loading leaves it alone.
    back.m_Record[4].setLine(9, 9, 9, 9, 9, 9);
    back.Load(saved);
    EXPECT_EQ(rulestest::boardText(back.m_Board), "01234/12340/23401/34012/40123/01234/12340");
    EXPECT_EQ(back.m_Board.at(4, 6).m_bCount, 5);
    EXPECT_EQ(back.m_Random.getSeed(), 987654u);
    EXPECT_EQ(back.m_nRecordCount, 3);
    EXPECT_EQ(back.m_Record[2].x2(), 3);
    EXPECT_EQ(back.m_Record[4].x1(), 9) << "records beyond the count stay as they were";
    EXPECT_EQ(back.m_sManaRate, 15);
    EXPECT_EQ(back.m_fMana, data.m_fMana);
    EXPECT_EQ(back.m_bAntiDiagLines[4], 2);
    EXPECT_EQ(back.m_nReserved[8], -3);

    saved.put16(72, 30); // more records than exist
    back.Load(saved);
    EXPECT_EQ(back.m_nRecordCount, kMaxMatchRecords);
    // A saved seed of 0 is loaded as 1.
    saved.put32(0, 0);
    back.Load(saved);
    EXPECT_EQ(back.m_Random.getSeed(), 1u);
}

TEST(Board, StepBeginKeepsTheMoveCounters)
{
    KPuzzleData data;
    data.m_bCombo = 2;
    data.m_bMoveLines = 3;
    data.m_nMoveMana = 10;
    data.m_fMana[2] = 4;
    data.m_nRecordCount = 5;
    data.m_bLineCount[1] = 2;
    // Starting a step clears what belongs to one step, the records and line counts. Combo, lines,
    // move mana and colour mana add up over the whole move and must survive.
    data.MatchOne_Begin();
    EXPECT_EQ(data.m_nRecordCount, 0);
    EXPECT_EQ(data.m_bLineCount[1], 0);
    EXPECT_EQ(data.m_bCombo, 2);
    EXPECT_EQ(data.m_bMoveLines, 3);
    EXPECT_EQ(data.m_nMoveMana, 10);
    EXPECT_EQ(data.m_fMana[2], 4);
}

} // namespace
