// The candidates of one node: their order, their captured points and paths, the chain rules,
// the Vela handicap, the board left as it was, the candidates as the search lists them and
// sums them up, and the counts of the full tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/Play.h"
#include "tests/computer/ComputerTesting.h"

namespace {

using computer_detail::BitBoard;
using computer_detail::BitOf;
using computer_detail::BitsOf;
using computer_detail::FindMovers;
using computer_detail::Has;
using computer_detail::kMaxListed;
using computer_detail::LeafSummary;
using computer_detail::ListCapturers;
using computer_detail::Move;
using computer_detail::Movers;
using computer_detail::TurnKind;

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
    const Engine engine(request);
    EXPECT_TRUE(engine.CanCaptureStep(40, kNorth, kNorth));
    EXPECT_FALSE(engine.CanCaptureStep(40, kNorth, kSouth));          // nothing behind 40
    EXPECT_FALSE(engine.CanCaptureStep(40, kNorthEast, kNorthEast));  // nothing beyond 32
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

// The candidates as the search lists them below the root and as it sums them up at the leaves
// agree with the root's whole candidates, and neither touches the position.
void ExpectListedAndSummedUpAsAtTheRoot(const SearchRequest& request) {
    Engine engine(request);
    const std::string before = BoardString(engine.Board());
    const std::vector<Move> listed = engine.ListedCandidates();
    const LeafSummary summary = engine.SummariseCandidates();
    const std::vector<RootChild> whole = engine.ExpandRoot().children;
    EXPECT_EQ(BoardString(engine.Board()), before);
    EXPECT_TRUE(engine.MoveStackIsEmpty());

    ASSERT_EQ(listed.size(), whole.size());
    LeafSummary expected;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const RootChild& c = whole[i];
        EXPECT_EQ(listed[i].origin, c.origin) << i;
        EXPECT_EQ(listed[i].destination, c.destination) << i;
        EXPECT_EQ(listed[i].victims, c.victims) << i;
        EXPECT_EQ(listed[i].captured, c.captured) << i;
        EXPECT_EQ(int(c.capturedInOrder.size()), c.victims) << i;
        EXPECT_EQ(c.path.empty(), c.victims == 0) << i;
        expected.captures = c.victims > 0;
        expected.victimCounts |= BitOf(c.victims);
        expected.victimSum += c.victims;
        expected.mostVictims = std::max(expected.mostVictims, c.victims);
    }
    EXPECT_EQ(summary.count, listed.size());
    EXPECT_EQ(summary.captures, expected.captures);
    if (summary.captures) {
        EXPECT_EQ(summary.victimCounts, expected.victimCounts);
    }
    EXPECT_EQ(summary.victimSum, expected.victimSum);
    EXPECT_EQ(summary.mostVictims, expected.mostVictims);
}

TEST(CandidateTreeTest, ListedSummedUpAndWholeCandidatesAgreeAndLeaveTheBoardAsItWas) {
    const BoardRows positions[] = {
        kInitialRows,
        kThreeStepChain,
        {"aaaaaaaaa", "a.b.b.b.a", "babaVbaba", "b.a.a.a.b", "bbbbbbbbb"},
        // a's piece on 0 is walled in: no movers, no candidates.
        {"abb......", "bb.......", ".........", ".........", "........b"}};
    for (const BoardRows& rows : positions) {
        for (Side side : {Side::A, Side::B}) {
            SCOPED_TRACE(Rows(rows) + " " + Letter(side));
            ExpectListedAndSummedUpAsAtTheRoot(Request(rows, side));
            ExpectListedAndSummedUpAsAtTheRoot(VelaRequest(rows, side, side));
        }
    }
    Engine walledIn(
        Request({"abb......", "bb.......", ".........", ".........", "........b"}, Side::A));
    EXPECT_TRUE(walledIn.ListedCandidates().empty());
    EXPECT_EQ(walledIn.SummariseCandidates().count, 0u);
}

TEST(CandidateTreeTest, ListedSummedUpAndWholeCandidatesAgreeOnRandomPositions) {
    std::mt19937 random(20250314);
    const Content contents[] = {Content::A, Content::B};
    for (int n = 0; n < 2000; ++n) {
        const int empties = 1 + int(random() % 44);
        SearchRequest request;
        for (Point p = 0; p < kPointCount; ++p)
            request.position.Set(
                p, int(random() % 45) < empties ? Content::Empty : contents[random() % 2]);
        request.position.sideToMove = random() % 2 ? Side::A : Side::B;
        request.velaMatch = random() % 3 == 0;
        request.handicap.restriction = random() % 3 == 0;
        request.handicap.velaSide = random() % 2 ? Side::A : Side::B;
        SCOPED_TRACE(BoardString(request.position) + " " + Letter(request.position.sideToMove));
        ExpectListedAndSummedUpAsAtTheRoot(request);
        if (HasFailure()) return;
    }
}

// The movable pieces the search lists are the rules' own, in order, duplicates included.
TEST(CandidateTreeTest, MoversAreTheRulesMovablePiecesOnRandomPositions) {
    std::mt19937 random(20250315);
    for (int n = 0; n < 3000; ++n) {
        const int empties = 1 + int(random() % 44);
        Position position;
        for (Point p = 0; p < kPointCount; ++p)
            position.Set(p, int(random() % 45) < empties ? Content::Empty
                            : random() % 2               ? Content::A
                                                         : Content::B);
        position.sideToMove = random() % 2 ? Side::A : Side::B;
        Handicap handicap;
        handicap.restriction = random() % 3 == 0;
        if (random() % 4 != 0) handicap.velaSide = random() % 2 ? Side::A : Side::B;
        const Movable movable = ComputeMovable(position, handicap);

        const Side toMove = position.sideToMove;
        const BitBoard board = BitsOf(position);
        const Movers movers = FindMovers(board.Of(toMove), board.Of(Other(toMove)),
                                         {handicap.restriction, handicap.velaSide, false}, toMove);
        std::vector<Point> listed;
        if (movers.kind == TurnKind::Captures) {
            Point out[kMaxListed];
            listed.assign(out, out + ListCapturers(board.Of(toMove), board.Of(Other(toMove)), out));
        } else {
            for (Point p = 0; p < kPointCount; ++p)
                if (Has(movers.pieces, p)) listed.push_back(p);
        }
        ASSERT_EQ(listed, std::vector<Point>(movable.begin(), movable.end()))
            << BoardString(position) << " " << Letter(toMove);
        ASSERT_EQ(movers.kind == TurnKind::PlainMoves, movable.plainMoves && !movable.IsEmpty());
    }
}

TEST(CandidateTreeTest, ChainEndingOnAPointItCapturedKeepsItsPieceThere) {
    const std::string kOnlyOn22 = "........./........./....a..../........./.........";
    // 40 takes 22 going north, 33 going east, then steps north-west onto 22 and takes 12.
    const SearchRequest request =
        Request({".........", "...b.....", "....b....", "......b..", "....a...."}, Side::A);
    EXPECT_EQ(DescribedCandidates(request),
              (Candidates{"40>31 22 31,40", "40>32 33,22 32,31,40", "40>22 12,33,22 22,32,31,40"}));
    Engine engine(request);
    const BitBoard before = BitsOf(engine.Board());
    const Move last = engine.ExpandRoot().children.at(2).AsMove();
    BitBoard board = before;
    computer_detail::Play(board, last, Side::A);
    EXPECT_EQ(board.a, BitOf(22));
    EXPECT_EQ(board.b, 0u);
    computer_detail::Play(board, last, Side::A);
    EXPECT_EQ(board.a, before.a);
    EXPECT_EQ(board.b, before.b);

    // The search sees the win, and the move played through the game's turn puts the piece on
    // 22.
    const ComputerChoice choice = ChooseComputerMove(request);
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    Play play;
    play.SetPosition(request.position);
    const StepResult result = play.PlayMove(choice.move);
    EXPECT_EQ(result.outcome, StepOutcome::GameOver);
    EXPECT_EQ(BoardString(play.position()), kOnlyOn22);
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
        Engine engine(request);
        const std::string before = BoardString(engine.Board());
        engine.CountTree(int(c.counts.size()));
        EXPECT_EQ(BoardString(engine.Board()), before);
        EXPECT_TRUE(engine.MoveStackIsEmpty());
    }
}

}  // namespace
