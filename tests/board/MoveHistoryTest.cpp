#include <gtest/gtest.h>

#include "board/MoveHistory.h"
#include "board/Rules.h"
#include "tests/support/BoardText.h"

namespace {

class MoveHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { board.Build(); }
    BoardPoint* At(int label) { return board.byIndex[label]; }
    Board board;
    MoveHistory history;
};

TEST_F(MoveHistoryTest, UndoPutsBackAChainThatTookFivePiecesInLowerCase) {
    // Side b went from 40 to 21 and took five a pieces, some of them marked when taken.
    SetBoard(board, {"a........", ".........", "...B.....", ".........", "........."});
    history.BeginRecord(At(40));
    for (int k : {22, 13, 29, 12, 3}) history.AddCaptured(At(k));
    history.SetRecordEnd(At(21));
    char side = 'a';
    history.UndoLast(side);
    EXPECT_EQ(side, 'b');
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(BoardString(board.root), Rows({"a..a.....", "...aa....", "....a....",
                                             "..a......", "....b...."}));
}

TEST_F(MoveHistoryTest, UndoOfAnUnfinishedRecordLeavesOtherPointsAlone) {
    SetBoard(board, {".........", ".........", "....B....", ".........", "b........"});
    history.BeginRecord(At(31));
    history.AddCaptured(At(13));
    char side = 'a';
    history.UndoLast(side);
    // No end point yet: the piece on 22 stays, 31 and 13 are restored.
    EXPECT_EQ(BoardString(board.root),
              Rows({".........", "....a....", "....B....", "....b....", "b........"}));
}

TEST_F(MoveHistoryTest, UndoOnAnEmptyHistoryChangesNothing) {
    char side = 'a';
    history.UndoLast(side);
    EXPECT_EQ(side, 'a');
}

TEST_F(MoveHistoryTest, ContainersIterateThroughTheirOwnCursor) {
    PointList list;
    for (int k : {4, 8, 15}) list.Append(At(k));
    EXPECT_EQ(list.First(), At(4));
    EXPECT_EQ(list.PeekNext(), At(8));
    EXPECT_EQ(list.Next(), At(8));
    EXPECT_TRUE(list.Contains(At(4)));  // resets the iteration in progress
    EXPECT_EQ(list.Next(), At(8));
    EXPECT_FALSE(list.Contains(At(0)));
    EXPECT_TRUE(list.AtEnd());
    EXPECT_EQ(list.Next(), nullptr);

    PointStack stack;
    stack.Push(At(1));
    EXPECT_EQ(stack.Second(), nullptr);
    stack.Push(At(2));
    stack.Push(At(3));
    EXPECT_EQ(stack.Top(), At(3));
    EXPECT_EQ(stack.Second(), At(2));
    EXPECT_EQ(stack.First(), At(3));
    EXPECT_EQ(stack.Next(), At(2));
    EXPECT_EQ(stack.Next(), At(1));
    EXPECT_EQ(stack.Next(), nullptr);
    EXPECT_TRUE(stack.AtEnd());
}

}  // namespace
