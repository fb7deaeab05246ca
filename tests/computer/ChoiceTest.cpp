// The computer's turn as a function: the chosen move by labels, no move, the opening capture
// of a full board, a turned board, and a search watched and stopped from another thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "board/Play.h"
#include "tests/computer/ComputerTesting.h"

namespace {

// Side a to move with 7 pieces: a search of several million nodes at "Avancé", long enough to
// be watched and stopped while it runs.
constexpr BoardRows kLongSearch = {"...a...b.", ".........", "...a....b", ".a.......", "a....a..."};

TEST(ChoiceTest, MoveIsChosenByLabelsAndPlaysAsAWholeTurn) {
    const SearchRequest request = Request(kThreeStepChain, Side::A);
    const ComputerChoice choice = ChooseComputerMove(request);
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    EXPECT_EQ(choice.move.origin(), 40);
    EXPECT_EQ(choice.move.destination(), 23);
    EXPECT_EQ(choice.move.path, (std::vector<int>{40, 31, 32, 23}));
    EXPECT_EQ(choice.move.captured, (std::vector<int>{14, 34, 33, 22}));
    EXPECT_FALSE(choice.openingCapture);
    EXPECT_EQ(choice.rootScores.size(), 3u);

    Play play;
    play.SetPosition(request.position);
    const StepResult result = play.PlayMove(choice.move);
    EXPECT_EQ(result.outcome, StepOutcome::GameOver);
    EXPECT_EQ(BoardString(play.position()), "........./........./.....a.../........./.........");
}

TEST(ChoiceTest, NoMoveWhenSideAIsWalledIn) {
    // a's piece on 0 is walled in by b, in the Riatra and in the Vela phase.
    const BoardRows walledIn = {"abb......", "bb.......", ".........", ".........", "........b"};
    for (bool velaMatch : {false, true}) {
        SearchRequest request = Request(walledIn, Side::A);
        request.velaMatch = velaMatch;
        request.handicap.velaSide = Side::A;
        const ComputerChoice choice = ChooseComputerMove(request);
        EXPECT_EQ(choice.kind, ComputerChoice::Kind::NoMove);
        EXPECT_EQ(choice.nodes, 0u);
        EXPECT_TRUE(choice.rootScores.empty());
    }
}

TEST(ChoiceTest, FullBoardOpensWithTheTableCapture) {
    const ComputerChoice choice = ChooseComputerMove(Request(kInitialRows, Side::A));
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    EXPECT_TRUE(choice.openingCapture);
    EXPECT_FALSE(choice.openingNamesVictims);
    EXPECT_EQ(MoveLine(choice.move), "joueur a: 13->22:40,31,");
    EXPECT_EQ(choice.nodes, 0u);
    ASSERT_EQ(choice.rootScores.size(), 1u);
    EXPECT_EQ(choice.rootScores[0].victims, 2);

    Play play;
    play.SetPosition(MakePosition(kInitialRows, Side::A));
    play.PlayMove(choice.move);
    EXPECT_EQ(BoardString(play.position()),
              Rows({"aaaaaaaaa", "aaaa.aaaa", "babaababa", "bbbb.bbbb", "bbbb.bbbb"}));
}

TEST(ChoiceTest, FullBoardFallsBackOnTheWestStepThenOnTheSearch) {
    // 12, 13 and 14 hold b pieces, so only the step from 23 onto the centre fits; the program
    // names its victims.
    const BoardRows westOnly = {"aaaaaaaaa", "aaabbbaaa", "ababVabab", "bbbbbbbbb", "bbbaaabbb"};
    ComputerChoice choice = ChooseComputerMove(Request(westOnly, Side::A));
    EXPECT_TRUE(choice.openingCapture);
    EXPECT_TRUE(choice.openingNamesVictims);
    EXPECT_EQ(MoveLine(choice.move), "joueur a: 23->22:21,");

    // With 20 of side b too, the west step would take 21 and 20: no entry fits.
    const BoardRows noEntry = {"aaaaaaaaa", "aaabbbaaa", "abbbVabab", "bbbbbbbbb", "bbaaaabbb"};
    choice = ChooseComputerMove(Request(noEntry, Side::A));
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    EXPECT_FALSE(choice.openingCapture);
    EXPECT_GT(choice.nodes, 0u);

    // Under the Vela restriction the table is not used.
    choice = ChooseComputerMove(VelaRequest(kInitialRows, Side::A, Side::A));
    EXPECT_FALSE(choice.openingCapture);
    EXPECT_GT(choice.nodes, 0u);
}

// A turned board is the same position seen through its labels: the same full tree, the same
// candidates and the same results by label, though the places and so the order differ.
TEST(ChoiceTest, TurnedBoardGivesTheSameResultsByLabel) {
    const BoardRows positions[] = {
        kThreeStepChain,
        {"aa.a.aa.a", ".a.aa..a.", "b..a.bab.", ".bb..b.bb", "bb.b..bb."},
        {".........", "...b.....", "....b....", "......b..", "....a...."},
        {"b........", ".........", "....b....", ".........", "....a...."},
    };
    for (const BoardRows& rows : positions) {
        for (bool vela : {false, true}) {
            SCOPED_TRACE(Rows(rows) + (vela ? " vela" : ""));
            const SearchRequest plain =
                vela ? VelaRequest(rows, Side::A, Side::A) : Request(rows, Side::A);
            SearchRequest turned = plain;
            turned.position.RotateHalfTurn();
            ASSERT_TRUE(turned.position.IsTurned());
            EXPECT_EQ(CountTree(turned, 3), CountTree(plain, 3));
            std::vector<std::string> expected = DescribedCandidates(plain);
            std::vector<std::string> candidates = DescribedCandidates(turned);
            std::sort(expected.begin(), expected.end());
            std::sort(candidates.begin(), candidates.end());
            EXPECT_EQ(candidates, expected);
        }
    }
    // Where one move is best by far, the turned search chooses it by the same labels.
    const struct {
        BoardRows rows;
        const char* line;
    } clear[] = {
        {kThreeStepChain, "joueur a: 40->31->32->23:14,34,33,22,"},
        {{".........", "...b.....", "....b....", "......b..", "....a...."},
         "joueur a: 40->31->32->22:12,33,22,"},
        {{"b........", ".........", "....b....", ".........", "....a...."}, "joueur a: 40->31:22,"},
    };
    for (const auto& c : clear) {
        for (Level level : {Level::Beginner, Level::Advanced}) {
            SearchRequest request = Request(c.rows, Side::A, level);
            request.position.RotateHalfTurn();
            const ComputerChoice choice = ChooseComputerMove(request);
            ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
            EXPECT_EQ(MoveLine(choice.move), c.line) << Rows(c.rows);
        }
    }
    // The opening table is keyed by labels.
    SearchRequest full = Request(kInitialRows, Side::A);
    full.position.RotateHalfTurn();
    const ComputerChoice opening = ChooseComputerMove(full);
    EXPECT_TRUE(opening.openingCapture);
    EXPECT_EQ(MoveLine(opening.move), "joueur a: 13->22:40,31,");
}

TEST(ChoiceTest, StopRaisedBeforeTheSearchBeginsStopsIt) {
    SearchControl control;
    control.stop = true;
    const ComputerChoice choice = ChooseComputerMove(Request(kThreeStepChain, Side::A), &control);
    EXPECT_EQ(choice.kind, ComputerChoice::Kind::Stopped);
    EXPECT_EQ(choice.nodes, 0u);

    control.stop = false;
    const ComputerChoice again = ChooseComputerMove(Request(kThreeStepChain, Side::A), &control);
    EXPECT_EQ(again.kind, ComputerChoice::Kind::Move);
    // The count is published when the search ends.
    EXPECT_EQ(control.nodes.load(), again.nodes);
}

TEST(ChoiceTest, SearchWatchedFromAnotherThreadCountsAsItGoesAndStopsWhenAsked) {
    SearchControl control;
    ComputerChoice choice;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        choice = ChooseComputerMove(Request(kLongSearch, Side::A, Level::Advanced), &control);
        done = true;
    });
    // The count grows while the search runs.
    auto countOnceItChanges = [&](std::uint64_t from) {
        std::uint64_t nodes = from;
        while ((nodes = control.nodes.load(std::memory_order_relaxed)) == from && !done)
            std::this_thread::yield();
        return nodes;
    };
    const std::uint64_t first = countOnceItChanges(0);
    const std::uint64_t later = countOnceItChanges(first);
    control.stop = true;
    worker.join();
    EXPECT_LT(first, later);
    EXPECT_EQ(choice.kind, ComputerChoice::Kind::Stopped);
    EXPECT_GE(choice.nodes, later);
}

}  // namespace
