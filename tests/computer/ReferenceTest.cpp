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

// The movable pieces as the plain rule gives them: every triple in board order, by axis, with
// the test counted out (an odd number of own and of empty points, the middle one not enemy);
// then, when the rule asks for them, the own pieces that touch an empty point.
std::vector<int> PlainMovable(Board& board, const SessionState& game, bool& plainMoves) {
    auto own = [&](const BoardPoint* p) { return p->HoldsSide(game.sideToMove); };
    std::vector<int> movable;
    const bool restriction = game.velaRestriction != 0;
    const bool velaSide = Upper(game.sideToMove) == Upper(game.velaSide);
    if (!restriction || velaSide) {
        Board::ForEachByPlace(board.root, [&](BoardPoint* x) {
            for (Direction axis : kScanAxes) {
                BoardPoint* y = x->Neighbour(axis);
                BoardPoint* z = y ? y->Neighbour(axis) : nullptr;
                if (z == nullptr) continue;
                const int owns = own(x) + own(y) + own(z);
                const int empties = x->IsEmpty() + y->IsEmpty() + z->IsEmpty();
                if (owns % 2 == 0 || empties % 2 == 0 || !(own(y) || y->IsEmpty())) continue;
                movable.push_back((own(x) ? x : own(y) ? y : z)->index);
            }
        });
    }
    int a = 0, b = 0;
    Rules::CountPieces(board.root, a, b);
    plainMoves =
        restriction ? !velaSide && (Upper(game.sideToMove) == 'A' ? a : b) > 5 : movable.empty();
    if (plainMoves) {
        Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
            bool touches = false;
            for (Direction d : kStepDirections)
                touches |= p->Neighbour(d) != nullptr && p->Neighbour(d)->IsEmpty();
            if (own(p) && touches) movable.push_back(p->index);
        });
    }
    return movable;
}

TEST(ReferenceTest, MovableScanMatchesThePlainRuleOnRandomPositions) {
    std::mt19937 random(kSeed);
    Board board;
    board.Build();
    SessionState game;
    Rules rules(board, game);
    const char contents[] = {'a', 'b', 'A', 'B', kEmpty};
    for (int n = 0; n < 3000; ++n) {
        const int empties = 1 + int(random() % 44);
        Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
            p->content = int(random() % 45) < empties ? kEmpty : contents[random() % 4];
        });
        game.sideToMove = random() % 2 ? 'a' : 'b';
        game.velaRestriction = random() % 4 == 0;
        game.velaSide = random() % 2 ? 'a' : 'b';
        bool plainMoves = false;
        const std::vector<int> expected = PlainMovable(board, game, plainMoves);
        rules.ComputeMovable();
        std::vector<int> movable;
        for (const BoardPoint* p : rules.movable) movable.push_back(p->index);
        ASSERT_EQ(movable, expected) << BoardString(board.root) << " " << game.sideToMove;
        ASSERT_EQ(rules.plainMoves, plainMoves) << BoardString(board.root);
    }
}

}  // namespace
