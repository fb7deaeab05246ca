// The search's depth and scores, and the choice among the root's children.

#include <gtest/gtest.h>

#include "tests/computer/ComputerTesting.h"

namespace {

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

class SearchTest : public ComputerTest {
  protected:
    std::vector<std::int32_t> RootScores() const {
        std::vector<std::int32_t> scores;
        for (const CandidateNode* c = player.treeRoot->firstChild; c; c = c->nextSibling)
            scores.push_back(c->score);
        return scores;
    }
    // Expands the root, gives its children these scores (the root the best of them) and
    // chooses, side b to move as after the search.
    std::string ChooseWithScores(std::vector<std::int32_t> scores) {
        CandidateNode* root = player.ExpandRoot();
        std::size_t i = 0;
        root->score = kLostScore;
        for (CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling, ++i) {
            c->score = i < scores.size() ? scores[i] : kLostScore;
            root->score = std::max(root->score, c->score);
        }
        session.sideToMove = 'b';
        player.ChooseMove();
        const std::string line = player.MoveLine(player.chosen);
        player.ReleaseTree();
        session.sideToMove = 'a';
        return line;
    }
};

TEST_F(SearchTest, SingleLegalMoveIsChosenWithoutSearchingReplies) {
    Position({"b........", ".........", "....b....", ".........", "....a...."}, 'a');
    ASSERT_TRUE(player.FindMove());
    EXPECT_EQ(player.nodesCreated, 1u);
    EXPECT_EQ(player.MoveLine(player.chosen), "joueur a: 40->31:22,");
    EXPECT_EQ(LogLines().back(), "joueur a: 40->31:22,");
}

TEST_F(SearchTest, WonAndLostScoresAndTheAdvancedCaptureTerm) {
    // 40->31 and 40->32 leave b a capture of a's only piece; 40->23 takes every b piece.
    Position(kThreeStepChain, 'a');
    ASSERT_TRUE(player.FindMove());
    EXPECT_EQ(RootScores(), (std::vector<std::int32_t>{kLostScore, kLostScore, kWonScore}));
    player.ReleaseTree();
    session.beginnerLevel = 0;
    session.sideToMove = 'a';
    ASSERT_TRUE(player.FindMove());
    // The one reply, taking one piece, costs sum 1 + most 1 at "Avancé".
    EXPECT_EQ(RootScores(), (std::vector<std::int32_t>{kLostScore - 2, kLostScore - 2, kWonScore}));
    EXPECT_EQ(player.MoveLine(player.chosen), "joueur a: 40->31->32->23:14,34,33,22,");

    // Filling 10 from 2, 11 or 18 leaves b's piece on 0 without a move: 32767 at ply 1.
    Position({"baa......", "a.a......", "a........", ".........", "........."}, 'a');
    session.sideToMove = 'a';
    player.depth = 1;
    ASSERT_TRUE(player.SearchAndChoose());
    const std::vector<std::int32_t> scores = RootScores();
    const CandidateNode* c = player.treeRoot->firstChild;
    for (std::size_t i = 0; c != nullptr; c = c->nextSibling, ++i)
        if (c->destination == 10 && c->origin != 1 && c->origin != 9) {
            EXPECT_EQ(scores[i], kWonScore) << Describe(player, c);
        }
}

TEST_F(SearchTest, VelaRestrictionSearchesOnePly) {
    SetVela('b');
    Position({"aaaaaaaaa", "aaaaaaaaa", "baba.b.ba", "bbbbbbbb.", "bbbbbbbbb"}, 'a');
    ASSERT_TRUE(player.FindMove());
    EXPECT_EQ(player.depth, 1);
    // Leaves are all worth the same while a keeps 5 pieces: the first move with the best score.
    const CandidateNode* first = player.treeRoot->firstChild;
    while (first->score != player.treeRoot->score) first = first->nextSibling;
    EXPECT_EQ(player.chosen, first);
}

TEST_F(SearchTest, EqualCapturesGoToTheMostVictimsThenTheEarliest) {
    Position(kThreeStepChain, 'a');  // victims 1, 3, 4
    EXPECT_EQ(ChooseWithScores({0, 0, 0}), "joueur a: 40->31->32->23:14,34,33,22,");
    EXPECT_EQ(ChooseWithScores({0, 0, -1}), "joueur a: 40->31->32:34,33,22,");
    EXPECT_EQ(ChooseWithScores({5, 0, 0}), "joueur a: 40->31:22,");
    Position(kInitialRows, 'a');  // 12, 13 and 14 take two pieces each, 21 one
    EXPECT_EQ(ChooseWithScores({0, 0, 0, 0, 0, 0, 0}), "joueur a: 12->22:42,32,");
    EXPECT_EQ(ChooseWithScores({-1, 0, 0, 0, 0, 0, 0}), "joueur a: 13->22:40,31,");
}

TEST_F(SearchTest, PlainMovesApproachTheEnemyOrElseRetreat) {
    // Children in order: 22 to 23, 21, 13, 31, 32, 30, 14, 12, then 36 to 37, 27, 28; the only
    // enemy is on 8.
    Position({"........b", ".........", "....a....", ".........", "a........"}, 'a');
    // 13 comes as close as 23 did without moving away; 14 comes closer still.
    EXPECT_EQ(ChooseWithScores(std::vector<std::int32_t>(11, 0)), "joueur a: 22->14:");
    // 21 moves away and 23 set the mark, so the retreat is 21, whose start is 6 away.
    EXPECT_EQ(ChooseWithScores({0, 0}), "joueur a: 22->21:");
    // A single best move is played.
    EXPECT_EQ(ChooseWithScores({-5, -5, -5, -5, -5, -5, -5, -5, 0}), "joueur a: 36->37:");
}

TEST_F(SearchTest, EveryLineLosesPlaysTheFirstMoveOfferingNoCapture) {
    // 22 to 23 would stand next to the empty 24 with b beyond; 22 to 21 touches nothing.
    Position({".........", ".........", "....a..b.", ".........", "a........"}, 'a');
    const std::string before = BoardString(game.board.root);
    EXPECT_EQ(ChooseWithScores({}), "joueur a: 22->21:");
    EXPECT_EQ(BoardString(game.board.root), before);
    // 36 to 37, 27 or 28 each line up with an empty point and a b piece: the first move.
    Position({".........", "bb.......", ".........", ".........", "a..b....."}, 'a');
    EXPECT_EQ(ChooseWithScores({}), "joueur a: 36->37:");
}

}  // namespace
