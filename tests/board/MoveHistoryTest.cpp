/*
 * Checks that MoveHistory::UndoLast rewinds a recorded move on a Position. The moved piece goes
 * back to the record's start, and every captured point gets a piece of the side that did not move.
 * The side to move is handed back to the mover, and the record is dropped. A record is opened with
 * BeginRecord, filled with AddCaptured and closed with SetRecordEnd.
 */
#include <gtest/gtest.h>

#include "board/MoveHistory.h"
#include "tests/support/BoardText.h"

namespace {

TEST(MoveHistoryTest, UndoPutsBackAChainThatTookFivePieces) {
    // Side b went from 40 to 21 and took five a pieces.
    Position position =
        MakePosition({"a........", ".........", "...b.....", ".........", "........."}, Side::A);
    MoveHistory history;
    history.BeginRecord(40, false);
    for (int k : {22, 13, 29, 12, 3}) history.AddCaptured(k);
    history.SetRecordEnd(21);
    Side side = Side::A;
    // The side passed in is the one to move after b's move; undo returns it to B and refills 22,
    // 13, 29, 12 and 3 with a pieces.
    history.UndoLast(position, side);
    EXPECT_EQ(side, Side::B);
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(BoardString(position),
              Rows({"a..a.....", "...aa....", "....a....", "..a......", "....b...."}));
}

TEST(MoveHistoryTest, UndoOfAnUnfinishedRecordLeavesOtherPointsAlone) {
    Position position =
        MakePosition({".........", ".........", "....b....", ".........", "b........"}, Side::A);
    MoveHistory history;
    history.BeginRecord(31, false);
    history.AddCaptured(13);
    Side side = Side::A;
    history.UndoLast(position, side);
    // No end point yet: the piece on 22 stays, 31 and 13 are restored.
    EXPECT_EQ(BoardString(position),
              Rows({".........", "....a....", "....b....", "....b....", "b........"}));
}

TEST(MoveHistoryTest, RecordsFollowTheirLabelsOnATurnedBoard) {
    Position position =
        MakePosition({"b........", ".........", ".........", ".........", "........."}, Side::A);
    MoveHistory history;
    history.BeginRecord(9, false);  // b went from 9 to 0 and took 40
    history.AddCaptured(40);
    history.SetRecordEnd(0);
    // The b piece labelled 0 now stands at place 44, which undo empties.
    position.RotateHalfTurn();
    Side side = Side::A;
    history.UndoLast(position, side);
    // Label 9 stands at place 35, label 40 at place 4.
    EXPECT_EQ(BoardString(position),
              Rows({"....a....", ".........", ".........", "........b", "........."}));
}

TEST(MoveHistoryTest, UndoOnAnEmptyHistoryChangesNothing) {
    Position position;
    MoveHistory history;
    Side side = Side::A;
    history.UndoLast(position, side);
    EXPECT_EQ(side, Side::A);
    EXPECT_EQ(position, Position());
}

}  // namespace
