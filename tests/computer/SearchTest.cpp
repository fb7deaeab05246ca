// The search's depth and scores, and the choice among the root's children.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/computer/ComputerTesting.h"

namespace {

using computer_detail::kLostScore;
using computer_detail::kWonScore;

TEST(SearchDepthTest, ScheduleAtItsBorders) {
    const struct {
        int pieces;
        bool vela;
        int depth;
    } cases[] = {{44, false, 3}, {31, false, 3}, {30, false, 4}, {16, false, 4}, {15, false, 5},
                 {8, false, 5},  {7, false, 6},  {2, false, 6},  {40, true, 1},  {6, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SearchDepthFor(c.pieces, c.vela), c.depth) << c.pieces << " " << c.vela;
}

std::vector<std::int32_t> RootScores(const ComputerChoice& choice) {
    std::vector<std::int32_t> scores;
    for (const ComputerChoice::RootScore& s : choice.rootScores) scores.push_back(s.score);
    return scores;
}

// Expands the root, gives its children these scores (the root the best of them) and chooses.
std::string ChooseWithScores(const SearchRequest& request, std::vector<std::int32_t> scores) {
    Engine engine(request);
    engine.ExpandRoot();
    computer_detail::RootTree& root = engine.Root();
    root.score = kLostScore;
    for (std::size_t i = 0; i < root.children.size(); ++i) {
        RootChild& c = root.children[i];
        c.score = i < scores.size() ? scores[i] : kLostScore;
        root.score = std::max(root.score, c.score);
    }
    const std::string before = BoardString(engine.Board());
    const std::string line = MoveLine(engine.MoveOf(*engine.ChooseMove()));
    EXPECT_EQ(BoardString(engine.Board()), before);
    return line;
}

TEST(SearchTest, SingleLegalMoveIsChosenWithoutSearchingReplies) {
    const ComputerChoice choice = ChooseComputerMove(
        Request({"b........", ".........", "....b....", ".........", "....a...."}, Side::A));
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    EXPECT_EQ(choice.nodes, 1u);
    EXPECT_EQ(MoveLine(choice.move), "joueur a: 40->31:22,");
}

TEST(SearchTest, WonAndLostScoresAndTheAdvancedCaptureTerm) {
    // 40->31 and 40->32 leave b a capture of a's only piece; 40->23 takes every b piece.
    ComputerChoice choice = ChooseComputerMove(Request(kThreeStepChain, Side::A));
    EXPECT_EQ(RootScores(choice), (std::vector<std::int32_t>{kLostScore, kLostScore, kWonScore}));
    choice = ChooseComputerMove(Request(kThreeStepChain, Side::A, Level::Advanced));
    // The one reply, taking one piece, costs sum 1 + most 1 at "Avancé".
    EXPECT_EQ(RootScores(choice),
              (std::vector<std::int32_t>{kLostScore - 2, kLostScore - 2, kWonScore}));
    EXPECT_EQ(MoveLine(choice.move), "joueur a: 40->31->32->23:14,34,33,22,");

    // Filling 10 from 2, 11 or 18 leaves b's piece on 0 without a move: 32767 at ply 1.
    Engine engine(
        Request({"baa......", "a.a......", "a........", ".........", "........."}, Side::A));
    ASSERT_NE(engine.SearchAndChoose(1), nullptr);
    int filling = 0;
    for (const RootChild& c : engine.Root().children)
        if (c.destination == 10 && c.origin != 1 && c.origin != 9) {
            EXPECT_EQ(c.score, kWonScore) << c.origin;
            ++filling;
        }
    EXPECT_EQ(filling, 3);
}

TEST(SearchTest, VelaRestrictionSearchesOnePly) {
    const SearchRequest request = VelaRequest(
        {"aaaaaaaaa", "aaaaaaaaa", "baba.b.ba", "bbbbbbbb.", "bbbbbbbbb"}, Side::A, Side::B);
    const ComputerChoice choice = ChooseComputerMove(request);
    ASSERT_EQ(choice.kind, ComputerChoice::Kind::Move);
    Engine engine(request);
    engine.SearchAndChoose(1);
    EXPECT_EQ(choice.nodes, engine.NodesCreated());
    engine.SearchAndChoose(2);
    EXPECT_NE(choice.nodes, engine.NodesCreated());
    // Leaves are all worth the same while a keeps 5 pieces: the first move with the best score.
    const std::vector<std::int32_t> scores = RootScores(choice);
    ASSERT_FALSE(scores.empty());
    const auto first = choice.rootScores.begin() +
                       (std::max_element(scores.begin(), scores.end()) - scores.begin());
    EXPECT_EQ(choice.move.origin(), first->origin);
    EXPECT_EQ(choice.move.destination(), first->destination);
    EXPECT_EQ(int(choice.move.captured.size()), first->victims);
}

TEST(SearchTest, EqualCapturesGoToTheMostVictimsThenTheEarliest) {
    const SearchRequest chain = Request(kThreeStepChain, Side::A);  // victims 1, 3, 4
    EXPECT_EQ(ChooseWithScores(chain, {0, 0, 0}), "joueur a: 40->31->32->23:14,34,33,22,");
    EXPECT_EQ(ChooseWithScores(chain, {0, 0, -1}), "joueur a: 40->31->32:34,33,22,");
    EXPECT_EQ(ChooseWithScores(chain, {5, 0, 0}), "joueur a: 40->31:22,");
    // 12, 13 and 14 take two pieces each, 21 one.
    const SearchRequest initial = Request(kInitialRows, Side::A);
    EXPECT_EQ(ChooseWithScores(initial, {0, 0, 0, 0, 0, 0, 0}), "joueur a: 12->22:42,32,");
    EXPECT_EQ(ChooseWithScores(initial, {-1, 0, 0, 0, 0, 0, 0}), "joueur a: 13->22:40,31,");
}

TEST(SearchTest, PlainMovesApproachTheEnemyOrElseRetreat) {
    // Children in order: 22 to 23, 21, 13, 31, 32, 30, 14, 12, then 36 to 37, 27, 28; the only
    // enemy is on 8.
    const SearchRequest request =
        Request({"........b", ".........", "....a....", ".........", "a........"}, Side::A);
    // 13 comes as close as 23 did without moving away; 14 comes closer still.
    EXPECT_EQ(ChooseWithScores(request, std::vector<std::int32_t>(11, 0)), "joueur a: 22->14:");
    // 21 moves away and 23 set the mark, so the retreat is 21, whose start is 6 away.
    EXPECT_EQ(ChooseWithScores(request, {0, 0}), "joueur a: 22->21:");
    // A single best move is played.
    EXPECT_EQ(ChooseWithScores(request, {-5, -5, -5, -5, -5, -5, -5, -5, 0}), "joueur a: 36->37:");
}

TEST(SearchTest, EveryLineLosesPlaysTheFirstMoveOfferingNoCapture) {
    // 22 to 23 would stand next to the empty 24 with b beyond; 22 to 21 touches nothing.
    EXPECT_EQ(
        ChooseWithScores(
            Request({".........", ".........", "....a..b.", ".........", "a........"}, Side::A),
            {}),
        "joueur a: 22->21:");
    // 36 to 37, 27 or 28 each line up with an empty point and a b piece: the first move.
    EXPECT_EQ(
        ChooseWithScores(
            Request({".........", "bb.......", ".........", ".........", "a..b....."}, Side::A),
            {}),
        "joueur a: 36->37:");
}

}  // namespace
