// The Expert search's root: its moves, the iterations of the main thread and of its helpers, and
// the endgame tables' move.
//
// Given endgame tables, in the Riatra phase, a root in the tables (few enough pieces, no handicap)
// plays their best move: the fastest win, a move that keeps a draw, or the slowest loss.
//
// On several threads (request.threads), helper threads run the same iterative deepening from the
// same root, every other one a ply deeper, sharing the transposition table: what they store
// orders and cuts the main search, which alone chooses the move. With one thread nothing else
// runs, and a depth or node limit makes the search deterministic.
//
// The search stops at its time budget, at the stop flag, or at its depth or node limit, and
// answers with the best move of the last iteration it completed, or, at its time budget, with a
// move of the unfinished iteration that searched better than that one.

#include <memory>
#include <thread>

#include "computer/ExpertSearch.h"

namespace computer_detail {

namespace expert_search {

std::optional<std::size_t> ExpertSearch::ChooseByTables(int& score) const {
    if (!TableScore(root_, 0)) return std::nullopt;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < rootMoves_.size(); ++i) {
        const std::optional<int> child =
            TableScore(AfterMove(root_, rootMoves_[i].AsMove(), rules_), 1);
        if (!child) return std::nullopt;  // the handicap: not the tables' rules
        if (!best || -*child > score) {
            best = i;
            score = -*child;
        }
    }
    return best;
}

void ExpertSearch::ListRootMoves() {
    rootMoves_ = WholeMoves(root_, rules_);
    // Captures first, the most victims first; then the order of the list.
    for (std::size_t i = 0; i < rootMoves_.size(); ++i) rootOrder_.push_back(i);
    std::stable_sort(rootOrder_.begin(), rootOrder_.end(), [&](std::size_t x, std::size_t y) {
        return rootMoves_[x].victims > rootMoves_[y].victims;
    });
    if (!rootOrder_.empty()) rootBest_ = rootOrder_.front();
}

void ExpertSearch::RunHelper() {
    ListRootMoves();
    const int lastDepth =
        request_.maxDepth > 0 ? std::min(request_.maxDepth, kMaxIterations) : kMaxIterations;
    for (int depth = 1 + helper_ % 2; depth <= lastDepth; ++depth) {
        rootDepth_ = depth;
        SearchRoot(depth);
        if (aborted_) break;
        const auto at = std::find(rootOrder_.begin(), rootOrder_.end(), rootBest_);
        std::rotate(rootOrder_.begin(), at, at + 1);
    }
    helpers_.nodes.fetch_add(nodes_ % kCheckInterval, std::memory_order_relaxed);
}

ComputerChoice ExpertSearch::Run() {
    ComputerChoice choice;
    if (control_ != nullptr && control_->stop.load(std::memory_order_relaxed)) {
        choice.kind = ComputerChoice::Kind::Stopped;
        return choice;
    }
    ListRootMoves();
    if (rootMoves_.empty()) {
        choice.kind = ComputerChoice::Kind::NoMove;
        return choice;
    }
    std::size_t chosen = rootBest_;
    int bestScore = 0;
    if (const std::optional<std::size_t> known = ChooseByTables(bestScore)) {
        chosen = *known;
    } else if (rootMoves_.size() > 1) {
        table_.NewSearch(request_.memory != nullptr);
        std::vector<std::thread> threads;
        std::vector<std::unique_ptr<ExpertSearch>> searches;
        for (int helper = 1; helper < request_.threads; ++helper) {
            searches.push_back(std::make_unique<ExpertSearch>(request_, weights_, control_, table_,
                                                              helpers_, helper));
            threads.emplace_back(&ExpertSearch::RunHelper, searches.back().get());
        }
        const int lastDepth =
            request_.maxDepth > 0 ? std::min(request_.maxDepth, kMaxIterations) : kMaxIterations;
        for (int depth = 1; depth <= lastDepth; ++depth) {
            rootDepth_ = depth;
            const int score = SearchRoot(depth);
            if (aborted_) {
                if (timed_ && !stopFlagSeen_ && rootImproved_) chosen = rootBest_;
                break;
            }
            chosen = rootBest_;
            bestScore = score;
            choice.depthReached = depth;
            // The best move is searched first in the next iteration.
            const auto at = std::find(rootOrder_.begin(), rootOrder_.end(), chosen);
            std::rotate(rootOrder_.begin(), at, at + 1);
            // A won or lost game within the depth searched is settled.
            const int distance = kExpertWin - std::abs(score);
            if (std::abs(score) >= kExpertWonBound && distance <= depth) break;
        }
        helpers_.done.store(true, std::memory_order_relaxed);
        for (std::thread& thread : threads) thread.join();
    }
    const std::uint64_t nodes = nodes_ + helpers_.nodes.load(std::memory_order_relaxed);
    if (control_ != nullptr) control_->nodes.store(nodes, std::memory_order_relaxed);
    choice.nodes = nodes;
    if (stopFlagSeen_ && choice.depthReached == 0) {
        choice.kind = ComputerChoice::Kind::Stopped;
        return choice;
    }
    choice.kind = ComputerChoice::Kind::Move;
    choice.move = LabelledMove(request_.position, rootMoves_[chosen]);
    // The chosen move's score, from the side to move.
    choice.rootScores.push_back(
        {bestScore, choice.move.origin(), choice.move.destination(), rootMoves_[chosen].victims});
    return choice;
}

}  // namespace expert_search

ComputerChoice ChooseExpertMove(const SearchRequest& request, const EvalWeights& weights,
                                SearchControl* control) {
    TranspositionTable& table =
        request.memory != nullptr ? request.memory->table : TranspositionTable::OfThisThread();
    expert_search::Helpers helpers;
    // Large (the tables of the plies and the history): on the heap.
    const auto search =
        std::make_unique<expert_search::ExpertSearch>(request, weights, control, table, helpers);
    return search->Run();
}

}  // namespace computer_detail
