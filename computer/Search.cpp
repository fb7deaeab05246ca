// The search: the tree walked depth first with a shallow alpha-beta cut-off, the static scores
// of its leaves, and the count of the full tree.
//
// The bounds are the search's own, global to the tree: alpha is raised by every node of ply 1
// as it is scored, beta is set by the first child of every node of ply 1 as it is scored, and
// a node scored below alpha at an even ply, or at or above beta at an odd ply from 3 on, gives
// up its later siblings. A node's backed-up score is taken over the children processed up to
// that point. The leaves (one ply below the deepest expanded one) are never processed: they
// are scored as they are found and never cut.

#include <algorithm>
#include <cassert>

#include "computer/Engine.h"
#include "computer/Split.h"

namespace computer_detail {

namespace {

// Under the Vela handicap, while the restricted side keeps 5 pieces or more, every leaf is
// worth the same.
constexpr std::int32_t kVelaLeafScore = 1000;
// The node count is published, and the stop flag read, once every this many nodes at least.
constexpr std::uint64_t kPollInterval = 1 << 16;
// Room for the candidates of every ply of the deepest tree.
constexpr std::size_t kMoveStackReserve = 1 << 12;

bool IsEven(int ply) {
    return ply % 2 == 0;
}

}  // namespace

void Engine::PollNow() {
    nextPoll_ = nodes_ + kPollInterval;
    if (watch_ != nullptr) {
        if (!watch_->KeepGoing(nodes_ - nodesWatched_, window_)) stopped_ = true;
        nodesWatched_ = nodes_;
        return;
    }
    if (control_ == nullptr) return;
    control_->nodes.store(nodes_, std::memory_order_relaxed);
    if (control_->stop.load(std::memory_order_relaxed)) stopped_ = true;
}

void Engine::Poll() {
    if (nodes_ >= nextPoll_) PollNow();
}

bool Engine::VelaLeaves(int piecesA, int piecesB) const {
    return rules_.restriction && ((piecesA >= kHandicapFloor && rules_.velaSide == Side::B) ||
                                  (piecesB >= kHandicapFloor && rules_.velaSide == Side::A));
}

std::int32_t Engine::PlainLeafScore(const ScoredBoard& board, int ply) const {
    if (VelaLeaves(board.a, board.b)) return ply == 1 ? kVelaLeafScore : 0;
    return (board.a - board.b) * kPieceValue + board.placeTerm;
}

std::int32_t Engine::CaptureLeafScore(const ScoredBoard& board, Side mover, int victims,
                                      int ply) const {
    const int a = board.a - (mover == Side::B ? victims : 0);
    const int b = board.b - (mover == Side::A ? victims : 0);
    if (VelaLeaves(a, b)) return ply == 1 ? kVelaLeafScore : 0;
    return (a - b) * kPieceValue;
}

std::int32_t Engine::LeafParentScore(const ScoredBoard& board, Side toMove, int ply,
                                     const LeafSummary& leaves) const {
    assert(leaves.count > 0);
    const bool maximising = IsEven(ply);
    std::int32_t result = 0;
    if (!leaves.captures) {
        result = PlainLeafScore(board, ply);
    } else if (!rules_.restriction) {
        // The material only: the more victims, the better for the mover.
        const Bits counts = leaves.victimCounts;
        const bool mostIsBest = maximising == (toMove == Side::A);
        result =
            CaptureLeafScore(board, toMove, mostIsBest ? HighestOf(counts) : LowestOf(counts), ply);
    } else {
        bool first = true;
        for (Bits counts = leaves.victimCounts; counts != 0; counts &= counts - 1) {
            const std::int32_t score = CaptureLeafScore(board, toMove, LowestOf(counts), ply);
            if (first || (maximising ? score > result : score < result)) result = score;
            first = false;
        }
    }
    if (!advanced_ || ply == 0) return result;
    const auto term = static_cast<std::int32_t>(leaves.victimSum + leaves.mostVictims);
    return maximising ? result + term : result - term;
}

std::int32_t Engine::SearchChildren(const ScoredBoard& board, Side toMove, int ply,
                                    std::size_t begin, std::size_t end) {
    BackUp backUp(IsEven(ply), advanced_ && ply > 0);
    const std::uint64_t before = nodes_;
    for (std::size_t i = begin; i < end; ++i) {
        const Move move = moves_[i];
        ScoredBoard after = board;
        after.Play(move, toMove);
        bool cut = false;
        backUp.Add(Visit(after, Other(toMove), ply + 1, i == begin, cut), move.victims);
        if (cut || stopped_) break;
        // Below ply 1 the bounds stay put while the node's children are searched, and once its
        // first child is scored so they do at ply 1: the later children may go to idle threads.
        if (i == begin && hub_ != nullptr && ply >= 1 && ply + 1 < depth_ && end - begin > 2 &&
            nodes_ - before >= splitMinNodes_ && hub_->SomeoneIdle())
            return SplitRest(board, toMove, ply, begin + 1, end, backUp);
    }
    return backUp.Result();
}

std::int32_t Engine::Visit(const ScoredBoard& board, Side toMove, int ply, bool firstChild,
                           bool& cut) {
    bool hasChildren = false;
    std::int32_t backedUp = 0;
    if (board.a != 0 && board.b != 0) {
        if (ply == depth_) {
            const LeafSummary leaves = Summarise(board.pieces, toMove, &leafCache_);
            if (leaves.count > 0) {
                hasChildren = true;
                nodes_ += leaves.count;
                backedUp = LeafParentScore(board, toMove, ply, leaves);
            }
        } else {
            const std::size_t begin = moves_.size();
            ListCandidates(board.pieces, toMove);
            const std::size_t end = moves_.size();
            if (end > begin) {
                hasChildren = true;
                nodes_ += end - begin;
                Poll();
                backedUp = SearchChildren(board, toMove, ply, begin, end);
            }
            moves_.resize(begin);
        }
        Poll();
    }

    const bool maximising = IsEven(ply);
    std::int32_t score = 0;
    if (board.b == 0 || (!hasChildren && !maximising && !rules_.restriction)) score = kWonScore;
    if (board.a == 0 || (!hasChildren && maximising && !rules_.restriction)) score = kLostScore;
    if (hasChildren) score = backedUp;

    if (ply == 1 && score > alpha_) alpha_ = score;
    if (ply == 2 && firstChild) {
        beta_ = score;
        betaOwn_ = true;
    }
    cut = false;
    if (maximising && ply > 0) {
        cut = score < alpha_;
        if (cut)
            window_.alphaLow = std::max(window_.alphaLow, score + 1);
        else
            window_.alphaHigh = std::min(window_.alphaHigh, score);
    } else if (ply >= 3) {
        cut = score >= beta_;
        if (betaOwn_) return score;
        if (cut)
            window_.betaHigh = std::min(window_.betaHigh, score);
        else
            window_.betaLow = std::max(window_.betaLow, score + 1);
    }
    return score;
}

void Engine::SearchRoot() {
    const Side toMove = position_.sideToMove;
    if (board_.a == 0 || board_.b == 0) return;
    ListRootCandidates();
    std::vector<RootChild>& children = root_.children;
    if (children.empty()) return;
    nodes_ += children.size();
    if (control_ != nullptr)
        control_->candidatesTotal.store(int(children.size()), std::memory_order_relaxed);
    if (children.size() == 1) singleMove_ = true;
    const ScoredBoard root(board_);
    if (depth_ == 0) {
        for (RootChild& c : children)
            c.score = c.victims > 0 ? CaptureLeafScore(root, toMove, c.victims, 0)
                                    : PlainLeafScore(root, 0);
    } else if (!singleMove_ && threads_ > 1 && depth_ > 1) {
        SearchRootInParallel();
        if (stopped_) return;
    } else if (!singleMove_) {
        SearchInTurn(0, children.size());
        if (stopped_) return;
    }
    if (control_ != nullptr)
        control_->candidatesDone.store(int(children.size()), std::memory_order_relaxed);
    root_.score = children[0].score;
    for (const RootChild& c : children) root_.score = std::max(root_.score, c.score);
}

void Engine::SearchInTurn(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const SubtreeResult result = SearchSubtree(i, alpha_, beta_);
        if (stopped_) return;
        root_.children[i].score = result.score;
        alpha_ = std::max(alpha_, result.score);
        if (result.setsBeta) beta_ = result.betaAfter;
        if (control_ != nullptr)
            control_->candidatesDone.store(int(i + 1), std::memory_order_relaxed);
    }
}

SubtreeResult Engine::SearchSubtree(std::size_t index, std::int32_t alpha, std::int32_t beta) {
    const std::uint64_t before = nodes_;
    alpha_ = alpha;
    beta_ = beta;
    betaOwn_ = false;
    window_ = SubtreeResult{};
    stopped_ = false;
    moves_.reserve(kMoveStackReserve);
    ScoredBoard after(board_);
    after.Play(root_.children[index].AsMove(), position_.sideToMove);
    bool cut = false;
    SubtreeResult result = window_;
    result.score = Visit(after, Other(position_.sideToMove), 1, index == 0, cut);
    result.nodes = nodes_ - before;
    result.setsBeta = betaOwn_;
    result.betaAfter = betaOwn_ ? beta_ : beta;
    result.alphaLow = window_.alphaLow;
    result.alphaHigh = window_.alphaHigh;
    result.betaLow = window_.betaLow;
    result.betaHigh = window_.betaHigh;
    return result;
}

const RootChild* Engine::SearchAndChoose(int depth) {
    assert(moves_.empty());
    root_ = RootTree{};
    nodes_ = 0;
    alpha_ = kLostScore;
    beta_ = kWonScore;
    singleMove_ = false;
    splits_ = SplitStats{};
    depth_ = depth;
    leafCache_.Clear();
    // The deepest tree lists a few hundred candidates per ply: no allocation while searching.
    moves_.reserve(kMoveStackReserve);
    PollNow();
    if (!stopped_) SearchRoot();
    PollNow();
    if (stopped_ || root_.children.empty()) return nullptr;
    return ChooseMove();
}

const RootTree& Engine::ExpandRoot() {
    nodes_ = 0;
    root_ = RootTree{};
    if (board_.a != 0 && board_.b != 0) ListRootCandidates();
    nodes_ = root_.children.size();
    return root_;
}

std::vector<std::uint64_t> Engine::CountTree(int maxPly) {
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(std::max(maxPly, 0)), 0);
    CountBelow(board_, position_.sideToMove, 0, counts);
    nodes_ = 0;
    for (std::uint64_t n : counts) nodes_ += n;
    return counts;
}

void Engine::CountBelow(const BitBoard& board, Side toMove, int ply,
                        std::vector<std::uint64_t>& counts) {
    const auto last = static_cast<int>(counts.size()) - 1;
    if (ply > last || board.a == 0 || board.b == 0) return;
    if (ply == last) {
        counts[std::size_t(ply)] += Summarise(board, toMove).count;
        return;
    }
    const std::size_t begin = moves_.size();
    ListCandidates(board, toMove);
    const std::size_t end = moves_.size();
    counts[std::size_t(ply)] += end - begin;
    for (std::size_t i = begin; i < end; ++i) {
        BitBoard after = board;
        Play(after, moves_[i], toMove);
        CountBelow(after, Other(toMove), ply + 1, counts);
    }
    moves_.resize(begin);
}

}  // namespace computer_detail
