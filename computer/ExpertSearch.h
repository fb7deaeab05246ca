#pragma once

// The Expert search's machinery, shared by its tree (ExpertSearch.cpp) and its root, its threads
// and its endgame tables at the root (ExpertRoot.cpp). Private to computer/.

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "computer/Endgame.h"
#include "computer/Expert.h"
#include "computer/ExpertTable.h"

namespace computer_detail {
namespace expert_search {

using Clock = std::chrono::steady_clock;

constexpr int kMaxPly = 128;
constexpr int kMaxIterations = 64;
// The clock and the stop flag are read, and the node count published, every this many nodes.
constexpr std::uint64_t kCheckInterval = 1024;

inline bool SameMove(const Move& a, const Move& b) {
    return a.origin == b.origin && a.destination == b.destination && a.captured == b.captured;
}

// What a search's threads share besides the transposition table.
struct Helpers {
    explicit Helpers(int threads) : searching(static_cast<std::size_t>(std::max(1, threads))) {
        for (std::atomic<int>& depth : searching) depth.store(0, std::memory_order_relaxed);
    }

    // A finished iteration: its depth, its best root move (an index into the root's list, the
    // same on every thread) and that move's score.
    struct Iteration {
        int depth = 0;  // 0: none yet
        std::size_t move = 0;
        int score = 0;
    };
    static std::uint64_t Pack(const Iteration& i) {
        assert(i.depth <= kMaxIterations && i.move <= UINT16_MAX);
        assert(i.score >= -kExpertInfinity && i.score <= kExpertInfinity);
        return std::uint64_t(std::uint8_t(i.depth)) | std::uint64_t(std::uint16_t(i.move)) << 8 |
               std::uint64_t(std::uint16_t(std::int16_t(i.score))) << 24;
    }
    static Iteration Unpack(std::uint64_t word) {
        return {int(std::uint8_t(word)), std::size_t(std::uint16_t(word >> 8)),
                int(std::int16_t(std::uint16_t(word >> 24)))};
    }
    Iteration Deepest() const { return Unpack(deepest.load(std::memory_order_acquire)); }
    // Keeps the iteration if it is deeper than every one finished before it.
    void Finish(const Iteration& i) {
        std::uint64_t seen = deepest.load(std::memory_order_acquire);
        while (Unpack(seen).depth < i.depth &&
               !deepest.compare_exchange_weak(seen, Pack(i), std::memory_order_acq_rel)) {
        }
    }
    // The other threads searching this depth now.
    int SearchingDepth(int depth, int self) const {
        int count = 0;
        for (std::size_t t = 0; t < searching.size(); ++t)
            if (int(t) != self && searching[t].load(std::memory_order_relaxed) == depth) ++count;
        return count;
    }

    // Raised when the search has its answer (by the main thread at its budget or stop flag,
    // by any thread that finishes the last depth or settles the game): every thread stops.
    std::atomic<bool> done{false};
    // The helpers' nodes, added every kCheckInterval.
    std::atomic<std::uint64_t> nodes{0};
    // The deepest finished iteration, packed.
    std::atomic<std::uint64_t> deepest{0};
    // The depth each thread (0 the main one) is searching, 0 between iterations.
    std::vector<std::atomic<int>> searching;
};

class ExpertSearch {
  public:
    ExpertSearch(const SearchRequest& request, const EvalWeights& weights, SearchControl* control,
                 TranspositionTable& table, Helpers& helpers, int helper = 0)
        : request_(request),
          weights_(weights),
          control_(control),
          rules_(RulesOf(request)),
          start_(Clock::now()),
          deadline_(start_ + std::chrono::milliseconds(std::max(1, request.timeBudgetMs))),
          timed_(request.maxDepth == 0 && request.maxNodes == 0),
          root_(NodeOf(request)),
          table_(table),
          helpers_(helpers),
          helper_(helper),
          tables_(rules_.velaMatch ? nullptr : request.endgameTables.get()) {
        for (const Position& earlier : request.earlierPositions) {
            SearchRequest before = request;
            before.position = earlier;
            const std::uint64_t key = NodeOf(before).key;
            earlierKeys_.push_back(key);
            earlierFilter_ |= Bits{1} << (key % 64);
        }
    }

    ComputerChoice Run();
    // A helper thread's search, until the search is done.
    void RunHelper();

  private:
    // Iterates from depth 1 until the search is done: each thread begins the depth after the
    // deepest finished one, skipping a depth that half the threads already search.
    void Iterate();
    int NextDepth(int finished) const;
    int LastDepth() const {
        return request_.maxDepth > 0 ? std::min(request_.maxDepth, kMaxIterations) : kMaxIterations;
    }
    // Moves the root move to the front of the order.
    void PutFirst(std::size_t move);
    int SearchRoot(int depth);
    int Search(const ExpertNode& node, int depth, int alpha, int beta, int ply, int sinceCapture);
    // depthBelow: the plies of captures since the horizon.
    int Quiesce(const ExpertNode& node, int alpha, int beta, int ply, int depthBelow);

    // Counts a node; true when the search must stop now.
    bool CountNode() {
        ++nodes_;
        if (request_.maxNodes != 0 && nodes_ > request_.maxNodes) aborted_ = true;
        if (nodes_ % kCheckInterval == 0) Check();
        return aborted_;
    }
    void Check();
    void ListRootMoves();

    // The game went through this position before the root, and no capture since.
    bool IsEarlier(std::uint64_t key) const {
        if ((earlierFilter_ >> (key % 64) & 1) == 0) return false;
        return std::find(earlierKeys_.begin(), earlierKeys_.end(), key) != earlierKeys_.end();
    }

    // The node's exact score from the endgame tables, ply plies from the root, if they hold it.
    std::optional<int> TableScore(const ExpertNode& node, int ply) const;
    // The root's move by the tables, when they hold the root.
    std::optional<std::size_t> ChooseByTables(int& score) const;

    void OrderMoves(int ply, const StoredMove& tableMove, Side mover);
    // Brings the best-ordered of moves i.. of the ply to place i.
    void PickNext(int ply, std::size_t i);
    bool IsKiller(int ply, const Move& move) const {
        return SameMove(killers_[ply][0], move) || SameMove(killers_[ply][1], move);
    }
    void RewardCut(int ply, int depth, const Move& move, Side mover);

    const SearchRequest& request_;
    const EvalWeights& weights_;
    SearchControl* const control_;
    const GameRules rules_;
    // The budget runs from the request on.
    const Clock::time_point start_;
    const Clock::time_point deadline_;
    const bool timed_;
    const ExpertNode root_;
    TranspositionTable& table_;
    Helpers& helpers_;
    const int helper_;  // 0 for the main thread
    const EndgameTables* const tables_;

    std::vector<std::uint64_t> earlierKeys_;
    Bits earlierFilter_ = 0;  // bit k: some earlier key is k modulo 64
    std::vector<RootChild> rootMoves_;
    std::vector<std::size_t> rootOrder_;
    std::size_t rootBest_ = 0;
    // In the iteration under way: a root move other than the first searched better than it.
    bool rootImproved_ = false;
    int rootDepth_ = 0;

    std::vector<Move> moves_[kMaxPly];
    std::vector<int> order_[kMaxPly];
    std::uint64_t keys_[kMaxPly] = {};
    Move killers_[kMaxPly][2] = {};
    int history_[2][kPointCount][kPointCount] = {};

    std::uint64_t nodes_ = 0;
    bool aborted_ = false;
    bool stopFlagSeen_ = false;
    bool timeUp_ = false;
};

}  // namespace expert_search
}  // namespace computer_detail
