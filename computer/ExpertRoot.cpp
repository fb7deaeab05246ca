// The Expert search's root: its moves, the iterations of the main thread and of its helpers, and
// the endgame tables' move.
//
// Given endgame tables, in the Riatra phase, a root in the tables (few enough pieces, no handicap)
// plays their best move: the fastest win, a move that keeps a draw, or the slowest loss.
//
// On several threads (request.threads) every thread runs the same iterative deepening from the
// same root, sharing the transposition table. A thread begins the depth after the deepest one
// any thread has finished, with that iteration's best move first, and skips a depth that half
// the threads already search: with two threads they search alternate depths, each finding the
// table full of the other's last iteration. The deepest finished iteration answers. With one
// thread nothing else runs, and a depth or node limit makes the search deterministic.
//
// The search stops at its time budget, at the stop flag, or at its depth or node limit, and
// answers with the best move of the deepest iteration finished, or, at its time budget, with a
// move of the main thread's unfinished, deeper iteration that searched better than that one.

#include <cassert>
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

int ExpertSearch::NextDepth(int finished) const {
    const int last = LastDepth();
    const int threads = static_cast<int>(helpers_.searching.size());
    int depth = finished + 1;
    while (depth < last && 2 * helpers_.SearchingDepth(depth, helper_) >= threads) ++depth;
    return std::min(depth, last);
}

void ExpertSearch::Iterate() {
    const int last = LastDepth();
    int finished = 0;  // the deepest iteration this thread knows to be finished
    while (!helpers_.done.load(std::memory_order_relaxed)) {
        const Helpers::Iteration deepest = helpers_.Deepest();
        if (deepest.depth > finished) {
            // Another thread went deeper: its best move is searched first.
            finished = deepest.depth;
            PutFirst(deepest.move);
        }
        if (finished >= last) break;
        const int depth = NextDepth(finished);
        rootDepth_ = depth;
        helpers_.searching[static_cast<std::size_t>(helper_)].store(depth,
                                                                    std::memory_order_relaxed);
        const int score = SearchRoot(depth);
        helpers_.searching[static_cast<std::size_t>(helper_)].store(0, std::memory_order_relaxed);
        if (aborted_) break;
        helpers_.Finish({depth, rootBest_, score});
        finished = std::max(finished, depth);
        // The best move is searched first in the next iteration.
        PutFirst(rootBest_);
        // A won or lost game within the depth searched is settled.
        const int distance = kExpertWin - std::abs(score);
        if (depth >= last || (std::abs(score) >= kExpertWonBound && distance <= depth))
            helpers_.done.store(true, std::memory_order_relaxed);
    }
}

void ExpertSearch::PutFirst(std::size_t move) {
    const auto at = std::find(rootOrder_.begin(), rootOrder_.end(), move);
    assert(at != rootOrder_.end());
    std::rotate(rootOrder_.begin(), at, at + 1);
}

void ExpertSearch::RunHelper() {
    ListRootMoves();
    Iterate();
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
        Iterate();
        helpers_.done.store(true, std::memory_order_relaxed);
        for (std::thread& thread : threads) thread.join();
        // The deepest finished iteration of any thread answers; or, when the budget ran out,
        // a move of the main thread's unfinished iteration that searched better than the move
        // before it, if that iteration is deeper.
        const Helpers::Iteration deepest = helpers_.Deepest();
        if (deepest.depth > 0) {
            chosen = deepest.move;
            bestScore = deepest.score;
            choice.depthReached = deepest.depth;
        }
        if (aborted_ && timeUp_ && !stopFlagSeen_ && rootImproved_ && rootDepth_ > deepest.depth)
            chosen = rootBest_;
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
    expert_search::Helpers helpers(request.threads);
    // Large (the tables of the plies and the history): on the heap.
    const auto search =
        std::make_unique<expert_search::ExpertSearch>(request, weights, control, table, helpers);
    return search->Run();
}

}  // namespace computer_detail
