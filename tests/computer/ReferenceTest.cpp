// The computer player against a plain step-by-step version of the same search, on seeded
// random positions and on a position of the stress suite at their own depth: same nodes
// created, same root scores, same move chosen, board restored. Every stress position is
// checked by computer_stress_reference, outside the test run (ReferenceStressMain.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/computer/ReferenceChecks.h"

namespace {

constexpr unsigned kSeed = 20240611;
constexpr int kPositions = 150;

// A position with the given piece counts scattered over the board, side a to move.
Position Scatter(std::mt19937& random, int a, int b) {
    std::vector<Content> contents(kPointCount, Content::Empty);
    for (int i = 0; i < a; ++i) contents[static_cast<std::size_t>(i)] = Content::A;
    for (int i = 0; i < b; ++i) contents[static_cast<std::size_t>(a + i)] = Content::B;
    std::shuffle(contents.begin(), contents.end(), random);
    Position position;
    for (Point p = 0; p < kPointCount; ++p) position.Set(p, contents[std::size_t(p)]);
    position.sideToMove = Side::A;
    return position;
}

TEST(ReferenceTest, SameNodesScoresAndChoiceOnRandomPositions) {
    std::mt19937 random(kSeed);
    std::uint64_t total = 0;
    for (int n = 0; n < kPositions; ++n) {
        const int a = 1 + int(random() % 9), b = 1 + int(random() % 9);
        SearchRequest request;
        request.position = Scatter(random, a, b);
        const bool vela = random() % 4 == 0;
        const int depth = 1 + int(random() % 3);
        request.velaMatch = vela;
        request.handicap.restriction = vela && random() % 3 != 0;
        request.level = random() % 2 ? Level::Beginner : Level::Advanced;
        request.handicap.velaSide = random() % 2 ? Side::A : Side::B;
        // Every other position is turned half round: the same game seen through its labels.
        if (n % 2 == 1) request.position.RotateHalfTurn();
        SCOPED_TRACE("position " + std::to_string(n) + " " + BoardString(request.position) +
                     " depth " + std::to_string(depth));
        total += ExpectSameAsReference(request, depth);
    }
    // The positions must exercise the search, not only trivial trees.
    EXPECT_GT(total, 100000u);
}

// The same, searched by two or three threads, on more positions and deeper trees, where the
// subtrees are searched ahead of their turn and kept only when their bounds hold, and nodes
// are split among the threads, some of them cut short (a share of them under the
// sanitizers, ThreadSanitizer included).
TEST(ReferenceTest, SameNodesScoresAndChoiceOnRandomPositionsInParallel) {
    constexpr int kParallelPositions = 2000;
    std::mt19937 random(kSeed + 1);
    std::uint64_t total = 0;
    SplitStats splits;
    for (int n = 0; n < kParallelPositions / kSanitizedShare; ++n) {
        const int a = 1 + int(random() % 9), b = 1 + int(random() % 9);
        SearchRequest request;
        request.position = Scatter(random, a, b);
        const bool vela = random() % 4 == 0;
        const int depth = 2 + int(random() % 3);
        request.velaMatch = vela;
        request.handicap.restriction = vela && random() % 3 != 0;
        request.level = random() % 2 ? Level::Beginner : Level::Advanced;
        request.handicap.velaSide = random() % 2 ? Side::A : Side::B;
        request.threads = 2 + n % 2;
        SCOPED_TRACE("position " + std::to_string(n) + " " + BoardString(request.position) +
                     " depth " + std::to_string(depth));
        total += ExpectSameAsReference(request, depth, &splits);
    }
    EXPECT_GT(total, 100000u);
    EXPECT_GT(splits.opened, 0u);
    EXPECT_GT(splits.cutShort, 0u);
}

// The lightest stress position at depth 4, at both levels (in the plain build: the plain
// search's tens of millions of nodes take minutes under a sanitizer).
TEST(ReferenceTest, SameNodesScoresAndChoiceOnStressPositions) {
    if (kSanitizedShare > 1) GTEST_SKIP() << "run by the plain build";
    for (const char* file : {"03"})
        for (Level level : {Level::Beginner, Level::Advanced}) {
            SCOPED_TRACE(std::string(file) + (level == Level::Beginner ? " debutant" : " avance"));
            ExpectSameAsStressReference(file, level);
        }
}

// The movable pieces as the plain rule gives them: every triple by place, by axis, with the
// test counted out (an odd number of own and of empty points, the middle one not enemy); then,
// when the rule asks for them, the own pieces that touch an empty point.
std::vector<Point> PlainMovable(const Position& position, const Handicap& handicap,
                                bool& plainMoves) {
    auto own = [&](Point p) { return position.IsOwn(p); };
    auto empty = [&](Point p) { return position.IsEmptyAt(p); };
    std::vector<Point> movable;
    const bool velaSide = handicap.velaSide == position.sideToMove;
    if (!handicap.restriction || velaSide) {
        for (Point x = 0; x < kPointCount; ++x) {
            for (Direction axis : kScanAxes) {
                const Point y = Neighbour(x, axis);
                const Point z = y != kNoPoint ? Neighbour(y, axis) : kNoPoint;
                if (z == kNoPoint) continue;
                const int owns = own(x) + own(y) + own(z);
                const int empties = empty(x) + empty(y) + empty(z);
                if (owns % 2 == 0 || empties % 2 == 0 || !(own(y) || empty(y))) continue;
                movable.push_back(own(x) ? x : own(y) ? y : z);
            }
        }
    }
    plainMoves = handicap.restriction
                     ? !velaSide && position.CountPieces().Of(position.sideToMove) > 5
                     : movable.empty();
    if (plainMoves) {
        for (Point p = 0; p < kPointCount; ++p) {
            bool touches = false;
            for (Direction d : kStepDirections)
                touches |= Neighbour(p, d) != kNoPoint && empty(Neighbour(p, d));
            if (own(p) && touches) movable.push_back(p);
        }
    }
    return movable;
}

TEST(ReferenceTest, MovableScanMatchesThePlainRuleOnRandomPositions) {
    std::mt19937 random(kSeed);
    const Content contents[] = {Content::A, Content::B};
    for (int n = 0; n < 3000; ++n) {
        const int empties = 1 + int(random() % 44);
        Position position;
        for (Point p = 0; p < kPointCount; ++p)
            position.Set(p, int(random() % 45) < empties ? Content::Empty : contents[random() % 2]);
        position.sideToMove = random() % 2 ? Side::A : Side::B;
        Handicap handicap;
        handicap.restriction = random() % 4 == 0;
        handicap.velaSide = random() % 2 ? Side::A : Side::B;
        bool plainMoves = false;
        const std::vector<Point> expected = PlainMovable(position, handicap, plainMoves);
        const Movable movable = ComputeMovable(position, handicap);
        ASSERT_EQ(std::vector<Point>(movable.begin(), movable.end()), expected)
            << BoardString(position) << " " << Letter(position.sideToMove);
        ASSERT_EQ(movable.plainMoves, plainMoves) << BoardString(position);
    }
}

}  // namespace
