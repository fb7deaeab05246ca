#pragma once

// The computer player, side a in a game against the computer.
//
// Its turn runs on a worker thread of its own. It counts the pieces to fix the depth of the
// search, grows a tree of candidate moves depth first on the live board (every move is played
// in place and taken back; nothing is copied), scores the leaves statically, backs the scores
// up by minimax with a shallow alpha-beta cut-off, and chooses one child of the root by
// tie-breaks that depend on the kind of moves available. The chosen move is logged at once and
// played on the board only when the person confirms it (ApplyChosenMove), which also releases
// the tree.
//
// The enumeration is part of the behaviour: children come in a fixed order (captures
// depth-first with every prefix of every chain as a candidate, approach before withdrawal,
// pieces listed twice in `movable` explored twice), and the search and its tie-breaks follow
// that order, so two turns on the same position always choose the same move after creating
// the same number of nodes.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "computer/CandidateNode.h"
#include "computer/TrialMoves.h"
#include "session/GameSession.h"

// Scores, seen from side a.
constexpr std::int32_t kWonScore = 32767;
constexpr std::int32_t kLostScore = -32768;
constexpr std::int32_t kLosingThreshold = -32000;  // at or below: every line loses
constexpr std::int32_t kPieceValue = 1000;
constexpr std::int32_t kDiagonalPlaceValue = 20;
constexpr std::int32_t kInteriorPlaceValue = 10;
constexpr std::int32_t kNoEnemyDistance = 32000;

// The depth schedule: the deepest ply expanded, from the pieces on the board at the turn.
int SearchDepthFor(int pieces, bool velaRestriction);

class ComputerPlayer : public ComputerTurn {
  public:
    explicit ComputerPlayer(GameSession& game);
    ~ComputerPlayer() override;
    ComputerPlayer(const ComputerPlayer&) = delete;
    ComputerPlayer& operator=(const ComputerPlayer&) = delete;

    // ComputerTurn.
    void WorkerProcedure() override;
    void ApplyChosenMove() override;
    void ReleaseTree() override;
    bool HasChosenMove() const override { return chosen != nullptr; }
    ShownMove ChosenMove() const override;
    void RequestStop() override { stop_.store(true, std::memory_order_relaxed); }
    void ClearStop() override { stop_.store(false, std::memory_order_relaxed); }
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }

    // The turn, side a to move: 'O' with a chosen move (logged), or 'S' when side a has no move
    // and the next game has begun. After a stop request: the board as it was, nothing logged.
    char PlayComputerTurn();
    // The turn up to its ending: the depth, then the opening capture of a full board or the
    // search and the choice (move line logged). False when side a has no move (or on a stop).
    bool FindMove();
    // With all 44 pieces on the board: makes the opening capture keyed by label the chosen
    // move when the position fits it (12, 13, 14 or 23). False when it does not fit.
    bool PlayOpeningCapture(int key);
    // The search to `depth` from the position (side a to move) and the choice; false when
    // side a has no move (or on a stop).
    bool SearchAndChoose();

    // Candidate enumeration for the side to move; the nodes end up in newCandidates.
    void ExpandCaptures(const PointList& movers, bool evaluateLeaves, std::uint8_t ply);
    void ExpandPlainMoves(const PointList& movers, bool evaluateLeaves, std::uint8_t ply);
    void ExploreChain(BoardPoint* origin, BoardPoint* current, bool evaluateLeaves,
                      std::uint8_t ply);
    // May the piece on current step in direction d capturing in direction k (d: approach,
    // 10 - d: withdrawal) at this point of the chain? ExploreChain makes the same test inline.
    bool CanCaptureStep(BoardPoint* current, Direction d, Direction k) const;
    void UndoTrialStep();
    CandidateNode* NewCandidate(BoardPoint* origin, BoardPoint* destination);
    void CopyChainPath();
    void PlayCandidate(const CandidateNode* node, char mover);
    void TakeBackCandidate(const CandidateNode* node, char mover);
    void DestroyCandidate(CandidateNode* node);
    // Frees a sibling chain from its first node.
    void DestroySiblings(CandidateNode* first);

    // Processes node (its move on the board, sideToMove the side to move after it) and, in
    // turn, its later siblings; every move it plays is taken back before it returns.
    void Search(CandidateNode* node, std::uint8_t ply);
    // Static score of the board as it stands; ply is that of the node being expanded.
    std::int32_t Evaluate(std::uint8_t ply);
    // Best (mode 'A') or worst ('I') score of a sibling chain; frees it below the root.
    std::int32_t BackUpScore(CandidateNode* first, char mode, std::uint8_t ply);
    // Picks `chosen` among the root's children and writes its move line.
    void ChooseMove();
    static std::int32_t NearestEnemyDistance(const BoardPoint* p, const PointList& list);

    // The move line of a candidate of the root, without line end: "joueur a: 13->22:40,31,".
    std::string MoveLine(const CandidateNode* node) const;
    BoardPoint* Point(std::uint8_t label) const { return board.byIndex[label]; }

    // Counts the board as it stands for the search, which keeps the counts up to date; every
    // entry point that expands or searches calls it first.
    void CountBoard();
    // Nodes at each ply 1..maxPly of the full tree from the position (side to move as set).
    std::vector<std::uint64_t> CountTree(int maxPly);
    // Expands the root of a new tree (children in newCandidates' order under treeRoot).
    CandidateNode* ExpandRoot();

    long LiveNodes() const { return pool_.LiveNodes(); }
    long LiveLinks() const { return pool_.LiveLinks(); }

    struct NewCandidates {
        CandidateNode* head = nullptr;
        CandidateNode* tail = nullptr;
        std::int32_t count = 0;
        void Clear() { *this = NewCandidates{}; }
    };

    NewCandidates newCandidates;
    CandidateNode* treeRoot = nullptr;
    TrialMoves trialMoves;
    CandidateNode* chosen = nullptr;
    GameSession& game;
    Rules& rules;
    Board& board;
    std::int32_t alpha = kLostScore;
    std::int32_t beta = kWonScore;
    std::uint8_t depth = 0;
    const char perspective = 'A';
    bool singleMove = false;
    // Candidate nodes made since the last search began (the root excluded).
    std::uint64_t nodesCreated = 0;

  private:
    // The board's changes during a search, for the counts and the place term.
    void RemovePiece(char side, const BoardPoint* p) {
        const bool a = Upper(side) == 'A';
        --(a ? piecesA_ : piecesB_);
        placeTerm_ -= a ? placeValue_[p->index] : -placeValue_[p->index];
    }
    void AddPiece(char side, const BoardPoint* p) {
        const bool a = Upper(side) == 'A';
        ++(a ? piecesA_ : piecesB_);
        placeTerm_ += a ? placeValue_[p->index] : -placeValue_[p->index];
    }
    void MovePiece(char side, const BoardPoint* from, const BoardPoint* to) {
        const int gain = placeValue_[to->index] - placeValue_[from->index];
        placeTerm_ += Upper(side) == 'A' ? gain : -gain;
    }
    void CaptureLine(Direction k, BoardPoint* first, bool singleOnly);
    void TryCaptureStep(BoardPoint* origin, BoardPoint* current, BoardPoint* next, Direction k,
                        BoardPoint* firstVictim, bool evaluateLeaves, std::uint8_t ply,
                        bool singleCapture);
    void ExpandAndScore(CandidateNode* node, std::uint8_t ply);
    void Expand(std::uint8_t ply, bool evaluateLeaves);
    CandidateNode* ChooseByApproach(CandidateNode* root);
    CandidateNode* ChooseSafeMove(CandidateNode* root);
    bool DestinationOffersCapture(BoardPoint* destination) const;
    void CountSubtree(std::vector<std::uint64_t>& counts, int ply);
    void DestroyTree(CandidateNode* node);
    void WriteMoveLine(const CandidateNode* node);
    // The labels of a root candidate's path, origin first, and of its captures.
    void MoveLabels(const CandidateNode* node, std::vector<int>& path,
                    std::vector<int>& captures) const;

    CandidatePool pool_;
    ChainPath chainPath_;
    std::atomic<bool> stop_{false};
    // The pieces of each side, and the place term of the evaluation (side a's place values
    // minus side b's), kept up to date with the board while a search runs.
    int piecesA_ = 0;
    int piecesB_ = 0;
    std::int32_t placeTerm_ = 0;
    // By label: kDiagonalPlaceValue on an interior point with diagonals, kInteriorPlaceValue
    // on one without, 0 on the edge.
    std::int32_t placeValue_[kPointCount] = {};
    // The expansion running makes leaves of the search: their point lists are not kept.
    bool leavesOnly_ = false;
};
