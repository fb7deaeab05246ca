// The computer player against a plain step-by-step version of the same search, on seeded
// random positions: same nodes created, same root scores, same move chosen, board restored.

#include <gtest/gtest.h>

#include <random>

#include "computer/ComputerPlayer.h"
#include "tests/computer/ReferenceSearch.h"
#include "tests/support/TestGame.h"

namespace {

constexpr unsigned kSeed = 20240611;
constexpr int kPositions = 150;

struct RandomSettings {
    int depth;
    std::uint8_t velaMatch, velaRestriction, beginnerLevel;
    char velaSide;
};

// A position with the given piece counts scattered over the board, side a to move.
void Scatter(Board& board, std::mt19937& random, int a, int b) {
    std::vector<char> contents(kPointCount, kEmpty);
    for (int i = 0; i < a; ++i) contents[static_cast<std::size_t>(i)] = 'a';
    for (int i = 0; i < b; ++i) contents[static_cast<std::size_t>(a + i)] = 'b';
    std::shuffle(contents.begin(), contents.end(), random);
    int i = 0;
    Board::ForEachByPlace(board.root,
                          [&](BoardPoint* p) { p->content = contents[std::size_t(i++)]; });
}

std::vector<int> Labels(const std::vector<BoardPoint*>& points) {
    std::vector<int> labels;
    for (const BoardPoint* p : points) labels.push_back(p->index);
    return labels;
}

TEST(ReferenceTest, SameNodesScoresAndChoiceOnRandomPositions) {
    std::mt19937 random(kSeed);
    TestGame game('M');
    ComputerPlayer player(game.session);
    ReferenceSearch reference(game.session.rules, game.session);
    std::uint64_t total = 0;
    for (int n = 0; n < kPositions; ++n) {
        const int a = 1 + int(random() % 9), b = 1 + int(random() % 9);
        Scatter(game.board, random, a, b);
        const bool vela = random() % 4 == 0;
        const RandomSettings s = {1 + int(random() % 3), std::uint8_t(vela),
                                  std::uint8_t(vela && random() % 3 != 0),
                                  std::uint8_t(random() % 2), random() % 2 ? 'a' : 'b'};
        game.session.velaMatch = s.velaMatch;
        game.session.velaRestriction = s.velaRestriction;
        game.session.velaSide = s.velaSide;
        game.session.beginnerLevel = s.beginnerLevel;
        const std::string before = BoardString(game.board.root);
        SCOPED_TRACE("position " + std::to_string(n) + " " + before + " depth " +
                     std::to_string(s.depth));

        game.session.sideToMove = 'a';
        const ReferenceSearch::Node* expected = reference.Choose(s.depth);
        ASSERT_EQ(BoardString(game.board.root), before);

        game.session.sideToMove = 'a';
        player.depth = static_cast<std::uint8_t>(s.depth);
        const bool found = player.SearchAndChoose();
        EXPECT_EQ(BoardString(game.board.root), before);
        EXPECT_EQ(player.nodesCreated, reference.nodes);
        total += reference.nodes;
        ASSERT_EQ(found, expected != nullptr);
        if (!found) continue;
        const ShownMove move = player.ChosenMove();
        EXPECT_EQ(move.origin, expected->origin);
        EXPECT_EQ(move.destination, expected->destination);
        EXPECT_EQ(Labels(move.captured), Labels(expected->captured));
        EXPECT_EQ(player.treeRoot->score, expected->parent->score);
        const CandidateNode* c = player.treeRoot->firstChild;
        for (const auto& e : expected->parent->children) {
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->score, e->score);
            c = c->nextSibling;
        }
        EXPECT_EQ(c, nullptr);
        player.ReleaseTree();
        EXPECT_EQ(player.LiveNodes(), 0);
    }
    // The positions must exercise the search, not only trivial trees.
    EXPECT_GT(total, 100000u);
}

}  // namespace
