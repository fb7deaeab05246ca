#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/Rules.h"
#include "tests/support/BoardText.h"

namespace {

class RulesTest : public ::testing::Test {
  protected:
    void Set(const BoardRows& rows, Side side) {
        position = MakePosition(rows, side);
        movable = ComputeMovable(position, handicap);
    }
    std::vector<int> Movable() const { return std::vector<int>(movable.begin(), movable.end()); }
    bool Step(Point c, Direction d) const {
        return CanStep(position, handicap, movable.plainMoves, path, c, d);
    }

    Position position;
    Handicap handicap;
    ::Movable movable;
    ChainPath path;
};

TEST_F(RulesTest, InitialMovablePiecesOfBothSides) {
    Set(kInitialRows, Side::B);
    EXPECT_EQ(Movable(), (std::vector<int>{32, 31, 30, 23, 23}));
    EXPECT_FALSE(movable.plainMoves);
    EXPECT_FALSE(movable.singleCapturer);
    Set(kInitialRows, Side::A);
    EXPECT_EQ(Movable(), (std::vector<int>{12, 13, 14, 21, 21}));
}

TEST_F(RulesTest, WithoutCapturesEveryPieceWithAnEmptyNeighbourMovesOnce) {
    Set({"a........", ".........", ".........", "....b....", "bbbbbbbbb"}, Side::B);
    EXPECT_TRUE(movable.plainMoves);
    EXPECT_FALSE(movable.singleCapturer);
    // 31 and every piece of the bottom row touch an empty point.
    EXPECT_EQ(Movable(), (std::vector<int>{31, 36, 37, 38, 39, 40, 41, 42, 43, 44}));
}

TEST_F(RulesTest, OnePieceCapturingTwoWaysIsASingleCapturer) {
    // 22 approaches 20 westward and 24 eastward; 37 cannot capture.
    Set({".........", ".........", "..a.b.a..", ".........", ".b......."}, Side::B);
    EXPECT_EQ(Movable(), (std::vector<int>{22, 22}));
    EXPECT_TRUE(movable.singleCapturer);
    EXPECT_TRUE(IsSelectable(position, movable, handicap, 22));
    EXPECT_FALSE(IsSelectable(position, movable, handicap, 37));
}

TEST_F(RulesTest, EdgeCaptures) {
    // An approach toward a piece on the edge is found; a piece on the edge cannot withdraw
    // from an enemy inward of it, since nothing lies behind it.
    Set({"b.a......", ".........", ".........", ".........", "........."}, Side::B);
    EXPECT_EQ(Movable(), (std::vector<int>{0}));
    Set({"ba.......", ".........", ".........", ".........", "........."}, Side::B);
    EXPECT_TRUE(movable.plainMoves);
}

// The capture scan in its plainest words, to check the fast one against.
std::vector<int> PlainScan(const Position& position) {
    std::vector<int> capturers;
    for (Point x = 0; x < kPointCount; ++x) {
        for (Direction axis : kScanAxes) {
            const Point y = Neighbour(x, axis);
            const Point z = y == kNoPoint ? kNoPoint : Neighbour(y, axis);
            if (z == kNoPoint) continue;
            int own = 0, empty = 0;
            for (Point p : {x, y, z}) {
                own += position.IsOwn(p);
                empty += position.IsEmptyAt(p);
            }
            if (own == 1 && empty == 1 && !position.IsEnemy(y))
                capturers.push_back(position.IsOwn(x) ? x : position.IsOwn(y) ? y : z);
        }
    }
    return capturers;
}

TEST_F(RulesTest, CapturersAgreeWithAPlainScanOnRandomPositions) {
    // Few own pieces and many: the scan starts from the pieces or from every point.
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        const int fill = 20 + trial % 80;
        for (Point p = 0; p < kPointCount; ++p) {
            const int roll = static_cast<int>(random() % 100);
            position.Set(p, roll >= fill ? Content::Empty : roll % 2 ? Content::A : Content::B);
        }
        position.sideToMove = trial % 2 ? Side::A : Side::B;
        movable = ComputeMovable(position, handicap);
        const std::vector<int> expected = PlainScan(position);
        if (expected.empty()) {
            EXPECT_TRUE(movable.plainMoves);
            continue;
        }
        EXPECT_FALSE(movable.plainMoves);
        ASSERT_EQ(Movable(), expected) << BoardString(position);
    }
}

TEST_F(RulesTest, VelaRestriction) {
    handicap = {true, Side::B};
    // The Vela side without a capture has nothing to move.
    Set({"aaa......", "aaa......", ".........", ".........", "......bbb"}, Side::B);
    EXPECT_TRUE(movable.IsEmpty());
    EXPECT_FALSE(movable.plainMoves);
    // The restricted side never captures and moves plainly while it has 6 pieces or more...
    Set({"aaa......", "aaa......", "...b.....", ".........", "......bbb"}, Side::A);
    EXPECT_TRUE(movable.plainMoves);
    EXPECT_EQ(Movable(), (std::vector<int>{2, 9, 10, 11}));
    // ...and has no move at all with 5.
    Set({"aaa......", "aa.......", "...b.....", ".........", "......bbb"}, Side::A);
    EXPECT_TRUE(movable.IsEmpty());
    EXPECT_FALSE(movable.plainMoves);
}

TEST_F(RulesTest, CountingByPlaceOnTheInitialPosition) {
    for (int variant : {0, 1}) {
        position.LayOut(variant);
        const PlaceCounts counts = CountPiecesByPlace(position);
        for (const PieceCounts& c : {counts.total, counts.diagonal, counts.interior})
            EXPECT_EQ(c.a, c.b);
        EXPECT_EQ(counts.total.a, 22);
        EXPECT_EQ(counts.diagonal.a, 5);
        EXPECT_EQ(counts.interior.a, 5);
    }
}

TEST_F(RulesTest, StepDirectionsOutsideTheKeypadAreRefused) {
    Set(kInitialRows, Side::B);
    for (Direction d : {0, 5, 10, -1}) EXPECT_FALSE(Step(31, d)) << d;
    EXPECT_TRUE(Step(31, kNorth));
}

TEST_F(RulesTest, WhileCapturesExistAPlainStepIsRefused) {
    Set({".........", ".........", "..a.b....", ".........", "b........"}, Side::B);
    EXPECT_FALSE(movable.plainMoves);
    EXPECT_FALSE(Step(36, kNorth));
    EXPECT_TRUE(Step(22, kWest));
}

TEST_F(RulesTest, PlainStepEndsTheTurn) {
    Set({"a........", ".........", ".........", "....b....", "........."}, Side::B);
    EXPECT_TRUE(Step(31, kNorth));
    EXPECT_TRUE(IsChainOver(position, handicap, movable.plainMoves, path, 31));
}

TEST_F(RulesTest, CapturedLinesAndTheirEnds) {
    struct Case {
        const char* name;
        BoardRows rows;
        Point from, to;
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
        Set(c.rows, Side::B);
        const Direction d = DirectionBetween(c.from, c.to);
        ASSERT_TRUE(Step(c.from, d));
        position.Set(c.from, Content::Empty);
        position.Set(c.to, Content::B);
        const Point withdrawal = Neighbour(c.from, Opposite(d));
        const bool byWithdrawal = withdrawal != kNoPoint && position.IsEnemy(withdrawal);
        const CapturedLine line = byWithdrawal
                                      ? CaptureLine(position, Opposite(d), withdrawal, false)
                                      : CaptureLine(position, d, Neighbour(c.to, d), false);
        EXPECT_EQ(std::vector<int>(line.points.begin(), line.points.begin() + line.count),
                  c.captured);
        EXPECT_EQ(BoardString(position), c.after);
    }
}

TEST_F(RulesTest, SingleOnlyTakesTheFirstPiece) {
    Position p =
        MakePosition({"....baaaa", ".........", ".........", ".........", "........."}, Side::B);
    const CapturedLine line = CaptureLine(p, kEast, 5, true);
    EXPECT_EQ(line.count, 1);
    EXPECT_EQ(line.points[0], 5);
    EXPECT_EQ(BoardString(p), "....b.aaa/........./........./........./.........");
    EXPECT_EQ(CaptureLine(p, kEast, 5, false).count, 0);  // an empty point takes nothing
}

TEST_F(RulesTest, ChainRules) {
    // The b piece has just come from 20 to 21, eastward. A further approach east toward 23 is
    // refused; a withdrawal east would need an enemy on 20, which it has just left.
    Set({".........", ".........", "..Vb.a...", "...a.....", "........."}, Side::B);
    path.Push(20);
    path.Push(21);
    EXPECT_FALSE(Step(21, kEast));
    EXPECT_FALSE(Step(21, kSouth));  // occupied
    EXPECT_TRUE(Step(21, kNorth));   // withdrawal from 30
    // A step back onto a visited point is refused, even when it would capture.
    position.Set(19, Content::A);
    EXPECT_FALSE(Step(21, kWest));
    position.Set(30, Content::Empty);
    EXPECT_TRUE(IsChainOver(position, handicap, false, path, 21));
}

TEST_F(RulesTest, WithdrawalNeedsAnEnemyBehindAndAnEmptyPointAhead) {
    // On 22 with an empty point behind (west, 21) and an enemy ahead (east, 23): the triple
    // test passes for a withdrawal from 23 toward 21, but no step east exists.
    Set({".........", ".........", "...Vba...", ".........", "........."}, Side::B);
    path.Push(31);
    path.Push(22);
    EXPECT_FALSE(Step(22, kEast));
    EXPECT_TRUE(Step(22, kWest));
}

TEST_F(RulesTest, TheVelaSideMakesOneCapturePerTurn) {
    handicap = {true, Side::B};
    // b has just taken 5 stepping from 3 to 4; an approach toward 24 is open.
    Set({"....b.aaa", "....a....", "......a..", ".........", "........."}, Side::B);
    path.Push(3);
    path.Push(4);
    EXPECT_TRUE(IsChainOver(position, handicap, false, path, 4));
    handicap.restriction = false;
    EXPECT_FALSE(IsChainOver(position, handicap, false, path, 4));
}

TEST(ChainPathTest, PreviousIsTheEntryBelowTheTop) {
    ChainPath path;
    EXPECT_EQ(path.Previous(), kNoPoint);
    path.Push(1);
    EXPECT_EQ(path.Previous(), kNoPoint);
    path.Push(2);
    path.Push(2);
    path.Push(3);
    EXPECT_EQ(path.Top(), 3);
    EXPECT_EQ(path.Previous(), 2);
    EXPECT_TRUE(path.Contains(1));
    EXPECT_FALSE(path.Contains(4));
    EXPECT_EQ(std::vector<int>(path.begin(), path.end()), (std::vector<int>{1, 2, 2, 3}));
}

}  // namespace
