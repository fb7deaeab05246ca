// Making the candidates of one node: plain moves, and capture chains tried step by step on the
// live board and taken back; playing a candidate and taking it back; freeing nodes.

#include <cassert>

#include "computer/ComputerPlayer.h"

namespace {

// A step direction with the links that lead forward and back along it, in the order of the
// step directions.
struct StepLinks {
    Direction direction;
    // Members are read as current->*forward, so one table entry serves every point; in each entry,
    // backward is the link opposite forward.
    BoardPoint* BoardPoint::*forward;
    BoardPoint* BoardPoint::*backward;
};
// ExploreChain takes a step's next point and the point behind it straight from these links,
// without calling Neighbour.
constexpr StepLinks kStepLinks[8] = {
    {kSouthWest, &BoardPoint::southWest, &BoardPoint::northEast},
    {kSouth, &BoardPoint::south, &BoardPoint::north},
    {kSouthEast, &BoardPoint::southEast, &BoardPoint::northWest},
    {kWest, &BoardPoint::west, &BoardPoint::east},
    {kEast, &BoardPoint::east, &BoardPoint::west},
    {kNorthWest, &BoardPoint::northWest, &BoardPoint::southEast},
    {kNorth, &BoardPoint::north, &BoardPoint::south},
    {kNorthEast, &BoardPoint::northEast, &BoardPoint::southWest},
};

// The order in which plain moves leave a point.
constexpr BoardPoint* BoardPoint::*kPlainMoveLinks[8] = {
    &BoardPoint::east,      &BoardPoint::west,      &BoardPoint::north,     &BoardPoint::south,
    &BoardPoint::southEast, &BoardPoint::southWest, &BoardPoint::northEast, &BoardPoint::northWest};

// Whether a content is an enemy piece, for side a to move (row 0) and side b (row 1).
struct EnemyTable {
    // Indexed by a content byte read as unsigned char, so each of the 256 byte values has an
    // entry.
    bool of[2][256];
};
constexpr EnemyTable MakeEnemyTable() {
    EnemyTable table{};
    for (int c = 0; c < 256; ++c) {
        const char content = static_cast<char>(c);
        // A content is an enemy when it is not empty and Upper of it is not the row's side letter,
        // so both cases of a side's letter count as that side's own.
        table.of[0][c] = content != kEmpty && Upper(content) != 'A';
        table.of[1][c] = content != kEmpty && Upper(content) != 'B';
    }
    return table;
}
// Built at compile time, so IsEnemy is a single table lookup.
constexpr EnemyTable kEnemy = MakeEnemyTable();

const bool* EnemiesOf(char side) {
    // Any side whose Upper form is not 'A' gets row 1.
    return kEnemy.of[Upper(side) == 'A' ? 0 : 1];
}

bool IsEnemy(const BoardPoint* p, const bool* enemies) {
    // The cast keeps a negative char from indexing before the start of the row.
    return enemies[static_cast<unsigned char>(p->content)];
}

}  // namespace

// The vela restriction forces depth 1; otherwise fewer pieces give a deeper search, e.g. 20 pieces
// gives 4 and 7 pieces gives 6.
int SearchDepthFor(int pieces, bool velaRestriction) {
    if (velaRestriction) return 1;
    if (pieces > 30) return 3;
    if (pieces > 15) return 4;
    if (pieces > 7) return 5;
    return 6;
}

ComputerPlayer::ComputerPlayer(GameSession& game)
    : game(game), rules(game.rules), board(game.board) {
    // The destructor clears this link only while it still points here, so a computer registered
    // later on the same game keeps its link.
    game.computer = this;
}

ComputerPlayer::~ComputerPlayer() {
    ReleaseTree();
    if (game.computer == this) game.computer = nullptr;
}

void ComputerPlayer::CountBoard() {
    // The counts and the place term are zeroed here because AddPiece below builds them up from
    // nothing.
    piecesA_ = 0;
    piecesB_ = 0;
    placeTerm_ = 0;
    for (const BoardPoint* p : board.byIndex) {
        // A point with southWest and northEast links scores kDiagonalPlaceValue; any other point
        // with all four orthogonal links scores kInteriorPlaceValue; the rest score 0.
        placeValue_[p->index] = p->southWest != nullptr && p->northEast != nullptr
                                    ? kDiagonalPlaceValue
                                : p->north && p->south && p->west && p->east ? kInteriorPlaceValue
                                                                             : 0;
        if (p->HoldsSide('a')) AddPiece('a', p);
        if (p->HoldsSide('b')) AddPiece('b', p);
    }
}

void ComputerPlayer::ExpandPlainMoves(const PointList& movers, bool evaluateLeaves,
                                      std::uint8_t ply) {
    trialMoves.ClearHistory();
    // Every plain leaf is scored on the board without its move, so one score serves them all.
    bool scored = false;
    std::int32_t score = 0;
    for (BoardPoint* p : movers) {
        for (BoardPoint* BoardPoint::*link : kPlainMoveLinks) {
            BoardPoint* n = p->*link;
            // Only an existing, empty neighbour is a destination, and the order of kPlainMoveLinks
            // fixes the order of the sibling list.
            if (n == nullptr || n->content != kEmpty) continue;
            CandidateNode* node = NewCandidate(p, n);
            if (evaluateLeaves) {
                if (!scored) {
                    // Evaluated on the first candidate only, so a position without plain moves
                    // costs no evaluation.
                    score = Evaluate(ply);
                    scored = true;
                }
                node->score = score;
            }
        }
    }
}

void ComputerPlayer::ExpandCaptures(const PointList& movers, bool evaluateLeaves,
                                    std::uint8_t ply) {
    // History is cleared before and after the expansion, so trial records never leak into another
    // expansion's captured lists.
    trialMoves.ClearHistory();
    for (BoardPoint* p : movers) {
        // Each mover starts with an empty path; the nested ExploreChain calls take back every
        // trial step before returning.
        chainPath_.Clear();
        ExploreChain(p, p, evaluateLeaves, ply);
    }
    trialMoves.ClearHistory();
}

// Whether a step from current in direction d can capture in direction k. When k equals d it is an
// approach, with an enemy beyond the destination. Any other k is tested as a withdrawal, with an
// enemy behind current.
bool ComputerPlayer::CanCaptureStep(BoardPoint* current, Direction d, Direction k) const {
    BoardPoint* n = current->Neighbour(d);
    if (n == nullptr || n->content != kEmpty || chainPath_.Contains(n)) return false;
    const bool* enemies = EnemiesOf(game.sideToMove);
    BoardPoint* behind = current->Neighbour(Opposite(d));
    if (k == d) {
        BoardPoint* beyond = n->Neighbour(d);
        return beyond != nullptr && IsEnemy(beyond, enemies) &&
               (behind == nullptr || behind != chainPath_.Second());
    }
    return behind != nullptr && IsEnemy(behind, enemies);
}

// Removes the enemy run that starts at first and goes in direction k, stopping at a non-enemy or
// the board edge; with singleOnly, only first is removed.
void ComputerPlayer::CaptureLine(Direction k, BoardPoint* first, bool singleOnly) {
    // The line is measured before any of its pieces is removed, and recorded farthest first.
    const bool* enemies = EnemiesOf(game.sideToMove);
    BoardPoint* line[kColumns];
    int n = 0;
    for (BoardPoint* p = first; p != nullptr && IsEnemy(p, enemies); p = p->Neighbour(k)) {
        line[n++] = p;
        if (singleOnly) break;
    }
    const char enemy = OtherSide(game.sideToMove);
    // Removing from the far end records the victims farthest first: victims 1, 2 and 3 steps away
    // are recorded 3, 2, 1.
    for (int i = n - 1; i >= 0; --i) {
        trialMoves.AddCaptured(line[i]);
        line[i]->content = kEmpty;
        RemovePiece(enemy, line[i]);
    }
}

// The sixteen (step, capture) pairs are tried step direction by step direction, approach
// before withdrawal; a step's exploration restores the board and the path, so its neighbours
// are read once for both pairs.
void ComputerPlayer::ExploreChain(BoardPoint* origin, BoardPoint* current, bool evaluateLeaves,
                                  std::uint8_t ply) {
    const bool* enemies = EnemiesOf(game.sideToMove);
    // True only in a vela match with the restriction on and the vela side to move; each chain then
    // stops after one capturing step.
    const bool singleCapture =
        game.velaMatch && game.velaRestriction && Upper(game.sideToMove) == Upper(game.velaSide);
    // The path below current does not change while current's steps are explored.
    const BoardPoint* previous = chainPath_.Second();
    for (const StepLinks& step : kStepLinks) {
        BoardPoint* next = current->*step.forward;
        if (next == nullptr || next->content != kEmpty || chainPath_.Contains(next)) continue;
        BoardPoint* behind = current->*step.backward;
        BoardPoint* beyond = next->*step.forward;
        // Approach: an enemy lies beyond next along the step, unless the step would go straight on
        // from the previous point.
        if (beyond != nullptr && IsEnemy(beyond, enemies) &&
            (behind == nullptr || behind != previous))
            TryCaptureStep(origin, current, next, step.direction, beyond, evaluateLeaves, ply,
                           singleCapture);
        // Withdrawal: an enemy lies behind current. When a step could capture both ways, each way
        // is tried and becomes its own candidate.
        if (behind != nullptr && IsEnemy(behind, enemies))
            TryCaptureStep(origin, current, next, Opposite(step.direction), behind, evaluateLeaves,
                           ply, singleCapture);
    }
    // Takes back the step that brought the piece to current. At the chain's origin the history is
    // empty and nothing is undone.
    UndoTrialStep();
    // Leaves the path as it was before current was reached; on the outermost call this pops the
    // origin.
    if (!chainPath_.IsEmpty() && chainPath_.Top() == current) chainPath_.Pop();
}

// One capturing step from current to next taking the line from firstVictim in direction k,
// its candidate, and the chain's continuation (or the step taken back at once).
void ComputerPlayer::TryCaptureStep(BoardPoint* origin, BoardPoint* current, BoardPoint* next,
                                    Direction k, BoardPoint* firstVictim, bool evaluateLeaves,
                                    std::uint8_t ply, bool singleCapture) {
    // Opens a record starting at current; CaptureLine's captures fall into it, and SetRecordEnd
    // closes it at next.
    trialMoves.BeginRecord(current);
    // The origin joins the path on the chain's first step only.
    if (!chainPath_.Contains(current)) chainPath_.Push(current);
    next->content = current->content;
    current->content = kEmpty;
    MovePiece(game.sideToMove, current, next);
    // Any nonzero velaRestriction limits each capture to the first piece of the line.
    CaptureLine(k, firstVictim, game.velaRestriction != 0);
    // Made after the captures, so its victim count covers every step of the chain so far.
    CandidateNode* node = NewCandidate(origin, next);
    if (!chainPath_.Contains(next)) chainPath_.Push(next);
    trialMoves.SetRecordEnd(next);
    // Only root candidates keep their path.
    if (ply == 0) CopyChainPath();
    if (evaluateLeaves) node->score = Evaluate(ply);
    if (singleCapture) {
        UndoTrialStep();
        if (!chainPath_.IsEmpty() && chainPath_.Top() == next) chainPath_.Pop();
    } else {
        ExploreChain(origin, next, evaluateLeaves, ply);
    }
}

void ComputerPlayer::UndoTrialStep() {
    // A chain's origin has no record to undo.
    if (trialMoves.IsEmpty()) return;
    const TrialMoves::Record& r = trialMoves.Top();
    const char mover = game.sideToMove;
    const char other = OtherSide(mover);
    r.start->content = mover;
    r.end->content = kEmpty;
    MovePiece(mover, r.end, r.start);
    BoardPoint* const* captured = trialMoves.Captured();
    // Each captured point in the top record's range goes back to the other side, both on the board
    // and in the tallies.
    for (int i = r.capturedBegin; i < r.capturedEnd; ++i) {
        captured[i]->content = other;
        AddPiece(other, captured[i]);
    }
    trialMoves.PopRecord();
}

// Takes a node from the pool, fills it from the current trial history and appends it to
// newCandidates.
CandidateNode* ComputerPlayer::NewCandidate(BoardPoint* origin, BoardPoint* destination) {
    CandidateNode* node = pool_.NewNode();
    ++nodesCreated;
    node->origin = static_cast<std::uint8_t>(origin->index);
    node->destination = static_cast<std::uint8_t>(destination->index);
    if (!rules.plainMoves) {
        // The captures of every record in the history, which is the whole chain so far.
        node->victims = static_cast<std::uint8_t>(trialMoves.CapturedCount());
    }
    // Victim points are listed only when leavesOnly_ is false; records are read newest first, so
    // the last step's victims come first.
    if (!rules.plainMoves && !leavesOnly_) {
        BoardPoint* const* captured = trialMoves.Captured();
        for (int r = trialMoves.Count() - 1; r >= 0; --r) {
            const TrialMoves::Record& record = trialMoves.At(r);
            for (int i = record.capturedBegin; i < record.capturedEnd; ++i)
                pool_.Append(node->captured, static_cast<std::uint8_t>(captured[i]->index));
        }
    }
    // Appending at the tail keeps siblings in creation order.
    if (newCandidates.tail != nullptr)
        newCandidates.tail->nextSibling = node;
    else
        newCandidates.head = node;
    newCandidates.tail = node;
    ++newCandidates.count;
    return node;
}

void ComputerPlayer::CopyChainPath() {
    CandidateNode* node = newCandidates.tail;
    assert(node != nullptr);
    // Reads the path from the top down, so node->path holds the latest point first and the origin
    // last.
    for (int i = chainPath_.Count() - 1; i >= 0; --i)
        pool_.Append(node->path, static_cast<std::uint8_t>(chainPath_.At(i)->index));
}

// The origin is emptied before the destination is written: a chain may end on a point that
// one of its own steps emptied.
void ComputerPlayer::PlayCandidate(const CandidateNode* node, char mover) {
    const char other = OtherSide(mover);
    BoardPoint* origin = Point(node->origin);
    BoardPoint* destination = Point(node->destination);
    origin->content = kEmpty;
    node->captured.ForEach([this, other](std::uint8_t label) {
        BoardPoint* p = Point(label);
        p->content = kEmpty;
        RemovePiece(other, p);
    });
    destination->content = mover;
    MovePiece(mover, origin, destination);
}

void ComputerPlayer::TakeBackCandidate(const CandidateNode* node, char mover) {
    const char other = OtherSide(mover);
    BoardPoint* origin = Point(node->origin);
    BoardPoint* destination = Point(node->destination);
    // The destination is emptied before the victims return, since the destination may be one of
    // the victim points.
    destination->content = kEmpty;
    origin->content = mover;
    MovePiece(mover, destination, origin);
    node->captured.ForEach([this, other](std::uint8_t label) {
        BoardPoint* p = Point(label);
        p->content = other;
        AddPiece(other, p);
    });
}

void ComputerPlayer::DestroyCandidate(CandidateNode* node) {
    pool_.DeleteNode(node);
}

void ComputerPlayer::DestroySiblings(CandidateNode* first) {
    while (first != nullptr) {
        // The next link is read before its node is freed.
        CandidateNode* next = first->nextSibling;
        DestroyCandidate(first);
        first = next;
    }
}

// rules.plainMoves decides whether the turn has only plain moves or only captures; either way the
// candidates go to newCandidates.
void ComputerPlayer::Expand(std::uint8_t ply, bool evaluateLeaves) {
    if (rules.plainMoves)
        ExpandPlainMoves(rules.movable, evaluateLeaves, ply);
    else
        ExpandCaptures(rules.movable, evaluateLeaves, ply);
}

CandidateNode* ComputerPlayer::ExpandRoot() {
    ReleaseTree();
    CountBoard();
    rules.ClearPath();
    // The root exists even when a side has no pieces or nothing can move; it then has no children.
    treeRoot = pool_.NewNode();
    if (piecesA_ > 0 && piecesB_ > 0) {
        rules.ComputeMovable();
        if (!rules.movable.IsEmpty()) Expand(0, false);
    }
    treeRoot->firstChild = newCandidates.head;
    for (CandidateNode* c = newCandidates.head; c != nullptr; c = c->nextSibling)
        c->parent = treeRoot;
    // Cleared after the children are adopted, so the next expansion starts a new sibling list.
    newCandidates.Clear();
    return treeRoot;
}

std::vector<std::uint64_t> ComputerPlayer::CountTree(int maxPly) {
    ReleaseTree();
    CountBoard();
    rules.ClearPath();
    // One counter per ply; a maxPly of zero or less gives an empty vector, and nothing is counted.
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(maxPly > 0 ? maxPly : 0), 0);
    CountSubtree(counts, 0);
    return counts;
}

void ComputerPlayer::CountSubtree(std::vector<std::uint64_t>& counts, int ply) {
    // Stops at the depth limit, or when either side has no pieces.
    if (ply >= static_cast<int>(counts.size()) || piecesA_ == 0 || piecesB_ == 0) return;
    rules.ComputeMovable();
    if (rules.movable.IsEmpty()) return;
    Expand(static_cast<std::uint8_t>(ply), false);
    CandidateNode* first = newCandidates.head;
    // E.g. with maxPly 2, counts[1] sums the replies to every root candidate.
    counts[static_cast<std::size_t>(ply)] += static_cast<std::uint64_t>(newCandidates.count);
    // Detached before the recursion, because deeper expansions reuse newCandidates.
    newCandidates.Clear();
    // Candidates on the last ply are counted without being played.
    if (ply + 1 < static_cast<int>(counts.size())) {
        const char side = game.sideToMove;
        for (CandidateNode* c = first; c != nullptr; c = c->nextSibling) {
            // Played with the side switched for the subtree, then both are restored, so the board
            // and side are unchanged after the loop.
            PlayCandidate(c, side);
            game.sideToMove = OtherSide(side);
            CountSubtree(counts, ply + 1);
            game.sideToMove = side;
            TakeBackCandidate(c, side);
        }
    }
    DestroySiblings(first);
}
