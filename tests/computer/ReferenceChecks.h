#pragma once

// The engine against the plain reference search (ReferenceSearch.h) on one request: the same
// nodes created, the same root scores, the same move chosen, the position left as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/computer/ComputerTesting.h"
#include "tests/computer/ReferenceSearch.h"

// Returns the nodes of the search; splits, when given, adds up how the engine split nodes
// among its threads.
inline std::uint64_t ExpectSameAsReference(const SearchRequest& request, int depth,
                                           SplitStats* splits = nullptr) {
    const std::string before = BoardString(request.position);
    ReferenceSearch reference(request);
    const ReferenceSearch::Node* expected = reference.Choose(depth);
    EXPECT_EQ(BoardString(reference.position()), before);

    Engine engine(request);
    if (request.threads > 1) engine.ParallelizeSmallTrees();
    const RootChild* chosen = engine.SearchAndChoose(depth);
    if (splits != nullptr) {
        splits->opened += engine.Splits().opened;
        splits->cutShort += engine.Splits().cutShort;
    }
    EXPECT_EQ(BoardString(engine.Board()), before);
    EXPECT_EQ(engine.NodesCreated(), reference.nodes);
    EXPECT_TRUE(engine.MoveStackIsEmpty());
    EXPECT_EQ(chosen != nullptr, expected != nullptr);
    if (chosen == nullptr || expected == nullptr) return reference.nodes;
    const auto labels = [&](const std::vector<Point>& points) {
        std::vector<int> labels;
        for (Point p : points) labels.push_back(request.position.LabelAt(p));
        return labels;
    };
    const Move move = engine.MoveOf(*chosen);
    EXPECT_EQ(move.origin(), request.position.LabelAt(expected->origin));
    EXPECT_EQ(move.destination(), request.position.LabelAt(expected->destination));
    EXPECT_EQ(move.captured, labels(expected->captured));
    EXPECT_EQ(engine.Root().score, expected->parent->score);
    const std::vector<RootChild>& children = engine.Root().children;
    EXPECT_EQ(children.size(), expected->parent->children.size());
    for (std::size_t i = 0; i < children.size() && i < expected->parent->children.size(); ++i)
        EXPECT_EQ(children[i].score, expected->parent->children[i]->score) << i;
    return reference.nodes;
}

// A position of the stress suite (bench/stress/NN.mvl) at its own depth.
inline void ExpectSameAsStressReference(const std::string& file, Level level) {
    SearchRequest request;
    request.position = BenchPosition("stress/" + file + ".mvl");
    request.level = level;
    ExpectSameAsReference(request, SearchDepthFor(request.position.CountPieces().Total(), false));
}
