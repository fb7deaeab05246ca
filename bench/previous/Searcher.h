#pragma once

// The previous engine's work on its own copy of a position: the candidate tree, the search
// and the choice. PreviousEngine.h is the interface; this class is its machinery, open to the
// cross-check tests.
//
// The tree is grown depth first on the copy: every candidate is played in place and taken
// back, nothing else is copied. Points are places throughout; labels appear only where a
// result leaves the search (Label) and in the tie-break on distances.
//
// The enumeration is part of the behaviour: children come in a fixed order (captures
// depth-first with every prefix of every chain as a candidate, approach before withdrawal,
// pieces listed twice in the movable list explored twice; plain moves per piece east, west,
// north, south, south-east, south-west, north-east, north-west), and the search and its
// tie-breaks follow that order, so two searches of one position choose the same move after
// creating the same number of nodes.

#include <cstdint>
#include <vector>

#include "bench/previous/CandidateNode.h"
#include "bench/previous/TrialMoves.h"
#include "computer/Computer.h"

namespace previous_engine {

// Scores, seen from side a.
constexpr std::int32_t kWonScore = 32767;
constexpr std::int32_t kLostScore = -32768;
constexpr std::int32_t kLosingThreshold = -32000;  // at or below: every line loses
constexpr std::int32_t kPieceValue = 1000;
constexpr std::int32_t kDiagonalPlaceValue = 20;
constexpr std::int32_t kInteriorPlaceValue = 10;
constexpr std::int32_t kNoEnemyDistance = 32000;

class Searcher {
  public:
    // The copy of request.position is taken with its marks removed; control may be null.
    explicit Searcher(const SearchRequest& request, SearchControl* control = nullptr);
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // The position as the search has it between operations (the side to move included).
    const Position& Board() const { return board_; }
    int Label(std::uint8_t place) const { return board_.LabelAt(place); }
    std::vector<int> Labels(const PlaceList& places) const;
    // A candidate of the root as the computer's move, by labels.
    Move MoveOf(const CandidateNode* node) const;

    // Expands the root of a new tree: its children in the enumeration order.
    const CandidateNode* ExpandRoot();
    // Nodes at each ply 1..maxPly of the full tree from the position.
    std::vector<std::uint64_t> CountTree(int maxPly);
    // The search to `depth` from the position (side a to move) and the choice: the chosen
    // child of Root(), or null when side a has no move or the stop flag was seen (Stopped()).
    const CandidateNode* SearchAndChoose(int depth);
    // Picks a child of Root() by its scores and the tie-breaks (the root scored as the best of
    // them), side a to move.
    const CandidateNode* ChooseMove();
    // A tree of one root child, the given move (captured in the order they are taken), in
    // place of a search: the opening capture.
    const CandidateNode* SetSingleMove(Point origin, Point destination,
                                       const std::vector<Point>& captured);

    CandidateNode* Root() const { return treeRoot_; }
    void ReleaseTree();
    bool Stopped() const { return stopped_; }
    // Candidate nodes made since the last search or expansion began (the root excluded).
    std::uint64_t NodesCreated() const { return nodesCreated_; }
    long LiveNodes() const { return pool_.LiveNodes(); }
    long LiveLinks() const { return pool_.LiveLinks(); }

    // The pieces of the side to move may step from current in direction d capturing in
    // direction k (d: approach, 10 - d: withdrawal) at this point of the chain being explored.
    // ExploreChain makes the same test inline.
    bool CanCaptureStep(Point current, Direction d, Direction k) const;
    // The candidates of the side to move for these movers (the first of a sibling chain, or
    // null), leaves scored when evaluateLeaves; the board, the trial steps and the path are as
    // they were when it returns.
    CandidateNode* ExpandCaptures(const Movable& movers, bool evaluateLeaves, std::uint8_t ply);
    CandidateNode* ExpandPlainMoves(const Movable& movers, bool evaluateLeaves, std::uint8_t ply);
    bool ScratchIsClear() const { return trialMoves_.IsEmpty() && path_.IsEmpty(); }
    void PlayCandidate(const CandidateNode* node, Side mover);
    void TakeBackCandidate(const CandidateNode* node, Side mover);
    // Frees a sibling chain from its first node.
    void DestroySiblings(CandidateNode* first);

  private:
    struct NewCandidates {
        CandidateNode* head = nullptr;
        CandidateNode* tail = nullptr;
        CandidateNode* Take() {
            CandidateNode* first = head;
            *this = NewCandidates{};
            return first;
        }
    };

    // The board's changes during a search, for the counts and the place term.
    void RemovePiece(Side side, Point p);
    void AddPiece(Side side, Point p);
    void MovePiece(Side side, Point from, Point to);
    void CountBoard();

    CandidateNode* Expand(const Movable& movable, std::uint8_t ply, bool evaluateLeaves);
    void ExploreChain(Point origin, Point current, bool evaluateLeaves, std::uint8_t ply);
    void TryCaptureStep(Point origin, Point current, Point next, Direction k, Point firstVictim,
                        bool evaluateLeaves, std::uint8_t ply, bool singleCapture);
    void CaptureLine(Direction k, Point first, bool singleOnly);
    void UndoTrialStep();
    CandidateNode* NewCandidate(Point origin, Point destination);
    void CopyChainPath();
    // Publishes the node count and reads the stop flag.
    void Poll();
    void CountSubtree(std::vector<std::uint64_t>& counts, int ply);
    void DestroyTree(CandidateNode* node);

    // Processes node (its move on the board, the side to move the one after it) and, in turn,
    // its later siblings; every move it plays is taken back before it returns.
    void Search(CandidateNode* node, std::uint8_t ply);
    void ExpandAndScore(CandidateNode* node, std::uint8_t ply);
    // Static score of the board as it stands; ply is that of the node being expanded.
    std::int32_t Evaluate(std::uint8_t ply) const;
    // Best (maximising) or worst score of a sibling chain; frees it below the root.
    std::int32_t BackUpScore(CandidateNode* first, bool maximising, std::uint8_t ply);
    const CandidateNode* ChooseByApproach() const;
    const CandidateNode* ChooseSafeMove();
    bool DestinationOffersCapture(Point destination) const;
    // The distance in rows plus columns, between labels, from p to the nearest enemy.
    std::int32_t NearestEnemyDistance(Point p, const std::vector<int>& enemyLabels) const;

    Position board_;
    const bool velaMatch_;
    const Handicap handicap_;
    const bool advanced_;
    SearchControl* const control_;

    CandidatePool pool_;
    NewCandidates newCandidates_;
    CandidateNode* treeRoot_ = nullptr;
    TrialMoves trialMoves_;
    TrialPath path_;
    std::int32_t alpha_ = kLostScore;
    std::int32_t beta_ = kWonScore;
    std::uint8_t depth_ = 0;
    bool singleMove_ = false;
    bool stopped_ = false;
    std::uint64_t nodesCreated_ = 0;
    // The expansion running is of plain moves: its nodes capture nothing.
    bool plainMoves_ = false;
    // The expansion running makes leaves of the search: their point lists are not kept.
    bool leavesOnly_ = false;
    // The pieces of each side, and the place term of the evaluation (side a's place values
    // minus side b's), kept up to date with the board while a search runs.
    int piecesA_ = 0;
    int piecesB_ = 0;
    std::int32_t placeTerm_ = 0;
};

}  // namespace previous_engine
