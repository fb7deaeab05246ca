#pragma once

// The computer's search on its own copy of a position: the candidate tree, walked depth first,
// its scores, and the choice among the root's candidates. Computer.h is the interface; this
// class is its machinery, open to the computer's tests.
//
// The tree is the one the rules of the computer player define (Moves.h gives its order): every
// node is counted, every score and cut-off is that of a tree of nodes, but no node is made.
// The position is a BitBoard (with its counts, a ScoredBoard) passed down by value; each node's
// candidates wait in one shared stack of Moves while their subtrees are searched, and the
// candidates of the deepest expanded ply, the leaves, are never listed at all: their number, their
// scores and their victims are summed up where they are found (LeafSummary). Only the root's
// candidates are kept whole, for the choice and for the result by labels.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "computer/Computer.h"
#include "computer/LeafCache.h"
#include "computer/Moves.h"

namespace computer_detail {

// Scores, seen from side a.
constexpr std::int32_t kWonScore = 32767;
constexpr std::int32_t kLostScore = -32768;
constexpr std::int32_t kLosingThreshold = -32000;  // at or below: every line loses
constexpr std::int32_t kPieceValue = 1000;
constexpr std::int32_t kDiagonalPlaceValue = 20;
constexpr std::int32_t kInteriorPlaceValue = 10;
constexpr std::int32_t kNoEnemyDistance = 32000;
// With several threads, a tree whose first root subtree has fewer nodes is searched in
// milliseconds: on one thread, rather than paying for threads.
constexpr std::uint64_t kSmallSubtree = 1 << 17;
// A node whose first child's subtree has fewer nodes is not split among threads: its other
// children would take less time than handing them over (tens of microseconds).
constexpr std::uint64_t kSplitMinNodes = 1 << 12;

// A set of points valued as the evaluation values a side's places.
inline std::int32_t PlaceValue(Bits points) {
    return CountOf(points & kDiagonalInterior) * kDiagonalPlaceValue +
           CountOf(points & kPlainInterior) * kInteriorPlaceValue;
}
inline std::int32_t PlaceValue(Point p) {
    return Has(kDiagonalInterior, p) * kDiagonalPlaceValue +
           Has(kPlainInterior, p) * kInteriorPlaceValue;
}

// A position with its piece counts and its place term (side a's place values minus side
// b's), kept up to date move by move for the scores.
struct ScoredBoard {
    BitBoard pieces;
    int a;
    int b;
    std::int32_t placeTerm;

    explicit ScoredBoard(const BitBoard& board)
        : pieces(board),
          a(CountOf(board.a)),
          b(CountOf(board.b)),
          placeTerm(PlaceValue(board.a) - PlaceValue(board.b)) {}
    void Play(const Move& move, Side mover) {
        computer_detail::Play(pieces, move, mover);
        std::int32_t gain = PlaceValue(move.destination) - PlaceValue(move.origin);
        if (move.victims > 0) {
            gain += PlaceValue(move.captured);
            (mover == Side::A ? b : a) -= move.victims;
        }
        placeTerm += mover == Side::A ? gain : -gain;
    }
};

// A node's backed-up score over its children as they come: the best (maximising) or worst of
// their scores; at "Avancé" below the root, plus (or minus) the pieces the children take, in
// all and the most by one.
class BackUp {
  public:
    BackUp(bool maximising, bool captureTerm)
        : maximising_(maximising), captureTerm_(captureTerm) {}
    void Add(std::int32_t score, int victims) {
        if (first_ || (maximising_ ? score > result_ : score < result_)) result_ = score;
        first_ = false;
        sum_ += victims;
        most_ = std::max(most_, victims);
    }
    std::int32_t Result() const {
        if (!captureTerm_) return result_;
        return maximising_ ? result_ + (sum_ + most_) : result_ - (sum_ + most_);
    }

  private:
    const bool maximising_;
    const bool captureTerm_;
    bool first_ = true;
    std::int32_t result_ = 0;
    std::int32_t sum_ = 0;
    std::int32_t most_ = 0;
};

// A candidate of the root, whole.
struct RootChild {
    Point origin = kNoPoint;
    Point destination = kNoPoint;
    int victims = 0;
    Bits captured = 0;
    // The captured points in the order they are taken back to front: the latest step's
    // victims first, the farthest first within a step.
    std::vector<Point> capturedInOrder;
    // For a capture, the chain: destination first, origin last; empty for a plain move.
    std::vector<Point> path;
    std::int32_t score = 0;

    Move AsMove() const {
        return {captured, static_cast<std::uint8_t>(origin), static_cast<std::uint8_t>(destination),
                static_cast<std::uint8_t>(victims)};
    }
};

struct RootTree {
    std::int32_t score = 0;
    std::vector<RootChild> children;
};

// The search of one root candidate's subtree, entered with the bounds alpha and beta (Search.cpp
// tells how the tree sets them): its score and nodes, the beta it leaves, and the bounds it holds
// for. Every decision of the search compares a score with alpha, or, until the subtree sets beta
// itself, with the beta it entered with; each comparison narrows the range of bounds that would
// have made it the same way. For any alpha and beta in those ranges the search would have made
// every decision alike, and so the same nodes and the same score.
struct SubtreeResult {
    std::int32_t score = 0;
    std::uint64_t nodes = 0;
    // The subtree's first node of ply 2 set beta to betaAfter; else beta is left as it was.
    bool setsBeta = false;
    std::int32_t betaAfter = 0;
    std::int32_t alphaLow = std::numeric_limits<std::int32_t>::min();
    std::int32_t alphaHigh = std::numeric_limits<std::int32_t>::max();
    std::int32_t betaLow = std::numeric_limits<std::int32_t>::min();
    std::int32_t betaHigh = std::numeric_limits<std::int32_t>::max();

    // The search entered with alpha and beta would have been this one.
    bool HoldsFor(std::int32_t alpha, std::int32_t beta) const {
        return alphaLow <= alpha && alpha <= alphaHigh && betaLow <= beta && beta <= betaHigh;
    }
};

// Watches a search that runs on a thread of a parallel search, from that thread.
class SearchWatch {
  public:
    virtual ~SearchWatch() = default;
    // Called every poll interval with the nodes made since the last call and the subtree's
    // result so far; false gives the subtree up (Stopped()).
    virtual bool KeepGoing(std::uint64_t newNodes, const SubtreeResult& sofar) = 0;
};

// How often a parallel search split nodes among its threads (Split.h), for the tests.
struct SplitStats {
    std::uint64_t opened = 0;
    std::uint64_t cutShort = 0;  // a child cut before the last
};

class SplitHub;
struct SplitPoint;
class ThreadWatch;

class Engine {
  public:
    // control may be null.
    explicit Engine(const SearchRequest& request, SearchControl* control = nullptr);
    // A thread of a parallel search of origin's root: the same position, rules, depth and root
    // candidates, watched by watch instead of a control, splitting nodes through hub
    // (Split.h).
    Engine(const Engine& origin, ThreadWatch& watch, SplitHub& hub);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The position as the engine holds it (the side to move included).
    Position Board() const;
    int Label(Point place) const { return position_.LabelAt(place); }
    ::Move MoveOf(const RootChild& child) const;

    // The candidates of the position, whole, in the enumeration order.
    const RootTree& ExpandRoot();
    // Nodes at each ply 1..maxPly of the full tree from the position.
    std::vector<std::uint64_t> CountTree(int maxPly);
    // The search to `depth` from the position and the choice: the chosen child of Root(), or
    // null when the side to move has no move or the stop flag was seen (Stopped()).
    const RootChild* SearchAndChoose(int depth);
    // Picks a child of Root() by its scores and the tie-breaks (the root scored as the best of
    // them).
    const RootChild* ChooseMove();
    RootTree& Root() { return root_; }
    bool Stopped() const { return stopped_; }
    // Candidate nodes counted since the last search or expansion began (the root excluded).
    std::uint64_t NodesCreated() const { return nodes_; }

    // For the tests: the first step of a capture by the piece on current, stepping in
    // direction d and capturing in direction k (d: approach, 10 - d: withdrawal).
    bool CanCaptureStep(Point current, Direction d, Direction k) const;
    // The candidates of the position as the search lists them below the root, and as it sums
    // them up where they are leaves (none while a side has no piece, like a node of the tree).
    std::vector<Move> ListedCandidates();
    LeafSummary SummariseCandidates() const;
    bool MoveStackIsEmpty() const { return moves_.empty(); }

    // The subtree of Root().children[index] searched with the bounds alpha and beta (for the
    // parallel search; Root() listed and the depth set by the search that runs it).
    SubtreeResult SearchSubtree(std::size_t index, std::int32_t alpha, std::int32_t beta);
    // For the tests: with several threads, the search goes parallel however small its first
    // subtree (else a tree whose first subtree is small is searched on one thread), and splits
    // nodes however small their children.
    void ParallelizeSmallTrees() {
        smallSubtree_ = 0;
        splitMinNodes_ = 0;
    }
    // Of the last search, summed over its threads.
    const SplitStats& Splits() const { return splits_; }
    // Helps split's owner with its children, from hub (Split.cpp).
    void Help(SplitPoint& split);

  private:
    // Appends the candidates of toMove on board to moves_, in order.
    void ListCandidates(const BitBoard& board, Side toMove);
    void ListRootCandidates();
    // With a cache, a capture position's summary is looked up there first, and kept there.
    LeafSummary Summarise(const BitBoard& board, Side toMove, LeafCache* cache = nullptr) const;

    // Processes a node below the root, its move played on board, toMove to move: its
    // candidates counted, searched and backed up, then the bounds and the cut-off (cut: the
    // node's later siblings are given up). Returns the node's score.
    std::int32_t Visit(const ScoredBoard& board, Side toMove, int ply, bool firstChild, bool& cut);
    std::int32_t SearchChildren(const ScoredBoard& board, Side toMove, int ply, std::size_t begin,
                                std::size_t end);
    void SearchRoot();
    // The root's subtrees begin..end-1, one after the other, each with the bounds the earlier
    // ones left.
    void SearchInTurn(std::size_t begin, std::size_t end);
    // The root's subtrees searched by threads_ threads (ParallelRoot.cpp): the same scores and
    // the same node count as one after the other.
    void SearchRootInParallel();
    void SearchWithHub(SplitHub& hub);
    // The children begin..end-1 of a node of ply, its first child searched, shared with the
    // idle threads and backed up into backUp in order to the first cut (Split.cpp).
    std::int32_t SplitRest(const ScoredBoard& board, Side toMove, int ply, std::size_t begin,
                           std::size_t end, BackUp& backUp);
    void SearchSplitChild(SplitPoint& split, std::size_t k);
    // Sets the node count, the nodes not yet published kept as they are.
    void Rebase(std::uint64_t nodes);
    void CountBelow(const BitBoard& board, Side toMove, int ply,
                    std::vector<std::uint64_t>& counts);
    // Publishes the node count and reads the stop flag, every kPollInterval nodes.
    void Poll();
    void PollNow();

    // The static scores of leaves found at ply: a plain move's is the position's before it,
    // a capture's the material once its victims are gone.
    std::int32_t PlainLeafScore(const ScoredBoard& board, int ply) const;
    std::int32_t CaptureLeafScore(const ScoredBoard& board, Side mover, int victims, int ply) const;
    bool VelaLeaves(int piecesA, int piecesB) const;
    // The score of a node whose candidates are the leaves summed up in leaves.
    std::int32_t LeafParentScore(const ScoredBoard& board, Side toMove, int ply,
                                 const LeafSummary& leaves) const;

    const RootChild* ChooseByApproach() const;
    const RootChild* ChooseSafeMove();
    bool DestinationOffersCapture(Point destination) const;
    std::int32_t NearestEnemyDistance(Point p, const std::vector<int>& enemyLabels) const;

    Position position_;
    BitBoard board_;
    const TreeRules rules_;
    const bool advanced_;
    const int threads_;
    SearchControl* const control_;
    SearchWatch* const watch_;
    ThreadWatch* const thread_;
    SplitHub* const hub_;

    RootTree root_;
    std::vector<Move> moves_;
    std::int32_t alpha_ = kLostScore;
    std::int32_t beta_ = kWonScore;
    int depth_ = 0;
    bool singleMove_ = false;
    bool stopped_ = false;
    std::uint64_t nodes_ = 0;
    std::uint64_t nextPoll_ = 0;
    std::uint64_t smallSubtree_;
    std::uint64_t splitMinNodes_;
    SplitStats splits_;
    LeafCache leafCache_;
    // For a watched subtree: the decisions' bounds so far, whether the subtree has set beta
    // itself, and the nodes the watch was told of.
    SubtreeResult window_;
    bool betaOwn_ = false;
    std::uint64_t nodesWatched_ = 0;
};

}  // namespace computer_detail
