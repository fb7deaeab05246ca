/*
 * Checks the board graph that Board::Build makes: row-major labels, edge and corner links, links
 * that run both ways, diagonals only on even points, the two starting layouts, the content-only
 * snapshot and the screen positions. Both graphs, root and snapshotRoot, are checked where the
 * test walks them.
 */
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Rules.h"
#include "tests/support/BoardText.h"

namespace {

class BoardGraphTest : public ::testing::Test {
  protected:
    // Every test starts from a freshly built board.
    void SetUp() override { board.Build(); }
    Board board;
};

// Follows links in direction d until a null link, collecting the labels in the order visited.
std::vector<int> LabelsAlong(BoardPoint* p, Direction d) {
    std::vector<int> labels;
    for (; p != nullptr; p = p->Neighbour(d)) labels.push_back(p->index);
    return labels;
}

TEST_F(BoardGraphTest, LabelsFollowRowsAndColumns) {
    // Labels are row * 9 + column: nine across the first row, and down the first column in steps
    // of 9.
    EXPECT_EQ(LabelsAlong(board.root, kEast), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(LabelsAlong(board.root, kSouth), (std::vector<int>{0, 9, 18, 27, 36}));
    for (int k = 0; k < kPointCount; ++k) EXPECT_EQ(board.byIndex[k]->index, k);
    // The snapshot is a separate graph, not an alias of the live one.
    EXPECT_NE(board.root, board.snapshotRoot);
}

TEST_F(BoardGraphTest, CornerAndEdgeLinks) {
    // Point 44 is the bottom-right corner; its label is even, so it keeps the north-west diagonal.
    BoardPoint* p44 = board.byIndex[44];
    EXPECT_TRUE(p44->north && p44->west && p44->northWest);
    EXPECT_FALSE(p44->south || p44->east || p44->northEast || p44->southWest || p44->southEast);
    // Point 1 has an odd label, so it has no diagonals at all.
    BoardPoint* p1 = board.byIndex[1];
    EXPECT_TRUE(p1->west && p1->east && p1->south);
    EXPECT_FALSE(p1->north || p1->northWest || p1->northEast || p1->southWest || p1->southEast);
    BoardPoint* p0 = board.byIndex[0];
    EXPECT_TRUE(p0->east && p0->south && p0->southEast);
    BoardPoint* centre = board.byIndex[kCentreLabel];
    for (Direction d : kStepDirections) EXPECT_NE(centre->Neighbour(d), nullptr) << d;
}

TEST_F(BoardGraphTest, LinksAreMutualAndDiagonalsOnlyOnEvenPoints) {
    for (BoardPoint* graph : {board.root, board.snapshotRoot}) {
        int southEast = 0, southWest = 0;
        Board::ForEachByPlace(graph, [&](BoardPoint* p) {
            for (Direction d : kStepDirections) {
                if (BoardPoint* n = p->Neighbour(d)) {
                    // Every link has its reverse: the neighbour's opposite link points back.
                    EXPECT_EQ(n->Neighbour(Opposite(d)), p);
                }
            }
            // Since 9 is odd, label 9r + c is odd exactly when r + c is odd, the rule PaintLines
            // uses for diagonals.
            if (p->index % 2 != 0) {
                EXPECT_FALSE(p->northWest || p->northEast || p->southWest || p->southEast)
                    << p->index;
            }
            southEast += p->southEast != nullptr;
            southWest += p->southWest != nullptr;
        });
        // South-east links: even points in rows 0 and 2 at columns 0, 2, 4, 6, and in rows 1 and 3
        // at columns 1, 3, 5, 7, make 16 in all.
        EXPECT_EQ(southEast, 16);
        EXPECT_EQ(southWest, 16);
    }
    // Points 8 and 26 are even points on the right edge and points 0 and 18 are even points on the
    // left edge, so each lacks one diagonal.
    EXPECT_EQ(board.byIndex[8]->southEast, nullptr);
    EXPECT_EQ(board.byIndex[26]->southEast, nullptr);
    EXPECT_EQ(board.byIndex[0]->southWest, nullptr);
    EXPECT_EQ(board.byIndex[18]->southWest, nullptr);
}

TEST_F(BoardGraphTest, InitialLayoutsOfBothVariants) {
    board.LayOut(0);
    EXPECT_EQ(BoardString(board.root), Rows(kInitialRows));
    for (int k : {18, 20, 23, 25}) EXPECT_EQ(board.byIndex[k]->content, 'b') << k;
    for (int k : {19, 21, 24, 26}) EXPECT_EQ(board.byIndex[k]->content, 'a') << k;
    board.LayOut(1);
    EXPECT_EQ(BoardString(board.root),
              Rows({"aaaaaaaaa", "aaaaaaaaa", "ababVabab", "bbbbbbbbb", "bbbbbbbbb"}));
    int a = 0, b = 0;
    Rules::CountPieces(board.root, a, b);
    EXPECT_EQ(a, kPiecesPerSide);
    EXPECT_EQ(b, kPiecesPerSide);
}

TEST_F(BoardGraphTest, SnapshotCopiesContentsOnly) {
    board.LayOut(0);
    // Content edited before the snapshot must be copied into it.
    board.byIndex[31]->content = kEmpty;
    board.byIndex[22]->content = 'B';
    board.TakeSnapshot();
    EXPECT_EQ(BoardString(board.snapshotRoot), BoardString(board.root));
    EXPECT_EQ(board.snapshotRoot->index, 0);
    // Changing the live board after the snapshot leaves the snapshot unchanged, so contents are
    // copied, not shared.
    board.byIndex[22]->content = kEmpty;
    EXPECT_NE(BoardString(board.snapshotRoot), BoardString(board.root));
}

TEST_F(BoardGraphTest, ScreenPositionsByPlace) {
    board.AssignScreenPositions();
    EXPECT_EQ(board.root->x, 137);
    EXPECT_EQ(board.root->y, 75);
    EXPECT_EQ(board.byIndex[44]->x, 907);
    EXPECT_EQ(board.byIndex[44]->y, 434);
    // The snapshot graph gets positions too; row 3, column 0 lies further left than row 0 because
    // the board widens toward its near edge.
    EXPECT_EQ(board.snapshotRoot->south->south->south->x, 90);
}

}  // namespace
