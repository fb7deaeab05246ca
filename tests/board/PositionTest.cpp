/*
 * Checks the point grid and Position's layouts and half turn. Points run row by row, nine to a row
 * over five rows, so east adds 1, south 9, south-east 10 and south-west 8. Neighbour gives
 * kNoPoint off the board or where no link exists, and DirectionBetween inverts it for neighbours
 * only. A half turn moves each piece from place p to place 44 - p and keeps labels with their
 * pieces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/Position.h"
#include "tests/support/BoardText.h"

namespace {

// Collects p and each point after it in direction d, stopping at the first kNoPoint, so the result
// starts with p.
std::vector<int> PlacesAlong(Point p, Direction d) {
    std::vector<int> places;
    for (; p != kNoPoint; p = Neighbour(p, d)) places.push_back(p);
    return places;
}

TEST(PointsTest, PlacesFollowRowsAndColumns) {
    EXPECT_EQ(PlacesAlong(0, kEast), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(PlacesAlong(0, kSouth), (std::vector<int>{0, 9, 18, 27, 36}));
    EXPECT_EQ(PlacesAlong(0, kSouthEast), (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_EQ(PlacesAlong(8, kSouthWest), (std::vector<int>{8, 16, 24, 32, 40}));
}

TEST(PointsTest, CornerAndEdgeLinks) {
    auto links = [](Point p) {
        std::vector<Direction> found;
        // Directions are checked in kStepDirections order, which the expected vectors below
        // follow.
        for (Direction d : kStepDirections)
            if (Neighbour(p, d) != kNoPoint) found.push_back(d);
        return found;
    };
    EXPECT_EQ(links(44), (std::vector<Direction>{kWest, kNorthWest, kNorth}));
    EXPECT_EQ(links(1), (std::vector<Direction>{kSouth, kWest, kEast}));
    EXPECT_EQ(links(0), (std::vector<Direction>{kSouth, kSouthEast, kEast}));
    EXPECT_EQ(links(kCentre).size(), 8u);
    // Values outside the step directions find no neighbour, even from a point with eight links.
    for (Direction d : {0, 5, 10, -1}) EXPECT_EQ(Neighbour(kCentre, d), kNoPoint) << d;
}

TEST(PointsTest, LinksAreMutualAndDiagonalsOnlyOnEvenPoints) {
    int southEast = 0, southWest = 0;
    for (Point p = 0; p < kPointCount; ++p) {
        for (Direction d : kStepDirections) {
            const Point n = Neighbour(p, d);
            if (n != kNoPoint) {
                EXPECT_EQ(Neighbour(n, Opposite(d)), p);
            }
        }
        // Odd points have only the four straight links.
        if (p % 2 != 0) {
            for (Direction d : {kNorthWest, kNorthEast, kSouthWest, kSouthEast}) {
                EXPECT_EQ(Neighbour(p, d), kNoPoint) << p;
            }
        }
        southEast += Neighbour(p, kSouthEast) != kNoPoint;
        southWest += Neighbour(p, kSouthWest) != kNoPoint;
    }
    // Only even points in the top four rows with a column east of them link south-east: four in
    // each of rows 0 to 3, so 16.
    EXPECT_EQ(southEast, 16);
    EXPECT_EQ(southWest, 16);
    for (Point p : {8, 26}) EXPECT_EQ(Neighbour(p, kSouthEast), kNoPoint);
    for (Point p : {0, 18}) EXPECT_EQ(Neighbour(p, kSouthWest), kNoPoint);
}

TEST(PointsTest, DirectionBetweenNeighboursOnly) {
    EXPECT_EQ(DirectionBetween(31, 22), kNorth);
    EXPECT_EQ(DirectionBetween(22, 30), kSouthWest);
    EXPECT_EQ(DirectionBetween(21, 31), kNoDirection);  // odd points have no diagonal
    EXPECT_EQ(DirectionBetween(22, 22), kNoDirection);
    // 8 + 1 is 9, but 8 ends the top row, so they are not neighbours.
    EXPECT_EQ(DirectionBetween(8, 9), kNoDirection);  // not across the edge
    // 22 is even: eight links; 31 is odd: four.
    const int neighbours[][3] = {{22, 12, kNorthWest}, {22, 13, kNorth},     {22, 14, kNorthEast},
                                 {22, 21, kWest},      {22, 23, kEast},      {22, 30, kSouthWest},
                                 {22, 31, kSouth},     {22, 32, kSouthEast}, {22, 40, kNoDirection},
                                 {31, 22, kNorth},     {31, 30, kWest},      {31, 40, kSouth}};
    // Each entry is {from, to, expected direction}; 22 and 40 are two rows apart and so have no
    // link.
    for (const auto& n : neighbours)
        EXPECT_EQ(DirectionBetween(n[0], n[1]), n[2]) << n[0] << "->" << n[1];
}

TEST(PositionTest, InitialLayoutsOfBothVariants) {
    Position position;
    position.LayOut(0);
    EXPECT_EQ(BoardString(position), Rows(kInitialRows));
    position.LayOut(1);
    EXPECT_EQ(BoardString(position),
              Rows({"aaaaaaaaa", "aaaaaaaaa", "ababVabab", "bbbbbbbbb", "bbbbbbbbb"}));
    // The second layout has 18 + 4 pieces a side, as many as kPiecesPerSide.
    const PieceCounts counts = position.CountPieces();
    EXPECT_EQ(counts.a, kPiecesPerSide);
    EXPECT_EQ(counts.b, kPiecesPerSide);
}

TEST(PositionTest, HalfTurnMovesPiecesWithTheirLabels) {
    Position position =
        MakePosition({"ab.......", ".........", "....b....", ".........", "........."}, Side::B);
    position.RotateHalfTurn();
    EXPECT_TRUE(position.IsTurned());
    EXPECT_EQ(BoardString(position),
              Rows({".........", ".........", "....b....", ".........", ".......ba"}));
    // The piece labelled 0 now stands at place 44, and place 0 carries label 44.
    EXPECT_EQ(position.PointLabelled(0), 44);
    // Place 0 carries label 44 = 44 - 0; the centre keeps its own label.
    EXPECT_EQ(position.LabelAt(0), 44);
    EXPECT_EQ(position.LabelAt(kCentre), kCentre);
    // A new layout still puts side a on the top rows, where the labels now run 44 down to 27.
    Position laidOut = position;
    laidOut.LayOut(0);
    EXPECT_EQ(BoardString(laidOut), Rows(kInitialRows));
    // Place 9 carries label 44 - 9 = 35 on the turned board.
    EXPECT_EQ(laidOut.LabelAt(9), 35);

    // A second half turn restores every place and label, so the position equals the unturned one.
    position.RotateHalfTurn();
    EXPECT_EQ(
        position,
        MakePosition({"ab.......", ".........", "....b....", ".........", "........."}, Side::B));
}

}  // namespace
