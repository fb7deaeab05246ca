// The Expert level: its moves against the rules, forced wins, game ends in its tree, the
// handicap lifted in the middle of a chain, the game's earlier positions, its limits and its
// determinism.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/computer/ExpertTesting.h"

namespace {

using computer_detail::ExpertLegalMoves;

SearchRequest ExpertRequest(const BoardRows& rows, Side toMove, int maxDepth = 0) {
    SearchRequest request = Request(rows, toMove, Level::Expert);
    request.maxDepth = maxDepth;
    return request;
}

std::set<MoveKey> KeysOf(const std::vector<Move>& moves) {
    std::set<MoveKey> keys;
    for (const Move& m : moves) keys.insert(KeyOf(m));
    return keys;
}

// The move that takes the most pieces, the first of them on a tie.
Move Greedy(const SearchRequest& request) {
    const std::vector<Move> moves = ExpertLegalMoves(request);
    return *std::max_element(moves.begin(), moves.end(), [](const auto& x, const auto& y) {
        return x.captured.size() < y.captured.size();
    });
}

TEST(ExpertTest, FindsForcedWinsWhereTheGreedyCaptureLoses) {
    for (const BoardRows& rows : kForcedWins) {
        SCOPED_TRACE(Rows(rows));
        const SearchRequest request = ExpertRequest(rows, Side::A, 6);
        ASSERT_TRUE(ForcesWin(request, 3));
        EXPECT_TRUE(ForcesWin(After(request, Greedy(request)), 3));

        // Played out against the Expert's own defence: side a wins within three moves.
        SearchRequest game = request;
        bool won = false;
        for (int ply = 0; ply < 6 && !won; ++ply) {
            const ComputerChoice choice = ChooseComputerMove(game);
            ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move) << "ply " << ply;
            ASSERT_TRUE(ReplaysStepByStep(game, choice.move));
            game = After(game, choice.move);
            won = game.position.sideToMove == Side::B && MovesByTheRules(game).empty();
        }
        EXPECT_TRUE(won) << BoardString(game.position);
    }
}

TEST(ExpertTest, GameEndsInTheTreeFollowTheMatch) {
    // Side b's piece on 0 is walled in by a step to 10 (from 2 or 11), which captures nothing:
    // side b then has no move. In the Riatra phase that wins; in the Vela phase it frees the
    // Vela side if it keeps more than 5 pieces (here side a with six), and otherwise ends the
    // game without a result, which side a, five pieces up, does not want.
    const BoardRows kWalledIn = {"baa......", "a.a......", "a........", ".........", "........."};
    const BoardRows kWalledInSix = {"baa......", "a.a......", "a........", ".........",
                                    "........a"};
    const struct {
        const BoardRows* rows;
        bool velaMatch;
        Side velaSide;
        bool walls;
    } kCases[] = {
        {&kWalledIn, false, Side::B, true},
        {&kWalledIn, true, Side::B, false},
        {&kWalledInSix, true, Side::A, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.velaMatch ? "vela, side " : "riatra, side ") +
                     Letter(c.velaSide));
        SearchRequest request = ExpertRequest(*c.rows, Side::A, 4);
        request.velaMatch = c.velaMatch;
        request.handicap = {false, c.velaSide};
        const ComputerChoice choice = ChooseComputerMove(request);
        ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
        EXPECT_TRUE(choice.move.captured.empty());
        EXPECT_EQ(MovesByTheRules(After(request, choice.move)).empty(), c.walls)
            << MoveLine(choice.move);
    }
}

TEST(ExpertTest, TheVelaSideChainGoesOnOnceTheHandicapIsLifted) {
    // Side b, the Vela side, under the handicap; side a has six pieces. 31 -> 22 takes 13 by
    // approach, leaving five: the handicap is lifted and 22 -> 23 may take 24 and 25. When 40
    // could be taken by withdrawal as well, the step is a choice and ends the turn.
    const BoardRows kSingle = {"a...a...a", "....a....", "......aa.", "....b....", "........."};
    const BoardRows kChoice = {"a...a....", "....a....", "......aa.", "....b....", "....a...."};
    for (const bool choice : {false, true}) {
        SCOPED_TRACE(choice ? "choice" : "single");
        const SearchRequest request = VelaRequest(choice ? kChoice : kSingle, Side::B, Side::B);
        const std::set<MoveKey> expected = MovesByTheRules(request);
        EXPECT_EQ(KeysOf(ExpertLegalMoves(request)), expected);
        EXPECT_EQ(expected.count(KeyOf(31, 23, {13, 24, 25})), choice ? 0u : 1u);
        // The fixed levels' tree never lifts the handicap.
        for (const Move& c : RootCandidates(request)) EXPECT_EQ(c.captured.size(), 1u);
    }
}

TEST(ExpertTest, TheRestrictedSideDownToFivePlaysByTheOrdinaryRules) {
    // Side b, the Vela side, must take one of side a's six pieces. After 3 -> 2 (the first of
    // its moves) side a, free of the handicap at five, takes both of b's pieces at once.
    const BoardRows kRows = {".a.ba...a", ".........", "..b..a..a", ".........", ".a......."};
    SearchRequest request = VelaRequest(kRows, Side::B, Side::B);
    request.level = Level::Expert;
    request.maxDepth = 3;
    const ComputerChoice choice = ChooseComputerMove(request);
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    SearchRequest after = After(request, choice.move);
    after.handicap.restriction = false;
    for (const MoveKey& reply : MovesByTheRules(after))
        EXPECT_LT(reply.captured.size(), 2u) << MoveLine(choice.move);
}

TEST(ExpertTest, OnRandomPositionsItsMovesAreTheRulesMovesAndItChoosesOne) {
    std::mt19937 random(20260412);
    int chosen = 0;
    for (int i = 0; i < 2000; ++i) {
        SearchRequest request = RandomRequest(random);
        request.maxNodes = 200;
        SCOPED_TRACE(BoardString(request.position) + " " + Letter(request.position.sideToMove) +
                     (request.position.IsTurned() ? " turned" : "") +
                     (request.velaMatch ? " vela" : "") +
                     (request.handicap.restriction ? " restricted" : ""));
        const std::set<MoveKey> legal = MovesByTheRules(request);
        ASSERT_EQ(KeysOf(ExpertLegalMoves(request)), legal);

        const ComputerChoice choice = ChooseComputerMove(request);
        if (legal.empty()) {
            EXPECT_EQ(choice.kind, ComputerChoice::Kind::NoMove);
            continue;
        }
        ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
        EXPECT_EQ(legal.count(KeyOf(choice.move)), 1u) << MoveLine(choice.move);
        EXPECT_TRUE(ReplaysStepByStep(request, choice.move)) << MoveLine(choice.move);
        if (!request.handicap.restriction) {
            std::set<MoveKey> candidates;
            for (const Move& c : RootCandidates(request)) candidates.insert(KeyOf(c));
            EXPECT_EQ(candidates.count(KeyOf(choice.move)), 1u);
        }
        ++chosen;
    }
    EXPECT_GT(chosen, 1000);
}

TEST(ExpertTest, PositionsOfTheGameSinceTheLastCaptureAreDraws) {
    // Side a, two pieces up, in a quiet position: it does not step back into a position the
    // game has had.
    const BoardRows kQuiet = {"a.a......", ".........", "....a....", ".........", "........b"};
    SearchRequest request = ExpertRequest(kQuiet, Side::A, 5);
    const ComputerChoice first = ChooseComputerMove(request);
    ASSERT_EQ(first.kind, ComputerChoice::Kind::Move);
    ASSERT_TRUE(first.move.captured.empty());
    request.earlierPositions = {After(request, first.move).position};
    const ComputerChoice second = ChooseComputerMove(request);
    ASSERT_EQ(second.kind, ComputerChoice::Kind::Move);
    EXPECT_FALSE(KeyOf(second.move) == KeyOf(first.move)) << MoveLine(first.move);
}

TEST(ExpertTest, DeterministicAtAFixedDepthOrNodeCount) {
    for (const char* name : {"positions/05.mvl", "positions/17.mvl", "stress/10.mvl"}) {
        SCOPED_TRACE(name);
        SearchRequest request;
        request.position = BenchPosition(name);
        request.level = Level::Expert;
        for (const bool byDepth : {true, false}) {
            request.maxDepth = byDepth ? 4 : 0;
            request.maxNodes = byDepth ? 0 : 20000;
            const ComputerChoice first = ChooseComputerMove(request);
            // Another search in between leaves nothing behind.
            SearchRequest other = request;
            other.position.sideToMove = Side::B;
            ChooseComputerMove(other);
            const ComputerChoice second = ChooseComputerMove(request);
            ASSERT_EQ(first.kind, ComputerChoice::Kind::Move);
            EXPECT_EQ(MoveLine(first.move), MoveLine(second.move));
            EXPECT_EQ(first.nodes, second.nodes);
            EXPECT_EQ(first.depthReached, second.depthReached);
            if (byDepth) {
                EXPECT_EQ(first.depthReached, 4);
            }
        }
    }
}

TEST(ExpertTest, AnswersWithinItsBudgetAndStopsAtTheFlag) {
    // Generous bounds: the machine may be busy, and the tests may run under a sanitizer.
    constexpr auto kLate = std::chrono::seconds(5);
    SearchRequest request;
    request.position = BenchPosition("stress/17.mvl");
    request.level = Level::Expert;
    request.timeBudgetMs = 100;
    auto start = std::chrono::steady_clock::now();
    ComputerChoice choice = ChooseComputerMove(request);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLate);
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    EXPECT_TRUE(ReplaysStepByStep(request, choice.move));

    // Raised before it starts: nothing is chosen.
    SearchControl raised;
    raised.stop = true;
    EXPECT_EQ(ChooseComputerMove(request, &raised).kind, ComputerChoice::Kind::Stopped);

    // Raised while it searches with a budget of a minute: it returns soon, with the move of
    // its last finished iteration if it has one.
    request.timeBudgetMs = 60000;
    SearchControl control;
    start = std::chrono::steady_clock::now();
    std::thread raiser([&control] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        control.stop = true;
    });
    choice = ChooseComputerMove(request, &control);
    raiser.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLate);
    EXPECT_GT(control.nodes.load(), 0u);
    if (choice.kind == ComputerChoice::Kind::Move) {
        EXPECT_GE(choice.depthReached, 1);
        EXPECT_TRUE(ReplaysStepByStep(request, choice.move));
    } else {
        EXPECT_EQ(choice.kind, ComputerChoice::Kind::Stopped);
    }
}

}  // namespace
