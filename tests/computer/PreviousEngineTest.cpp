// The engine against the previous one (bench/previous), which made a node per candidate: on
// seeded random positions, turned or not, with marks and every Vela setting, both make the
// same number of nodes, score the root's candidates alike and choose the same move; and they
// count the same full tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bench/previous/PreviousEngine.h"
#include "bench/previous/Searcher.h"
#include "tests/computer/ComputerTesting.h"

namespace {

constexpr unsigned kSeed = 20250316;
constexpr int kPositions = 3000;

// Pieces scattered over the board.
SearchRequest RandomRequest(std::mt19937& random) {
    const int a = 1 + int(random() % 14);
    const int b = 1 + int(random() % 14);
    std::vector<Content> contents(kPointCount, Content::Empty);
    std::fill_n(contents.begin(), a, Content::A);
    std::fill_n(contents.begin() + a, b, Content::B);
    std::shuffle(contents.begin(), contents.end(), random);
    SearchRequest request;
    for (Point p = 0; p < kPointCount; ++p) request.position.Set(p, contents[std::size_t(p)]);
    request.position.sideToMove = Side::A;
    if (random() % 2 == 0) request.position.RotateHalfTurn();
    request.velaMatch = random() % 4 == 0;
    request.handicap.restriction = random() % 4 == 0;
    if (random() % 5 != 0) request.handicap.velaSide = random() % 2 ? Side::A : Side::B;
    request.level = random() % 2 ? Level::Beginner : Level::Advanced;
    return request;
}

TEST(PreviousEngineTest, SameNodesScoresAndChoiceOnRandomPositions) {
    std::mt19937 random(kSeed);
    std::uint64_t total = 0;
    for (int n = 0; n < kPositions / kSanitizedShare; ++n) {
        const SearchRequest request = RandomRequest(random);
        const int pieces = request.position.CountPieces().Total();
        // Deep enough to reach every rule of the search, shallow enough to stay quick.
        const int depth = 1 + int(random() % (pieces <= 8 ? 4 : pieces <= 18 ? 3 : 2));
        SCOPED_TRACE("position " + std::to_string(n) + " " + BoardString(request.position) +
                     " depth " + std::to_string(depth));

        previous_engine::Searcher previous(request);
        const previous_engine::CandidateNode* expected = previous.SearchAndChoose(depth);
        Engine engine(request);
        const RootChild* chosen = engine.SearchAndChoose(depth);
        ASSERT_EQ(engine.NodesCreated(), previous.NodesCreated());
        total += engine.NodesCreated();
        ASSERT_EQ(chosen != nullptr, expected != nullptr);
        if (chosen == nullptr) continue;
        ASSERT_EQ(MoveLine(engine.MoveOf(*chosen)), MoveLine(previous.MoveOf(expected)));
        ASSERT_EQ(engine.Root().score, previous.Root()->score);
        const previous_engine::CandidateNode* c = previous.Root()->firstChild;
        for (const RootChild& child : engine.Root().children) {
            ASSERT_NE(c, nullptr);
            ASSERT_EQ(child.score, c->score);
            c = c->nextSibling;
        }
        ASSERT_EQ(c, nullptr);
    }
    // The positions must exercise the search, not only trivial trees.
    EXPECT_GT(total, 1000000u);
}

TEST(PreviousEngineTest, SameCountsOfTheFullTreeAndSameCandidates) {
    std::mt19937 random(kSeed + 1);
    for (int n = 0; n < kPositions / 15; ++n) {
        SearchRequest request = RandomRequest(random);
        request.position.sideToMove = random() % 2 ? Side::A : Side::B;
        SCOPED_TRACE("position " + std::to_string(n) + " " + BoardString(request.position));
        ASSERT_EQ(CountTree(request, 3), previous_engine::CountTree(request, 3));
        const std::vector<Move> candidates = RootCandidates(request);
        const std::vector<Move> expected = previous_engine::RootCandidates(request);
        ASSERT_EQ(candidates.size(), expected.size());
        for (std::size_t i = 0; i < candidates.size(); ++i)
            ASSERT_EQ(Describe(candidates[i]), Describe(expected[i])) << i;
    }
}

}  // namespace
