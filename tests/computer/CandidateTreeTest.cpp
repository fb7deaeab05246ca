// The candidates of one node: their order, their captured points and paths, the chain rules,
// the Vela handicap, the board left as it was, and the counts of the full tree.

#include <gtest/gtest.h>

#include "board/Turn.h"
#include "tests/computer/ComputerTesting.h"

namespace {

using Candidates = std::vector<std::string>;

TEST(CandidateTreeTest, InitialPositionApproachBeforeWithdrawalAndTwiceListedPieceTwice) {
    // 23 is listed twice in movable (approach toward 21, withdrawal from 24), so its two
    // captures come twice, the approach first each time.
    EXPECT_EQ(DescribedCandidates(Request(kInitialRows, Side::B)),
              (Candidates{"32>22 2,12 22,32", "31>22 4,13 22,31", "30>22 6,14 22,30",
                          "23>22 21 22,23", "23>22 24 22,23", "23>22 21 22,23", "23>22 24 22,23"}));
}

TEST(CandidateTreeTest, ChainYieldsEveryPrefixWithTheLatestVictimsFirst) {
    const SearchRequest request = Request(kThreeStepChain, Side::A);
    EXPECT_EQ(DescribedCandidates(request), (Candidates{"40>31 22 31,40", "40>32 34,33,22 32,31,40",
                                                        "40>23 14,34,33,22 23,32,31,40"}));
    const Searcher searcher(request);
    EXPECT_TRUE(searcher.CanCaptureStep(40, kNorth, kNorth));
    EXPECT_FALSE(searcher.CanCaptureStep(40, kNorth, kSouth));          // nothing behind 40
    EXPECT_FALSE(searcher.CanCaptureStep(40, kNorthEast, kNorthEast));  // nothing beyond 32
}

TEST(CandidateTreeTest, ChainNeverRevisitsAPointNorApproachesAgainInTheSameDirection) {
    // 22 takes 24 by approach (east) or 21 by withdrawal; after taking 24 a step back west onto
    // 22 would take 21, but 22 is where the chain started. 22 is listed twice in movable.
    EXPECT_EQ(DescribedCandidates(Request(
                  {".........", ".........", "...ba.b..", ".........", "........."}, Side::A)),
              (Candidates{"22>23 24 23,22", "22>23 21 23,22", "22>23 24 23,22", "22>23 21 23,22"}));
    // 20 withdraws east from 19; going on east would approach 23, in the direction just taken.
    EXPECT_EQ(DescribedCandidates(Request(
                  {".........", ".........", ".ba..b...", ".........", "........."}, Side::A)),
              (Candidates{"20>21 19 21,20"}));
}

TEST(CandidateTreeTest, PlainMovesInTheFixedDirectionOrder) {
    // East, west, north, south, south-east, south-west, north-east, north-west; a point with
    // an odd label has the four orthogonal neighbours only.
    EXPECT_EQ(DescribedCandidates(Request(
                  {"b........", ".........", "....a....", ".........", "........."}, Side::A)),
              (Candidates{"22>23 - -", "22>21 - -", "22>13 - -", "22>31 - -", "22>32 - -",
                          "22>30 - -", "22>14 - -", "22>12 - -"}));
    EXPECT_EQ(DescribedCandidates(Request(
                  {"b........", "....a....", ".........", ".........", "........."}, Side::A)),
              (Candidates{"13>14 - -", "13>12 - -", "13>4 - -", "13>22 - -"}));
}

TEST(CandidateTreeTest, VelaSideMakesSingleStepsTakingOnePieceEach) {
    EXPECT_EQ(DescribedCandidates(VelaRequest(kInitialRows, Side::A, Side::A)),
              (Candidates{"12>22 32 22,12", "13>22 31 22,13", "14>22 30 22,14", "21>22 23 22,21",
                          "21>22 20 22,21", "21>22 23 22,21", "21>22 20 22,21"}));
    EXPECT_EQ(DescribedCandidates(VelaRequest(kThreeStepChain, Side::A, Side::A)),
              (Candidates{"40>31 22 31,40"}));
}

TEST(CandidateTreeTest, MarkedPiecesAreCandidatesLikeTheOthers) {
    // The marks of a shown move or a selection are only a highlight.
    EXPECT_EQ(DescribedCandidates(Request(
                  {".........", ".....B...", "....b....", "......Bb.", "....A...."}, Side::A)),
              DescribedCandidates(Request(kThreeStepChain, Side::A)));
}

TEST(CandidateTreeTest, ExpansionLeavesBoardTrialMovesAndPathAsTheyWere) {
    const BoardRows positions[] = {
        kInitialRows,
        kThreeStepChain,
        {"aaaaaaaaa", "a.b.b.b.a", "babaVbaba", "b.a.a.a.b", "bbbbbbbbb"}};
    for (const BoardRows& rows : positions) {
        for (Side side : {Side::A, Side::B}) {
            Searcher searcher(Request(rows, side));
            const std::string before = BoardString(searcher.Board());
            const Movable movable = ComputeMovable(searcher.Board(), Handicap{});
            CandidateNode* captures = searcher.ExpandCaptures(movable, true, 0);
            CandidateNode* plain = searcher.ExpandPlainMoves(movable, true, 0);
            EXPECT_EQ(BoardString(searcher.Board()), before);
            EXPECT_TRUE(searcher.ScratchIsClear());
            searcher.DestroySiblings(captures);
            searcher.DestroySiblings(plain);
            EXPECT_EQ(searcher.LiveNodes(), 0);
            EXPECT_EQ(searcher.LiveLinks(), 0);
            // No movers, no candidates.
            EXPECT_EQ(searcher.ExpandCaptures(Movable{}, false, 0), nullptr);
        }
    }
}

TEST(CandidateTreeTest, ChainEndingOnAPointItCapturedKeepsItsPieceThere) {
    const std::string kOnlyOn22 = "........./........./....a..../........./.........";
    // 40 takes 22 going north, 33 going east, then steps north-west onto 22 and takes 12.
    const SearchRequest request =
        Request({".........", "...b.....", "....b....", "......b..", "....a...."}, Side::A);
    EXPECT_EQ(DescribedCandidates(request),
              (Candidates{"40>31 22 31,40", "40>32 33,22 32,31,40", "40>22 12,33,22 22,32,31,40"}));
    Searcher searcher(request);
    const std::string before = BoardString(searcher.Board());
    const CandidateNode* last = searcher.ExpandRoot()->firstChild->nextSibling->nextSibling;
    searcher.PlayCandidate(last, Side::A);
    EXPECT_EQ(BoardString(searcher.Board()), kOnlyOn22);
    searcher.TakeBackCandidate(last, Side::A);
    EXPECT_EQ(BoardString(searcher.Board()), before);

    // The search sees the win, and the move played through the game's turn puts the piece on
    // 22.
    const ComputerChoice choice = ChooseComputerMove(request);
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    Game game;
    game.position = request.position;
    Turn turn(game);
    turn.Begin();
    const StepResult result =
        turn.PlayWholeMove(choice.move.origin, choice.move.destination, choice.move.captured);
    EXPECT_EQ(result.outcome, StepOutcome::GameOver);
    EXPECT_EQ(BoardString(game.position), kOnlyOn22);
}

struct PerftCase {
    const char* name;
    BoardRows rows;
    Side side;
    bool vela;
    std::vector<std::uint64_t> counts;
};

TEST(CandidateTreeTest, PerftCountsOfTheFullTree) {
    const PerftCase cases[] = {
        {"initial", kInitialRows, Side::B, false, {7, 83, 2682, 101438}},
        {"chain", kThreeStepChain, Side::A, false, {3, 2, 0}},
        {"middle game",
         {"aa.a.aa.a", ".a.aa..a.", "b..a.bab.", ".bb..b.bb", "bb.b..bb."},
         Side::A,
         false,
         {39, 3358, 102530}},
        {"vela",
         {"aa.a.aa.a", ".a.aa..a.", "b..a.bab.", ".bb..b.bb", "bb.b..bb."},
         Side::A,
         true,
         {34, 642, 19460}},
    };
    for (const PerftCase& c : cases) {
        SCOPED_TRACE(c.name);
        SearchRequest request = Request(c.rows, c.side);
        request.velaMatch = request.handicap.restriction = c.vela;
        request.handicap.velaSide = Side::B;
        EXPECT_EQ(CountTree(request, int(c.counts.size())), c.counts);
        Searcher searcher(request);
        const std::string before = BoardString(searcher.Board());
        searcher.CountTree(int(c.counts.size()));
        EXPECT_EQ(BoardString(searcher.Board()), before);
        EXPECT_EQ(searcher.LiveNodes(), 0);
    }
}

}  // namespace
