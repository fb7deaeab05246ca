#include <gtest/gtest.h>

#include <vector>

#include "board/Rules.h"
#include "tests/support/BoardText.h"

namespace {

class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override { board.Build(); }

    void Position(const BoardRows& rows, char side) {
        SetBoard(board, rows);
        game.sideToMove = side;
        rules.ClearPath();
        rules.ComputeMovable();
    }
    std::vector<int> Movable() const {
        std::vector<int> labels;
        for (BoardPoint* p : rules.movable) labels.push_back(p->index);
        return labels;
    }
    BoardPoint* At(int label) { return board.byIndex[label]; }
    std::vector<int> Captured() const {
        std::vector<int> labels;
        for (BoardPoint* p : game.history.Top().captured) labels.push_back(p->index);
        return labels;
    }

    Board board;
    SessionState game;
    Rules rules{board, game};
};

TEST_F(RulesTest, InitialMovablePiecesOfBothSides) {
    Position(kInitialRows, 'b');
    EXPECT_EQ(Movable(), (std::vector<int>{32, 31, 30, 23, 23}));
    EXPECT_FALSE(rules.plainMoves);
    EXPECT_FALSE(rules.singleCapturer);
    Position(kInitialRows, 'a');
    EXPECT_EQ(Movable(), (std::vector<int>{12, 13, 14, 21, 21}));
}

TEST_F(RulesTest, WithoutCapturesEveryPieceWithAnEmptyNeighbourMovesOnce) {
    Position({"a........", ".........", ".........", "....b....", "bbbbbbbbb"}, 'b');
    EXPECT_TRUE(rules.plainMoves);
    EXPECT_FALSE(rules.singleCapturer);
    // 31 and every piece of the bottom row touch an empty point.
    EXPECT_EQ(Movable(), (std::vector<int>{31, 36, 37, 38, 39, 40, 41, 42, 43, 44}));
}

TEST_F(RulesTest, OnePieceCapturingTwoWaysIsASingleCapturer) {
    // 22 approaches 20 westward and 24 eastward; 37 cannot capture.
    Position({".........", ".........", "..a.b.a..", ".........", ".b......."}, 'b');
    EXPECT_EQ(Movable(), (std::vector<int>{22, 22}));
    EXPECT_TRUE(rules.singleCapturer);
    EXPECT_TRUE(rules.IsSelectable(At(22), false, 'b'));
    EXPECT_FALSE(rules.IsSelectable(At(37), false, 'b'));
}

TEST_F(RulesTest, EdgeCaptures) {
    // An approach toward a piece on the edge is found; a piece on the edge cannot withdraw
    // from an enemy inward of it, since nothing lies behind it.
    Position({"b.a......", ".........", ".........", ".........", "........."}, 'b');
    EXPECT_EQ(Movable(), (std::vector<int>{0}));
    Position({"ba.......", ".........", ".........", ".........", "........."}, 'b');
    EXPECT_TRUE(rules.plainMoves);
}

TEST_F(RulesTest, MarkedPiecesBelongToTheirSide) {
    Position({"B.A......", ".........", ".........", ".........", "........."}, 'b');
    EXPECT_EQ(Movable(), (std::vector<int>{0}));
    int a = 0, b = 0;
    Rules::CountPieces(board.root, a, b);
    Rules::CountPieces(board.root, a, b);  // counters are not reset
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
}

TEST_F(RulesTest, VelaRestriction) {
    game.velaRestriction = 1;
    game.velaSide = 'b';
    // The Vela side without a capture has nothing to move.
    Position({"aaa......", "aaa......", ".........", ".........", "......bbb"}, 'b');
    EXPECT_TRUE(rules.movable.IsEmpty());
    EXPECT_FALSE(rules.plainMoves);
    // The restricted side never captures and moves plainly while it has 6 pieces or more...
    Position({"aaa......", "aaa......", "...b.....", ".........", "......bbb"}, 'a');
    EXPECT_TRUE(rules.plainMoves);
    EXPECT_EQ(Movable(), (std::vector<int>{2, 9, 10, 11}));
    // ...and has no move at all with 5.
    Position({"aaa......", "aa.......", "...b.....", ".........", "......bbb"}, 'a');
    EXPECT_TRUE(rules.movable.IsEmpty());
    EXPECT_FALSE(rules.plainMoves);
}

TEST_F(RulesTest, CountingByPlaceOnTheInitialPosition) {
    for (int variant : {0, 1}) {
        board.LayOut(variant);
        int a = 0, b = 0, ad = 0, bd = 0, ai = 0, bi = 0;
        Rules::CountPiecesByPlace(board.root, a, b, ad, bd, ai, bi);
        EXPECT_EQ(a, 22);
        EXPECT_EQ(b, 22);
        EXPECT_EQ(ad, 5);
        EXPECT_EQ(bd, 5);
        EXPECT_EQ(ai, 5);
        EXPECT_EQ(bi, 5);
    }
}

TEST_F(RulesTest, StepDirectionsOutsideTheKeypadAreRefused) {
    Position(kInitialRows, 'b');
    for (Direction d : {0, 5, 10, -1}) EXPECT_FALSE(rules.CanStep(At(31), d, false, 'b')) << d;
    EXPECT_TRUE(rules.CanStep(At(31), kNorth, false, 'b'));
}

TEST_F(RulesTest, PlainStepEndsTheTurn) {
    Position({"a........", ".........", ".........", "....b....", "........."}, 'b');
    rules.turnEnds = false;
    EXPECT_TRUE(rules.CanStep(At(31), kNorth, false, 'b'));
    EXPECT_TRUE(rules.turnEnds);
}

TEST_F(RulesTest, ApproachAndWithdrawalAtOnceMarksBothAndRemovesNothing) {
    // b on 21 steps east to 22: approaches 23 and withdraws from 20.
    Position({".........", ".........", "..ab.a...", ".........", "........b"}, 'b');
    game.history.BeginRecord(At(21));
    At(21)->content = kEmpty;
    At(22)->content = 'B';
    EXPECT_TRUE(rules.ApplyCaptures(At(22), kEast, false));
    EXPECT_EQ(At(23)->content, 'A');
    EXPECT_EQ(At(20)->content, 'A');
    EXPECT_TRUE(game.history.Top().captured.IsEmpty());
}

TEST_F(RulesTest, CapturedLinesAndTheirEnds) {
    struct Case {
        const char* name;
        BoardRows rows;
        int from, to;
        std::vector<int> captured;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"approach to the edge, farthest first",
         {"...b.aaaa", ".........", ".........", ".........", "........b"},
         3,
         4,
         {8, 7, 6, 5},
         "....b..../........./........./........./........b"},
        {"line broken by a gap",
         {"...b.aa.a", ".........", ".........", ".........", "........b"},
         3,
         4,
         {6, 5},
         "....b...a/........./........./........./........b"},
        {"line ended by an own piece",
         {"...b.aaba", ".........", ".........", ".........", "........b"},
         3,
         4,
         {6, 5},
         "....b..ba/........./........./........./........b"},
        {"withdrawal takes the line behind",
         {"aab.b....", ".........", ".........", ".........", "........."},
         2,
         3,
         {0, 1},
         "...bb..../........./........./........./........."},
        {"diagonal approach",
         {".........", ".........", "....b....", "...V.....", "..a......"},
         22,
         30,
         {38},
         "........./........./........./...b...../........."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Position(c.rows, 'b');
        const Direction d = [&] {
            for (Direction k : kStepDirections)
                if (At(c.from)->Neighbour(k) == At(c.to)) return k;
            return kNoDirection;
        }();
        ASSERT_TRUE(rules.CanStep(At(c.from), d, false, 'b'));
        game.history.BeginRecord(At(c.from));
        At(c.from)->content = kEmpty;
        At(c.to)->content = 'b';
        EXPECT_FALSE(rules.ApplyCaptures(At(c.to), d, false));
        EXPECT_EQ(Captured(), c.captured);
        EXPECT_EQ(BoardString(board.root), c.after);
        game.history.ClearHistory();
    }
}

TEST_F(RulesTest, VelaSideTakesOnlyTheFirstPieceAndStops) {
    game.velaRestriction = 1;
    game.velaSide = 'b';
    Position({"...b.aaaa", "....a....", ".........", ".........", "........."}, 'b');
    ASSERT_FALSE(rules.movable.IsEmpty());
    ASSERT_TRUE(rules.CanStep(At(3), kEast, true, 'b'));
    game.history.BeginRecord(At(3));
    At(3)->content = kEmpty;
    At(4)->content = 'B';
    rules.ApplyCaptures(At(4), kEast, true);
    EXPECT_EQ(Captured(), (std::vector<int>{5}));
    EXPECT_TRUE(rules.IsChainOver(At(4), true, 'b'));
    EXPECT_TRUE(rules.turnEnds);
}

TEST_F(RulesTest, ChainRules) {
    // The b piece has just come from 20 to 21, eastward. A further approach east toward 23 is
    // refused; a withdrawal east would need an enemy on 20, which it has just left.
    Position({".........", ".........", "..Vb.a...", "...a.....", "........."}, 'b');
    rules.PushPath(At(20));
    rules.PushPath(At(21));
    EXPECT_FALSE(rules.CanStep(At(21), kEast, false, 'b'));
    EXPECT_FALSE(rules.CanStep(At(21), kSouth, false, 'b'));  // occupied
    EXPECT_TRUE(rules.CanStep(At(21), kNorth, false, 'b'));   // withdrawal from 30
    // A step back onto a visited point is refused, even when it would capture.
    At(19)->content = 'a';
    EXPECT_FALSE(rules.CanStep(At(21), kWest, false, 'b'));
    At(30)->content = kEmpty;
    EXPECT_TRUE(rules.IsChainOver(At(21), false, 'b'));
}

TEST_F(RulesTest, WithdrawalNeedsAnEnemyBehindAndAnEmptyPointAhead) {
    // On 22 with an empty point behind (west, 21) and an enemy ahead (east, 23): the triple
    // test passes for a withdrawal from 23 toward 21, but no step east exists.
    Position({".........", ".........", "...Vba...", ".........", "........."}, 'b');
    rules.PushPath(At(31));
    rules.PushPath(At(22));
    EXPECT_FALSE(rules.CanStep(At(22), kEast, false, 'b'));
    EXPECT_TRUE(rules.CanStep(At(22), kWest, false, 'b'));
}

}  // namespace
