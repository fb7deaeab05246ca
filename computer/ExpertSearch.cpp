// The Expert search: iterative deepening of a principal-variation alpha-beta search (negamax),
// with a transposition table, move ordering (the table's move, captures by their victims,
// two killer moves a ply, a history of the moves that cut), late plain moves searched one ply
// shallower first, a reply forced by the rules searched one ply deeper, and a quiescence search
// at the horizon: a side that must capture keeps capturing, so no line is scored in the middle
// of a capture sequence. A position met again since the last capture, on the line or in the
// game before the root, is scored as a draw (the game would not progress).
//
// Given endgame tables, in the Riatra phase, a node with few enough pieces and no handicap takes
// its exact value from them (won or lost in so many plies, or drawn), and a root in the tables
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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "computer/Endgame.h"
#include "computer/Expert.h"
#include "computer/ExpertTable.h"

namespace computer_detail {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxPly = 128;
constexpr int kMaxIterations = 64;
// The clock and the stop flag are read, and the node count published, every this many nodes.
constexpr std::uint64_t kCheckInterval = 1024;

// Move order, highest first: the table's move, captures by their victims, killers, history.
constexpr int kTableMoveOrder = 1 << 30;
constexpr int kCaptureOrder = 1 << 28;
constexpr int kVictimOrder = 1 << 20;
constexpr int kKillerOrder = 1 << 27;
constexpr int kHistoryLimit = 1 << 19;

// Beyond the horizon only the best-ordered captures are followed: this many at its first ply,
// half as many at each further ply, at least one.
constexpr std::size_t kQuiescenceBreadth = 8;

// Late plain moves at this depth or more, from this many moves on, are first searched a ply
// shallower.
constexpr int kReductionDepth = 3;
constexpr std::size_t kReductionMoves = 3;

bool SameMove(const Move& a, const Move& b) {
    return a.origin == b.origin && a.destination == b.destination && a.captured == b.captured;
}

// Won and lost scores are stored counted from the node, and read back from the root.
int ToTable(int score, int ply) {
    if (score >= kExpertWonBound) return score + ply;
    if (score <= -kExpertWonBound) return score - ply;
    return score;
}
int FromTable(int score, int ply) {
    if (score >= kExpertWonBound) return score - ply;
    if (score <= -kExpertWonBound) return score + ply;
    return score;
}

// What a search's threads share besides the transposition table.
struct Helpers {
    // Raised by the main thread when it has chosen: the helpers stop.
    std::atomic<bool> done{false};
    // The helpers' nodes, added every kCheckInterval.
    std::atomic<std::uint64_t> nodes{0};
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
    // A helper thread's search, until the main one is done.
    void RunHelper();

  private:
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
};

void ExpertSearch::Check() {
    if (helper_ != 0) {
        helpers_.nodes.fetch_add(kCheckInterval, std::memory_order_relaxed);
        if (helpers_.done.load(std::memory_order_relaxed)) aborted_ = true;
    }
    if (control_ != nullptr) {
        if (helper_ == 0)
            control_->nodes.store(nodes_ + helpers_.nodes.load(std::memory_order_relaxed),
                                  std::memory_order_relaxed);
        if (control_->stop.load(std::memory_order_relaxed)) {
            aborted_ = true;
            stopFlagSeen_ = true;
        }
    }
    if (timed_ && Clock::now() >= deadline_) aborted_ = true;
}

std::optional<int> ExpertSearch::TableScore(const ExpertNode& node, int ply) const {
    if (tables_ == nullptr || node.restriction) return std::nullopt;
    const Bits own = node.board.Of(node.toMove);
    if (own == 0) return -(kExpertWin - ply);
    const std::optional<EndgameValue> value =
        tables_->Probe(own, node.board.Of(Other(node.toMove)));
    if (!value) return std::nullopt;
    switch (value->outcome) {
        case EndgameOutcome::Win:
            return kExpertWin - (ply + value->plies);
        case EndgameOutcome::Loss:
            return -(kExpertWin - (ply + value->plies));
        default:
            return 0;
    }
}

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

void ExpertSearch::OrderMoves(int ply, const StoredMove& tableMove, Side mover) {
    const std::vector<Move>& moves = moves_[ply];
    std::vector<int>& order = order_[ply];
    order.resize(moves.size());
    const auto& history = history_[SideIndex(mover)];
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        int value = history[m.origin][m.destination];
        if (tableMove.Is(m))
            value = kTableMoveOrder;
        else if (m.victims > 0)
            value += kCaptureOrder + m.victims * kVictimOrder;
        else if (SameMove(killers_[ply][0], m))
            value = kKillerOrder + 1;
        else if (SameMove(killers_[ply][1], m))
            value = kKillerOrder;
        order[i] = value;
    }
}

void ExpertSearch::PickNext(int ply, std::size_t i) {
    std::vector<Move>& moves = moves_[ply];
    std::vector<int>& order = order_[ply];
    std::size_t best = i;
    for (std::size_t j = i + 1; j < moves.size(); ++j)
        if (order[j] > order[best]) best = j;
    std::swap(moves[i], moves[best]);
    std::swap(order[i], order[best]);
}

void ExpertSearch::RewardCut(int ply, int depth, const Move& move, Side mover) {
    if (move.victims == 0 && !SameMove(killers_[ply][0], move)) {
        killers_[ply][1] = killers_[ply][0];
        killers_[ply][0] = move;
    }
    auto& history = history_[SideIndex(mover)];
    int& entry = history[move.origin][move.destination];
    entry += depth * depth;
    if (entry > kHistoryLimit)
        for (auto& row : history)
            for (int& h : row) h /= 2;
}

int ExpertSearch::Quiesce(const ExpertNode& node, int alpha, int beta, int ply, int depthBelow) {
    if (CountNode()) return 0;
    if (const std::optional<int> known = TableScore(node, ply)) return *known;
    const Movers movers = TurnOf(node, rules_);
    if (movers.kind == TurnKind::None) return NoMoveScore(node, rules_, ply);
    // A quiet position, or a line too long to follow: the static score.
    if (movers.kind == TurnKind::PlainMoves || ply >= kMaxPly - 1)
        return Evaluate(node, rules_, weights_);

    // The side to move must capture: it has no score of its own until it has.
    StoredMove tableMove;
    if (TableEntry e; table_.Probe(node.key, e)) {
        tableMove = e.BestMove();
        const int s = FromTable(e.score, ply);
        if (e.bound == Bound::Exact || (e.bound == Bound::Lower && s >= beta) ||
            (e.bound == Bound::Upper && s <= alpha))
            return s;
    }
    std::vector<Move>& moves = moves_[ply];
    moves.clear();
    ListMoves(node, rules_, movers, moves);
    OrderMoves(ply, tableMove, node.toMove);
    const int alphaBefore = alpha;
    int best = -kExpertInfinity;
    std::size_t bestIndex = 0;
    const std::size_t breadth = std::max<std::size_t>(1, kQuiescenceBreadth >> depthBelow);
    const std::size_t count = std::min(moves.size(), breadth);
    for (std::size_t i = 0; i < count; ++i) {
        PickNext(ply, i);
        const int score =
            -Quiesce(AfterMove(node, moves[i], rules_), -beta, -alpha, ply + 1, depthBelow + 1);
        if (aborted_) return 0;
        if (score > best) {
            best = score;
            bestIndex = i;
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta) break;
            }
        }
    }
    const Bound bound = best >= beta          ? Bound::Lower
                        : best <= alphaBefore ? Bound::Upper
                                              : Bound::Exact;
    table_.Store(node.key, ToTable(best, ply), 0, bound, &moves[bestIndex]);
    return best;
}

int ExpertSearch::Search(const ExpertNode& node, int depth, int alpha, int beta, int ply,
                         int sinceCapture) {
    if (depth <= 0) return Quiesce(node, alpha, beta, ply, 0);
    if (CountNode()) return 0;
    keys_[ply] = node.key;
    for (int i = ply - 2; i >= sinceCapture; i -= 2)
        if (keys_[i] == node.key) return 0;
    if (sinceCapture == 0 && IsEarlier(node.key)) return 0;
    if (const std::optional<int> known = TableScore(node, ply)) return *known;

    const bool principal = beta - alpha > 1;
    StoredMove tableMove;
    if (TableEntry e; table_.Probe(node.key, e)) {
        tableMove = e.BestMove();
        const int s = FromTable(e.score, ply);
        if (!principal && e.depth >= depth &&
            (e.bound == Bound::Exact || (e.bound == Bound::Lower && s >= beta) ||
             (e.bound == Bound::Upper && s <= alpha)))
            return s;
    }
    const Movers movers = TurnOf(node, rules_);
    if (movers.kind == TurnKind::None) return NoMoveScore(node, rules_, ply);
    std::vector<Move>& moves = moves_[ply];
    moves.clear();
    ListMoves(node, rules_, movers, moves);
    OrderMoves(ply, tableMove, node.toMove);

    const bool forced = moves.size() == 1 && ply < 2 * rootDepth_;
    const int childDepth = forced ? depth : depth - 1;
    const int alphaBefore = alpha;
    int best = -kExpertInfinity;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        PickNext(ply, i);
        const Move move = moves[i];
        const ExpertNode child = AfterMove(node, move, rules_);
        const int childSince = move.victims > 0 ? ply + 1 : sinceCapture;
        int score;
        if (i == 0) {
            score = -Search(child, childDepth, -beta, -alpha, ply + 1, childSince);
        } else {
            const bool reduce = depth >= kReductionDepth && i >= kReductionMoves &&
                                move.victims == 0 && !IsKiller(ply, move);
            score = -Search(child, childDepth - (reduce ? 1 : 0), -alpha - 1, -alpha, ply + 1,
                            childSince);
            if (score > alpha && reduce && !aborted_)
                score = -Search(child, childDepth, -alpha - 1, -alpha, ply + 1, childSince);
            if (score > alpha && score < beta && !aborted_)
                score = -Search(child, childDepth, -beta, -alpha, ply + 1, childSince);
        }
        if (aborted_) return 0;
        if (score > best) {
            best = score;
            bestIndex = i;
            if (score > alpha) {
                alpha = score;
                if (alpha >= beta) {
                    RewardCut(ply, depth, move, node.toMove);
                    break;
                }
            }
        }
    }
    const Bound bound = best >= beta          ? Bound::Lower
                        : best <= alphaBefore ? Bound::Upper
                                              : Bound::Exact;
    table_.Store(node.key, ToTable(best, ply), depth, bound, &moves[bestIndex]);
    return best;
}

int ExpertSearch::SearchRoot(int depth) {
    int alpha = -kExpertInfinity;
    const int beta = kExpertInfinity;
    keys_[0] = root_.key;
    rootImproved_ = false;
    std::size_t best = rootOrder_.front();
    for (std::size_t i = 0; i < rootOrder_.size(); ++i) {
        const RootChild& c = rootMoves_[rootOrder_[i]];
        const ExpertNode child = AfterMove(root_, c.AsMove(), rules_);
        const int since = c.victims > 0 ? 1 : 0;
        int score;
        if (i == 0) {
            score = -Search(child, depth - 1, -beta, -alpha, 1, since);
        } else {
            score = -Search(child, depth - 1, -alpha - 1, -alpha, 1, since);
            if (score > alpha && !aborted_)
                score = -Search(child, depth - 1, -beta, -alpha, 1, since);
        }
        if (aborted_) return 0;
        if (score > alpha) {
            alpha = score;
            best = rootOrder_[i];
            if (i > 0) {
                rootBest_ = best;
                rootImproved_ = true;
            }
        }
    }
    rootBest_ = best;
    return alpha;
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
        {bestScore, choice.move.origin, choice.move.destination, rootMoves_[chosen].victims});
    return choice;
}

}  // namespace

ComputerChoice ChooseExpertMove(const SearchRequest& request, const EvalWeights& weights,
                                SearchControl* control) {
    TranspositionTable& table =
        request.memory != nullptr ? request.memory->table : TranspositionTable::OfThisThread();
    Helpers helpers;
    // Large (the tables of the plies and the history): on the heap.
    const auto search = std::make_unique<ExpertSearch>(request, weights, control, table, helpers);
    return search->Run();
}

}  // namespace computer_detail
