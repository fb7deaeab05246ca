// The candidates of one node: their order, their captured points and paths, the chain rules,
// the Vela handicap, the board left as it was, and the counts of the full tree.

#include <gtest/gtest.h>

#include "tests/computer/ComputerTesting.h"

namespace {

using Candidates = std::vector<std::string>;

TEST_F(ComputerTest, InitialPositionApproachBeforeWithdrawalAndTwiceListedPieceTwice) {
    Position(kInitialRows, 'b');
    // 23 is listed twice in movable (approach toward 21, withdrawal from 24), so its two
    // captures come twice, the approach first each time.
    EXPECT_EQ(RootCandidates(),
              (Candidates{"32>22 2,12 22,32", "31>22 4,13 22,31", "30>22 6,14 22,30",
                          "23>22 21 22,23", "23>22 24 22,23", "23>22 21 22,23", "23>22 24 22,23"}));
}

TEST_F(ComputerTest, ChainYieldsEveryPrefixWithTheLatestVictimsFirst) {
    Position(kThreeStepChain, 'a');
    EXPECT_EQ(RootCandidates(), (Candidates{"40>31 22 31,40", "40>32 34,33,22 32,31,40",
                                            "40>23 14,34,33,22 23,32,31,40"}));
    BoardPoint* start = game.board.byIndex[40];
    EXPECT_TRUE(player.CanCaptureStep(start, kNorth, kNorth));
    EXPECT_FALSE(player.CanCaptureStep(start, kNorth, kSouth));          // nothing behind 40
    EXPECT_FALSE(player.CanCaptureStep(start, kNorthEast, kNorthEast));  // nothing beyond 32
}

TEST_F(ComputerTest, ChainNeverRevisitsAPointNorApproachesAgainInTheSameDirection) {
    // 22 takes 24 by approach (east) or 21 by withdrawal; after taking 24 a step back west onto
    // 22 would take 21, but 22 is where the chain started. 22 is listed twice in movable.
    Position({".........", ".........", "...ba.b..", ".........", "........."}, 'a');
    EXPECT_EQ(RootCandidates(),
              (Candidates{"22>23 24 23,22", "22>23 21 23,22", "22>23 24 23,22", "22>23 21 23,22"}));
    // 20 withdraws east from 19; going on east would approach 23, in the direction just taken.
    Position({".........", ".........", ".ba..b...", ".........", "........."}, 'a');
    EXPECT_EQ(RootCandidates(), (Candidates{"20>21 19 21,20"}));
}

TEST_F(ComputerTest, PlainMovesInTheFixedDirectionOrder) {
    // East, west, north, south, south-east, south-west, north-east, north-west; a point with
    // an odd label has the four orthogonal neighbours only.
    Position({"b........", ".........", "....a....", ".........", "........."}, 'a');
    EXPECT_EQ(RootCandidates(), (Candidates{"22>23 - -", "22>21 - -", "22>13 - -", "22>31 - -",
                                            "22>32 - -", "22>30 - -", "22>14 - -", "22>12 - -"}));
    Position({"b........", "....a....", ".........", ".........", "........."}, 'a');
    EXPECT_EQ(RootCandidates(), (Candidates{"13>14 - -", "13>12 - -", "13>4 - -", "13>22 - -"}));
}

TEST_F(ComputerTest, VelaSideMakesSingleStepsTakingOnePieceEach) {
    SetVela('a');
    Position(kInitialRows, 'a');
    EXPECT_EQ(RootCandidates(),
              (Candidates{"12>22 32 22,12", "13>22 31 22,13", "14>22 30 22,14", "21>22 23 22,21",
                          "21>22 20 22,21", "21>22 23 22,21", "21>22 20 22,21"}));
    Position(kThreeStepChain, 'a');
    EXPECT_EQ(RootCandidates(), (Candidates{"40>31 22 31,40"}));
}

TEST_F(ComputerTest, ExpansionLeavesBoardTrialMovesAndPathAsTheyWere) {
    const BoardRows positions[] = {
        kInitialRows,
        kThreeStepChain,
        {"aaaaaaaaa", "a.b.b.b.a", "babaVbaba", "b.a.a.a.b", "bbbbbbbbb"}};
    for (const BoardRows& rows : positions) {
        for (char side : {'a', 'b'}) {
            Position(rows, side);
            const std::string before = BoardString(game.board.root);
            player.CountBoard();
            player.ExpandCaptures(session.rules.movable, true, 0);
            player.ExpandPlainMoves(session.rules.movable, true, 0);
            EXPECT_EQ(BoardString(game.board.root), before);
            EXPECT_TRUE(player.trialMoves.IsEmpty());
            EXPECT_TRUE(session.rules.chainPath.IsEmpty());
            player.DestroySiblings(player.newCandidates.head);
            player.newCandidates.Clear();
        }
    }
    EXPECT_EQ(player.LiveNodes(), 0);
    EXPECT_EQ(player.LiveLinks(), 0);
    // No movers, no candidates.
    PointList none;
    player.ExpandCaptures(none, false, 0);
    EXPECT_EQ(player.newCandidates.count, 0);
}

TEST_F(ComputerTest, ChainEndingOnAPointItCapturedKeepsItsPieceThere) {
    const std::string kOnlyOn22 = "........./........./....a..../........./.........";
    // 40 takes 22 going north, 33 going east, then steps north-west onto 22 and takes 12.
    Position({".........", "...b.....", "....b....", "......b..", "....a...."}, 'a');
    EXPECT_EQ(RootCandidates(),
              (Candidates{"40>31 22 31,40", "40>32 33,22 32,31,40", "40>22 12,33,22 22,32,31,40"}));
    const std::string before = BoardString(game.board.root);
    CandidateNode* root = player.ExpandRoot();
    CandidateNode* last = root->firstChild->nextSibling->nextSibling;
    player.PlayCandidate(last, 'a');
    EXPECT_EQ(BoardString(game.board.root), kOnlyOn22);
    player.TakeBackCandidate(last, 'a');
    EXPECT_EQ(BoardString(game.board.root), before);
    player.ReleaseTree();

    // The search sees the win and the confirmed move puts the piece on 22.
    session.sideToMove = 'a';
    ASSERT_EQ(player.PlayComputerTurn(), 'O');
    player.ApplyChosenMove();
    EXPECT_EQ(BoardString(game.board.root), kOnlyOn22);
}

struct PerftCase {
    const char* name;
    BoardRows rows;
    char side;
    bool vela;
    std::vector<std::uint64_t> counts;
};

TEST_F(ComputerTest, PerftCountsOfTheFullTree) {
    const PerftCase cases[] = {
        {"initial", kInitialRows, 'b', false, {7, 83, 2682, 101438}},
        {"chain", kThreeStepChain, 'a', false, {3, 2, 0}},
        {"middle game",
         {"aa.a.aa.a", ".a.aa..a.", "b..a.bab.", ".bb..b.bb", "bb.b..bb."},
         'a',
         false,
         {39, 3358, 102530}},
        {"vela",
         {"aa.a.aa.a", ".a.aa..a.", "b..a.bab.", ".bb..b.bb", "bb.b..bb."},
         'a',
         true,
         {34, 642, 19460}},
    };
    for (const PerftCase& c : cases) {
        SCOPED_TRACE(c.name);
        Position(c.rows, c.side);
        session.velaMatch = session.velaRestriction = c.vela ? 1 : 0;
        session.velaSide = 'b';
        const std::string before = BoardString(game.board.root);
        const std::vector<std::uint64_t> counts = player.CountTree(int(c.counts.size()));
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(BoardString(game.board.root), before);
        EXPECT_EQ(player.LiveNodes(), 0);
    }
}

}  // namespace
