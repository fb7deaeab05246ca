// The candidates of one node: listed in order below the root, whole at the root, and summed up
// without being listed where they are the leaves of the search.

#include <algorithm>
#include <cassert>

#include "computer/Engine.h"
#include "computer/RootSink.h"

namespace computer_detail {

namespace {

// The order in which plain moves leave a point.
constexpr Direction kPlainMoveOrder[8] = {kEast,      kWest,      kNorth,     kSouth,
                                          kSouthEast, kSouthWest, kNorthEast, kNorthWest};

// Lists each candidate as a Move.
struct MoveSink {
    static constexpr bool kInOrder = true;
    std::vector<Move>& moves;
    // Each field is narrowed to uint8_t as Move stores it; the destination is the step's end
    // point.
    void Candidate(Point origin, const ChainStep& step, const ChainState& after) {
        moves.push_back({after.captured, static_cast<std::uint8_t>(origin),
                         static_cast<std::uint8_t>(step.to),
                         static_cast<std::uint8_t>(after.victims)});
    }
    void Enter(const ChainStep&) {}
    void Leave() {}
};

// Sums the candidates up.
struct SummarySink {
    // Totals the candidates without keeping them; victimCounts has one bit per distinct victim
    // count seen.
    static constexpr bool kInOrder = false;
    std::uint64_t count = 0;
    std::int64_t victimSum = 0;
    int mostVictims = 0;
    Bits victimCounts = 0;
    void Candidate(Point, const ChainStep&, const ChainState& after) {
        ++count;
        victimSum += after.victims;
        mostVictims = std::max(mostVictims, after.victims);
        // E.g. candidates with 1 and 3 victims set BitOf(1) | BitOf(3).
        victimCounts |= BitOf(after.victims);
    }
    void Enter(const ChainStep&) {}
    void Leave() {}
};

}  // namespace

void Engine::ListCandidates(const BitBoard& board, Side toMove) {
    const Bits own = board.Of(toMove);
    const Bits enemy = board.Of(Other(toMove));
    const Movers movers = FindMovers(own, enemy, rules_, toMove);
    if (movers.kind == TurnKind::PlainMoves) {
        const Bits empty = board.Empty();
        // left &= left - 1 clears the lowest set bit, so movers are visited lowest point first,
        // each once.
        for (Bits left = movers.pieces; left != 0; left &= left - 1) {
            const Point p = LowestOf(left);
            for (Direction d : kPlainMoveOrder) {
                const Point n = Neighbour(p, d);
                if (n != kNoPoint && Has(empty, n))
                    moves_.push_back(
                        {0, static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(n), 0});
            }
        }
        return;
    }
    // Any other kind of turn yields no candidates.
    if (movers.kind != TurnKind::Captures) return;
    Point listed[kMaxListed];
    // The list may name a piece more than once; count is the number of entries filled.
    const int count = ListCapturers(own, enemy, listed);
    // A piece listed again yields the very candidates it yielded the first time: they are
    // copied from there.
    std::size_t firstBegin[kPointCount];
    // Indexed by point and read only for points in walked; entries for other points stay
    // uninitialised.
    std::size_t firstEnd[kPointCount];
    Bits walked = 0;
    MoveSink sink{moves_};
    ChainWalk<MoveSink> walk(rules_.restriction, rules_.SingleStepChains(toMove), sink);
    for (int i = 0; i < count; ++i) {
        const Point p = listed[i];
        if (Has(walked, p)) {
            for (std::size_t m = firstBegin[p]; m < firstEnd[p]; ++m) {
                // Copied to a local first, because push_back may reallocate moves_, and a
                // reference into the vector would then dangle.
                const Move copy = moves_[m];
                moves_.push_back(copy);
            }
            continue;
        }
        walked |= BitOf(p);
        // The part of moves_ that this first walk fills is kept for any repeat of the piece.
        firstBegin[p] = moves_.size();
        walk.From(p, own, enemy);
        firstEnd[p] = moves_.size();
    }
}

void Engine::ListRootCandidates() {
    // Drops the children of any earlier search.
    root_ = RootTree{};
    const Side toMove = position_.sideToMove;
    const Bits own = board_.Of(toMove);
    const Bits enemy = board_.Of(Other(toMove));
    const Movers movers = FindMovers(own, enemy, rules_, toMove);
    if (movers.kind == TurnKind::Captures) {
        Point listed[kMaxListed];
        const int count = ListCapturers(own, enemy, listed);
        RootSink sink(root_.children);
        ChainWalk<RootSink> walk(rules_.restriction, rules_.SingleStepChains(toMove), sink);
        // Here, unlike ListCandidates, a repeated entry is walked again rather than copied.
        for (int i = 0; i < count; ++i) walk.From(listed[i], own, enemy);
        return;
    }
    ListCandidates(board_, toMove);
    for (const Move& m : moves_) {
        RootChild child;
        child.origin = m.origin;
        child.destination = m.destination;
        root_.children.push_back(std::move(child));
    }
    // Leaves moves_ empty, as ListedCandidates asserts on entry.
    moves_.clear();
}

LeafSummary Engine::Summarise(const BitBoard& board, Side toMove, LeafCache* cache) const {
    LeafSummary summary;
    const Bits own = board.Of(toMove);
    const Bits enemy = board.Of(Other(toMove));
    const Movers movers = FindMovers(own, enemy, rules_, toMove);
    if (movers.kind == TurnKind::PlainMoves) {
        // FindMovers has already counted the plain moves, so only the count is filled.
        summary.count = static_cast<std::uint64_t>(movers.plainMoves);
        return summary;
    }
    if (movers.kind != TurnKind::Captures) return summary;
    // The cache is checked only on capture turns; a hit returns the kept summary unchanged.
    if (cache != nullptr)
        if (const LeafSummary* kept = cache->Find(board, toMove)) return *kept;
    summary.captures = true;
    const bool singleStep = rules_.SingleStepChains(toMove);
    for (Bits left = movers.pieces; left != 0; left &= left - 1) {
        // Each capturer is listed once per first step it has, and yields the same candidates
        // each time.
        SummarySink sink;
        ChainWalk<SummarySink> walk(rules_.restriction, singleStep, sink);
        // The walk's result weights its totals: e.g. a piece listed twice with 3 candidates adds 6
        // to count.
        const int listed = walk.From(LowestOf(left), own, enemy);
        summary.count += listed * sink.count;
        summary.victimSum += listed * sink.victimSum;
        summary.mostVictims = std::max(summary.mostVictims, sink.mostVictims);
        summary.victimCounts |= sink.victimCounts;
    }
    if (cache != nullptr) cache->Keep(board, toMove, summary);
    return summary;
}

// Checks one capturing step on the engine's board: current holds the mover's piece, the step ends
// on an empty point, and k is d (enemy beyond next) or its opposite (enemy behind current).
bool Engine::CanCaptureStep(Point current, Direction d, Direction k) const {
    const Side toMove = position_.sideToMove;
    const Bits own = board_.Of(toMove);
    const Bits enemy = board_.Of(Other(toMove));
    const Point next = Neighbour(current, d);
    if (!Has(own, current) || next == kNoPoint || !Has(board_.Empty(), next)) return false;
    const Point victim = k == d ? Neighbour(next, d) : Neighbour(current, Opposite(d));
    return (k == d || k == Opposite(d)) && victim != kNoPoint && Has(enemy, victim);
}

std::vector<Move> Engine::ListedCandidates() {
    assert(moves_.empty());
    // No candidates when either side has no pieces.
    if (board_.a == 0 || board_.b == 0) return {};
    ListCandidates(board_, position_.sideToMove);
    std::vector<Move> listed = moves_;
    moves_.clear();
    return listed;
}

LeafSummary Engine::SummariseCandidates() const {
    if (board_.a == 0 || board_.b == 0) return {};
    return Summarise(board_, position_.sideToMove);
}

}  // namespace computer_detail
