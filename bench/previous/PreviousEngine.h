#pragma once

// The computer's previous engine, kept compiled for comparison only: `morvelan-cli bench
// --compare` times it against the engine in computer/ on the same positions, and the tests
// check that both make the same tree. The program never uses it.
//
// It is the node-per-candidate engine the current one replaced: every candidate, leaves
// included, is a node taken from a pool, with its captured points in pooled lists, and the
// board is a position of contents by place. Its functions answer exactly like those of
// computer/Computer.h.

#include <cstdint>
#include <vector>

#include "computer/Computer.h"

namespace previous_engine {

ComputerChoice ChooseComputerMove(const SearchRequest& request, SearchControl* control = nullptr);
std::vector<Move> RootCandidates(const SearchRequest& request);
std::vector<std::uint64_t> CountTree(const SearchRequest& request, int depth);

}  // namespace previous_engine
