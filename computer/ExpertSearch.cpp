// The Expert search: iterative deepening of a principal-variation alpha-beta search (negamax),
// with a transposition table, move ordering (the table's move, captures by their victims,
// two killer moves a ply, a history of the moves that cut), late plain moves searched one ply
// shallower first, a reply forced by the rules searched one ply deeper, and a quiescence search
// at the horizon: a side that must capture keeps capturing, so no line is scored in the middle
// of a capture sequence. A position met again since the last capture, on the line or in the
// game before the root, is scored as a draw (the game would not progress).
//
// Given endgame tables, in the Riatra phase, a node with few enough pieces and no handicap takes
// its exact value from them (won or lost in so many plies, or drawn). ExpertRoot.cpp holds the
// iterations, the root and the threads.

#include "computer/ExpertSearch.h"

namespace computer_detail {
namespace expert_search {

namespace {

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

}  // namespace

void ExpertSearch::Check() {
    if (helper_ != 0) helpers_.nodes.fetch_add(kCheckInterval, std::memory_order_relaxed);
    if (helpers_.done.load(std::memory_order_relaxed)) aborted_ = true;
    if (control_ != nullptr) {
        if (helper_ == 0)
            control_->nodes.store(nodes_ + helpers_.nodes.load(std::memory_order_relaxed),
                                  std::memory_order_relaxed);
        if (control_->stop.load(std::memory_order_relaxed)) {
            aborted_ = true;
            stopFlagSeen_ = true;
        }
    }
    if (timed_ && Clock::now() >= deadline_) {
        aborted_ = true;
        timeUp_ = true;
    }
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

}  // namespace expert_search
}  // namespace computer_detail
