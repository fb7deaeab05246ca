// Making the candidates of one node: plain moves, and capture chains tried step by step on the
// search's copy of the position and taken back; playing a candidate and taking it back;
// freeing nodes; counting the full tree.

#include <cassert>

#include "bench/previous/Searcher.h"

namespace previous_engine {

namespace {

// The order in which plain moves leave a point.
constexpr Direction kPlainMoveOrder[8] = {kEast,      kWest,      kNorth,     kSouth,
                                          kSouthEast, kSouthWest, kNorthEast, kNorthWest};

// A node's count is published, and the stop flag read, once every this many nodes.
constexpr std::uint64_t kPollMask = 4096 - 1;

// The evaluation's place value of each place: kDiagonalPlaceValue on an interior point with
// diagonals, kInteriorPlaceValue on one without, 0 on the edge.
struct PlaceValues {
    // Indexed by Point, 0 to kPointCount - 1; an edge point keeps 0.
    std::int32_t of[kPointCount];
};
// Built at compile time. The diagonal test looks only at the south-west and north-east neighbours,
// and it is tried before the interior test, so a point passing both gets kDiagonalPlaceValue.
constexpr PlaceValues MakePlaceValues() {
    PlaceValues values{};
    for (Point p = 0; p < kPointCount; ++p) {
        const bool diagonal =
            Neighbour(p, kSouthWest) != kNoPoint && Neighbour(p, kNorthEast) != kNoPoint;
        const bool interior = Neighbour(p, kNorth) != kNoPoint &&
                              Neighbour(p, kSouth) != kNoPoint && Neighbour(p, kWest) != kNoPoint &&
                              Neighbour(p, kEast) != kNoPoint;
        values.of[p] = diagonal ? kDiagonalPlaceValue : interior ? kInteriorPlaceValue : 0;
    }
    return values;
}
constexpr PlaceValues kPlaceValue = MakePlaceValues();

}  // namespace

// The board is copied from the request, and CountBoard then derives the piece counts and
// placeTerm_ from it, so the incremental updates below start from matching totals.
Searcher::Searcher(const SearchRequest& request, SearchControl* control)
    : board_(request.position),
      velaMatch_(request.velaMatch),
      handicap_(request.handicap),
      advanced_(request.level == Level::Advanced),
      control_(control) {
    CountBoard();
}

// Only the counts change; the caller empties the point itself. placeTerm_ is kept from side a's
// view: removing an a piece from a diagonal point lowers it by kDiagonalPlaceValue, removing a b
// piece there raises it by the same.
void Searcher::RemovePiece(Side side, Point p) {
    const bool a = side == Side::A;
    --(a ? piecesA_ : piecesB_);
    placeTerm_ -= a ? kPlaceValue.of[p] : -kPlaceValue.of[p];
}

// The inverse of RemovePiece, so a remove and then an add on the same point leave both counts and
// placeTerm_ as they were; UndoTrialStep and TakeBackCandidate rely on this.
void Searcher::AddPiece(Side side, Point p) {
    const bool a = side == Side::A;
    ++(a ? piecesA_ : piecesB_);
    placeTerm_ += a ? kPlaceValue.of[p] : -kPlaceValue.of[p];
}

// Piece counts are untouched; only the place term moves by the value gained. Example: an a piece
// going from an edge point (0) to a diagonal point adds kDiagonalPlaceValue, and the same move by
// b subtracts it.
void Searcher::MovePiece(Side side, Point from, Point to) {
    const int gain = kPlaceValue.of[to] - kPlaceValue.of[from];
    placeTerm_ += side == Side::A ? gain : -gain;
}

// Recounts from scratch; ExpandRoot, CountTree and SearchAndChoose call it before building a tree,
// so counts left by an earlier use do not carry over.
void Searcher::CountBoard() {
    piecesA_ = 0;
    piecesB_ = 0;
    placeTerm_ = 0;
    for (Point p = 0; p < kPointCount; ++p)
        if (const std::optional<Side> owner = Owner(board_.At(p))) AddPiece(*owner, p);
}

// Relaxed loads and stores carry only the two values themselves. Poll never clears stopped_, so
// once a stop is seen the searcher stays stopped.
void Searcher::Poll() {
    if (control_ == nullptr) return;
    control_->nodes.store(nodesCreated_, std::memory_order_relaxed);
    if (control_->stop.load(std::memory_order_relaxed)) stopped_ = true;
}

// Candidates come in mover order, then in kPlainMoveOrder, one for each empty neighbour. The trial
// history is cleared so that Evaluate finds no capture record and adds the place term, and
// plainMoves_ makes NewCandidate leave victims and captured empty.
CandidateNode* Searcher::ExpandPlainMoves(const Movable& movers, bool evaluateLeaves,
                                          std::uint8_t ply) {
    trialMoves_.ClearHistory();
    plainMoves_ = true;
    // Every plain leaf is scored on the board without its move, so one score serves them all.
    bool scored = false;
    std::int32_t score = 0;
    for (Point p : movers) {
        for (Direction d : kPlainMoveOrder) {
            const Point n = Neighbour(p, d);
            if (n == kNoPoint || !board_.IsEmptyAt(n)) continue;
            CandidateNode* node = NewCandidate(p, n);
            if (evaluateLeaves) {
                if (!scored) {
                    // Evaluate runs at most once per expansion, and only if some mover has a free
                    // neighbour.
                    score = Evaluate(ply);
                    scored = true;
                }
                node->score = score;
            }
        }
    }
    return newCandidates_.Take();
}

CandidateNode* Searcher::ExpandCaptures(const Movable& movers, bool evaluateLeaves,
                                        std::uint8_t ply) {
    trialMoves_.ClearHistory();
    plainMoves_ = false;
    for (Point p : movers) {
        // path_ starts empty for each mover, so one mover's chain points never bar another mover's
        // steps.
        path_.Clear();
        ExploreChain(p, p, evaluateLeaves, ply);
    }
    trialMoves_.ClearHistory();
    return newCandidates_.Take();
}

// The same test ExploreChain makes inline. For an approach (k == d) the piece beyond next along d
// must be an enemy, and the step is refused when the point behind current is path_.Second(), the
// point the chain came from, that is when it would carry on straight in the previous step's
// direction. For a withdrawal the enemy must sit behind current.
bool Searcher::CanCaptureStep(Point current, Direction d, Direction k) const {
    const Point n = Neighbour(current, d);
    if (n == kNoPoint || !board_.IsEmptyAt(n) || path_.Contains(n)) return false;
    const Point behind = Neighbour(current, Opposite(d));
    if (k == d) {
        const Point beyond = Neighbour(n, d);
        return beyond != kNoPoint && board_.IsEnemy(beyond) &&
               (behind == kNoPoint || behind != path_.Second());
    }
    return behind != kNoPoint && board_.IsEnemy(behind);
}

void Searcher::CaptureLine(Direction k, Point first, bool singleOnly) {
    // The line is measured before any of its pieces is removed, and recorded farthest first.
    const Content enemy = PieceOf(Other(board_.sideToMove));
    Point line[kColumns];
    int n = 0;
    // With singleOnly (the restriction) the walk stops after the adjacent victim; otherwise it
    // runs until the board edge or a point that is not an enemy piece.
    for (Point p = first; p != kNoPoint && board_.At(p) == enemy; p = Neighbour(p, k)) {
        line[n++] = p;
        if (singleOnly) break;
    }
    // Removing from the far end gives the farthest-first order that the captured lists keep; each
    // victim's count and place value leave with it.
    for (int i = n - 1; i >= 0; --i) {
        trialMoves_.AddCaptured(line[i]);
        board_.Set(line[i], Content::Empty);
        RemovePiece(Other(board_.sideToMove), line[i]);
    }
}

// The sixteen (step, capture) pairs are tried step direction by step direction, approach
// before withdrawal; a step's exploration restores the board and the path, so its neighbours
// are read once for both pairs.
void Searcher::ExploreChain(Point origin, Point current, bool evaluateLeaves, std::uint8_t ply) {
    const Content enemy = PieceOf(Other(board_.sideToMove));
    const bool singleCapture = velaMatch_ && handicap_.VelaSideToMove(board_.sideToMove);
    // The path below current does not change while current's steps are explored.
    const Point previous = path_.Second();
    for (Direction d : kStepDirections) {
        const Point next = Neighbour(current, d);
        if (next == kNoPoint || !board_.IsEmptyAt(next) || path_.Contains(next)) continue;
        const Point behind = Neighbour(current, Opposite(d));
        const Point beyond = Neighbour(next, d);
        // Approach moves along d and takes the enemy line starting beyond next; withdrawal moves
        // along d away from the enemy behind current and takes that line in the opposite
        // direction. A step that fits both is tried twice, as two candidates.
        if (beyond != kNoPoint && board_.At(beyond) == enemy &&
            (behind == kNoPoint || behind != previous))
            TryCaptureStep(origin, current, next, d, beyond, evaluateLeaves, ply, singleCapture);
        if (behind != kNoPoint && board_.At(behind) == enemy)
            TryCaptureStep(origin, current, next, Opposite(d), behind, evaluateLeaves, ply,
                           singleCapture);
    }
    // Takes back the step that brought the piece to current; in the outermost call, from the
    // mover's own point, every step has already been undone and this does nothing. The pop leaves
    // the caller's path as it was before the step.
    UndoTrialStep();
    if (!path_.IsEmpty() && path_.Top() == current) path_.Pop();
}

// One capturing step from current to next taking the line from firstVictim in direction k,
// its candidate, and the chain's continuation (or the step taken back at once).
void Searcher::TryCaptureStep(Point origin, Point current, Point next, Direction k,
                              Point firstVictim, bool evaluateLeaves, std::uint8_t ply,
                              bool singleCapture) {
    // The record opens at the start point; what CaptureLine removes is booked to it until
    // SetRecordEnd closes it at next.
    trialMoves_.BeginRecord(current);
    // The origin is pushed on the first step only; later steps start from a point already on the
    // path.
    if (!path_.Contains(current)) path_.Push(current);
    board_.Set(next, board_.At(current));
    board_.Set(current, Content::Empty);
    MovePiece(board_.sideToMove, current, next);
    CaptureLine(k, firstVictim, handicap_.restriction);
    // Every step of a chain is its own candidate: a chain of three steps yields three candidates
    // with the same origin, the later ones carrying the earlier steps' victims too.
    CandidateNode* node = NewCandidate(origin, next);
    if (!path_.Contains(next)) path_.Push(next);
    trialMoves_.SetRecordEnd(next);
    // Only the root's candidates become Moves, so only they need the chain's points.
    if (ply == 0) CopyChainPath();
    if (evaluateLeaves) node->score = Evaluate(ply);
    // Under the Vela handicap the chain ends after one step: the step is taken back here instead
    // of continued.
    if (singleCapture) {
        UndoTrialStep();
        if (!path_.IsEmpty() && path_.Top() == next) path_.Pop();
    } else {
        ExploreChain(origin, next, evaluateLeaves, ply);
    }
}

// Relies on board_.sideToMove still being the side that made the step. The piece, its end point
// and the victims are all restored, leaving counts and placeTerm_ as before the step.
void Searcher::UndoTrialStep() {
    if (trialMoves_.IsEmpty()) return;
    const TrialMoves::Record& r = trialMoves_.Top();
    const Side mover = board_.sideToMove;
    const Side other = Other(mover);
    board_.Set(r.start, PieceOf(mover));
    board_.Set(r.end, Content::Empty);
    MovePiece(mover, r.end, r.start);
    const std::uint8_t* captured = trialMoves_.Captured();
    for (int i = r.capturedBegin; i < r.capturedEnd; ++i) {
        board_.Set(captured[i], PieceOf(other));
        AddPiece(other, captured[i]);
    }
    trialMoves_.PopRecord();
}

CandidateNode* Searcher::NewCandidate(Point origin, Point destination) {
    CandidateNode* node = pool_.NewNode();
    // Polls on every 4096th node: at nodesCreated_ of 4096, 8192 and so on.
    if ((++nodesCreated_ & kPollMask) == 0) Poll();
    node->origin = static_cast<std::uint8_t>(origin);
    node->destination = static_cast<std::uint8_t>(destination);
    if (!plainMoves_) {
        // victims counts every point the chain has taken so far, not only this step's: steps
        // taking 2 and then 1 piece give the second candidate 3.
        node->victims = static_cast<std::uint8_t>(trialMoves_.CapturedCount());
        // Leaves at the search's last ply are scored but never played, so their lists are skipped;
        // records are copied newest first, matching the captured field's order.
        if (!leavesOnly_) {
            const std::uint8_t* captured = trialMoves_.Captured();
            for (int r = trialMoves_.Count() - 1; r >= 0; --r) {
                const TrialMoves::Record& record = trialMoves_.At(r);
                for (int i = record.capturedBegin; i < record.capturedEnd; ++i)
                    pool_.Append(node->captured, captured[i]);
            }
        }
    }
    // Appending at the tail keeps candidates in the order they are made, which settles ties in
    // ChooseMove and ChooseByApproach.
    if (newCandidates_.tail != nullptr)
        newCandidates_.tail->nextSibling = node;
    else
        newCandidates_.head = node;
    newCandidates_.tail = node;
    return node;
}

void Searcher::CopyChainPath() {
    // Called right after NewCandidate, so tail is the step just made; path_ is read top down,
    // giving destination first and origin last.
    CandidateNode* node = newCandidates_.tail;
    assert(node != nullptr);
    for (int i = path_.Count() - 1; i >= 0; --i)
        pool_.Append(node->path, static_cast<std::uint8_t>(path_.At(i)));
}

// The origin is emptied before the destination is written: a chain may end on a point that
// one of its own steps emptied.
void Searcher::PlayCandidate(const CandidateNode* node, Side mover) {
    const Side other = Other(mover);
    board_.Set(node->origin, Content::Empty);
    node->captured.ForEach([this, other](std::uint8_t p) {
        board_.Set(p, Content::Empty);
        RemovePiece(other, p);
    });
    board_.Set(node->destination, PieceOf(mover));
    MovePiece(mover, node->origin, node->destination);
}

void Searcher::TakeBackCandidate(const CandidateNode* node, Side mover) {
    const Side other = Other(mover);
    // The reverse order of PlayCandidate: the destination is emptied first and the victims written
    // last, so if the destination was one of them it gets its enemy piece back.
    board_.Set(node->destination, Content::Empty);
    board_.Set(node->origin, PieceOf(mover));
    MovePiece(mover, node->destination, node->origin);
    node->captured.ForEach([this, other](std::uint8_t p) {
        board_.Set(p, PieceOf(other));
        AddPiece(other, p);
    });
}

// Frees a sibling chain from first on, reading each next link before its node goes back to the
// pool; children are not followed.
void Searcher::DestroySiblings(CandidateNode* first) {
    while (first != nullptr) {
        CandidateNode* next = first->nextSibling;
        pool_.DeleteNode(first);
        first = next;
    }
}

// Frees the children, recursively, before the node itself.
void Searcher::DestroyTree(CandidateNode* node) {
    for (CandidateNode* c = node->firstChild; c != nullptr;) {
        CandidateNode* next = c->nextSibling;
        DestroyTree(c);
        c = next;
    }
    pool_.DeleteNode(node);
}

void Searcher::ReleaseTree() {
    if (treeRoot_ != nullptr) DestroyTree(treeRoot_);
    treeRoot_ = nullptr;
    DestroySiblings(newCandidates_.Take());
}

// A Movable holds either plain movers or capturing ones, and its plainMoves flag picks the
// expansion.
CandidateNode* Searcher::Expand(const Movable& movable, std::uint8_t ply, bool evaluateLeaves) {
    return movable.plainMoves ? ExpandPlainMoves(movable, evaluateLeaves, ply)
                              : ExpandCaptures(movable, evaluateLeaves, ply);
}

// Root candidates are made without scores, and their parent links are set here. When a side has no
// pieces or no mover, the root has no children.
const CandidateNode* Searcher::ExpandRoot() {
    ReleaseTree();
    CountBoard();
    nodesCreated_ = 0;
    treeRoot_ = pool_.NewNode();
    if (piecesA_ > 0 && piecesB_ > 0) {
        const Movable movable = ComputeMovable(board_, handicap_);
        if (!movable.IsEmpty()) treeRoot_->firstChild = Expand(movable, 0, false);
    }
    for (CandidateNode* c = treeRoot_->firstChild; c != nullptr; c = c->nextSibling)
        c->parent = treeRoot_;
    return treeRoot_;
}

std::vector<std::uint64_t> Searcher::CountTree(int maxPly) {
    ReleaseTree();
    CountBoard();
    nodesCreated_ = 0;
    // A negative maxPly gives an empty vector, and nothing is counted.
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(maxPly > 0 ? maxPly : 0), 0);
    CountSubtree(counts, 0);
    return counts;
}

// counts[ply] gathers the candidates made at that ply over the whole tree, each step of a capture
// chain included. Example: maxPly 2 gives counts[0] the candidates of the side to move and
// counts[1] the sum of the replies to each of them.
void Searcher::CountSubtree(std::vector<std::uint64_t>& counts, int ply) {
    if (ply >= static_cast<int>(counts.size()) || piecesA_ == 0 || piecesB_ == 0) return;
    const Movable movable = ComputeMovable(board_, handicap_);
    if (movable.IsEmpty()) return;
    const auto before = nodesCreated_;
    CandidateNode* first = Expand(movable, static_cast<std::uint8_t>(ply), false);
    counts[static_cast<std::size_t>(ply)] += nodesCreated_ - before;
    // The deepest counted ply is made but not played.
    if (ply + 1 < static_cast<int>(counts.size())) {
        const Side side = board_.sideToMove;
        for (CandidateNode* c = first; c != nullptr; c = c->nextSibling) {
            PlayCandidate(c, side);
            // Flipped by hand because PlayCandidate leaves sideToMove alone; restored before the
            // take-back and the next sibling.
            board_.sideToMove = Other(side);
            CountSubtree(counts, ply + 1);
            board_.sideToMove = side;
            TakeBackCandidate(c, side);
        }
    }
    // This level's candidates are freed only after every subtree under them has been counted.
    DestroySiblings(first);
}

}  // namespace previous_engine
