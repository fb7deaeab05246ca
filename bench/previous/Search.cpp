// The search over the candidate tree, the static evaluation, and the choice of the move.

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "bench/previous/Searcher.h"

namespace previous_engine {

namespace {

// Under the Vela handicap, while the restricted side keeps 5 pieces or more, every leaf is
// worth the same.
constexpr std::int32_t kVelaLeafScore = 1000;
constexpr int kVelaFreedPieces = 5;

// Even plies maximise in BackUpScore and in the cut-offs.
bool IsEven(std::uint8_t ply) {
    return ply % 2 == 0;
}

}  // namespace

// Resets the window to the full range of scores. The first Poll lets a stop asked for before the
// search begins take effect; the last publishes the final node count. nullptr means stopped or no
// root move.
const CandidateNode* Searcher::SearchAndChoose(int depth) {
    ReleaseTree();
    nodesCreated_ = 0;
    alpha_ = kLostScore;
    beta_ = kWonScore;
    singleMove_ = false;
    depth_ = static_cast<std::uint8_t>(depth);
    Poll();
    CountBoard();
    treeRoot_ = pool_.NewNode();
    Search(treeRoot_, 0);
    Poll();
    if (stopped_ || treeRoot_->firstChild == nullptr) return nullptr;
    return ChooseMove();
}

// Except for the root, node has already been played, so its mover is the side not to move.
// Searches node and then each later sibling, taking each back and playing the next, until the
// chain ends or is cut; siblings are reached by this loop rather than by recursion.
void Searcher::Search(CandidateNode* node, std::uint8_t ply) {
    for (;;) {
        const Side mover = Other(board_.sideToMove);
        // Past the depth, after a single root move, or once stopped, the remaining siblings are
        // left unsearched.
        if (ply > depth_ || singleMove_ || stopped_) {
            if (node != treeRoot_) TakeBackCandidate(node, mover);
            return;
        }
        ExpandAndScore(node, ply);
        if (node != treeRoot_) TakeBackCandidate(node, mover);
        CandidateNode* next = node->nextSibling;
        if (next == nullptr) return;
        PlayCandidate(next, mover);
        node = next;
    }
}

// One node: its children made and searched, its score, the bounds and the cut-off.
void Searcher::ExpandAndScore(CandidateNode* node, std::uint8_t ply) {
    const Side side = board_.sideToMove;
    if (piecesA_ > 0 && piecesB_ > 0) {
        const Movable movable = ComputeMovable(board_, handicap_);
        if (!movable.IsEmpty()) {
            // The root's children keep their captured lists even at depth 0, since ChooseMove and
            // MoveOf read them.
            leavesOnly_ = ply == depth_ && ply > 0;
            CandidateNode* first = Expand(movable, ply, ply == depth_);
            leavesOnly_ = false;
            node->firstChild = first;
            if (first != nullptr) {
                // One legal root move needs no search: singleMove_ stops every later expansion and
                // cuts every sibling.
                if (ply == 0 && first->nextSibling == nullptr) singleMove_ = true;
                for (CandidateNode* c = first; c != nullptr; c = c->nextSibling) c->parent = node;
                // Below the last expanded ply (or with a single move) the children's search
                // would return at once.
                if (ply < depth_ && !singleMove_) {
                    // Only the first child is played here; Search moves on to the others itself
                    // and takes each back.
                    PlayCandidate(first, side);
                    board_.sideToMove = Other(side);
                    Search(first, static_cast<std::uint8_t>(ply + 1));
                    board_.sideToMove = side;
                }
            }
        }
    }

    const bool hasChildren = node->firstChild != nullptr;
    const bool restriction = handicap_.restriction;
    // Terminal scores: with no b pieces, or a childless odd-ply node outside the restriction, the
    // node is won; with no a pieces or a childless even-ply node it is lost, and when both apply
    // the lost score stands. A backed-up score replaces either.
    if (piecesB_ == 0 || (!hasChildren && !IsEven(ply) && !restriction)) node->score = kWonScore;
    if (piecesA_ == 0 || (!hasChildren && IsEven(ply) && !restriction)) node->score = kLostScore;
    if (hasChildren) {
        node->score = BackUpScore(node->firstChild, IsEven(ply), ply);
        // BackUpScore freed the children below the root, so the link is cleared; the root keeps
        // its children for the choice.
        if (ply > 0) node->firstChild = nullptr;
    }

    // alpha_ is the best score of a's root moves so far; beta_ takes the score of the first reply
    // under whichever ply-1 move is being searched.
    if (ply == 1 && node->score > alpha_) alpha_ = node->score;
    if (ply == 2 && node == node->parent->firstChild) beta_ = node->score;
    // Example: with alpha_ at 2000, a ply-2 reply scoring 1000 caps its parent at 1000 or lower,
    // so the replies not yet searched are freed and the Search loop ends with this node.
    if ((node->score < alpha_ && IsEven(ply)) ||
        (node->score >= beta_ && ply >= 3 && !IsEven(ply)) || singleMove_) {
        DestroySiblings(node->nextSibling);
        node->nextSibling = nullptr;
    }
}

std::int32_t Searcher::Evaluate(std::uint8_t ply) const {
    // When the side other than velaSide still has kVelaFreedPieces or more, leaves made by
    // expanding ply 1 score kVelaLeafScore and all others 0.
    if (handicap_.restriction && ((piecesA_ >= kVelaFreedPieces && handicap_.velaSide == Side::B) ||
                                  (piecesB_ >= kVelaFreedPieces && handicap_.velaSide == Side::A)))
        return ply == 1 ? kVelaLeafScore : 0;
    // Every capture step takes at least its first victim, so a capture leaf is scored on material
    // alone; plain leaves find the history cleared and get the place term added.
    if (!trialMoves_.IsEmpty()) {
        const TrialMoves::Record& top = trialMoves_.Top();
        if (top.capturedEnd != top.capturedBegin) return (piecesA_ - piecesB_) * kPieceValue;
    }
    // (a - b) x 1000 + (aDiagonal - bDiagonal) x 20 + (aInterior - bInterior) x 10.
    return (piecesA_ - piecesB_) * kPieceValue + placeTerm_;
}

// Frees the children as it goes when ply > 0, reading next first. Under Advanced below the root,
// the sum of the children's victims plus the largest is added for the maximiser and subtracted for
// the minimiser: victims 1, 0 and 2 give 3 + 2 = 5.
std::int32_t Searcher::BackUpScore(CandidateNode* first, bool maximising, std::uint8_t ply) {
    const bool captureTerm = advanced_ && ply > 0;
    std::int32_t result = first->score;
    std::int32_t sum = 0;
    std::int32_t most = 0;
    for (CandidateNode* c = first; c != nullptr;) {
        CandidateNode* next = c->nextSibling;
        if ((maximising && c->score > result) || (!maximising && c->score < result))
            result = c->score;
        if (captureTerm) {
            most = std::max<std::int32_t>(most, c->victims);
            sum += c->victims;
        }
        if (ply > 0) pool_.DeleteNode(c);
        c = next;
    }
    if (captureTerm) result += maximising ? sum + most : -(sum + most);
    return result;
}

// Manhattan distance on the label grid, with row label / kColumns and column label % kColumns;
// with no enemy it stays kNoEnemyDistance.
std::int32_t Searcher::NearestEnemyDistance(Point p, const std::vector<int>& enemyLabels) const {
    const int label = board_.LabelAt(p);
    std::int32_t best = kNoEnemyDistance;
    for (int enemy : enemyLabels) {
        const std::int32_t d = std::abs(label / kColumns - enemy / kColumns) +
                               std::abs(label % kColumns - enemy % kColumns);
        best = std::min(best, d);
    }
    return best;
}

const CandidateNode* Searcher::ChooseMove() {
    const CandidateNode* root = treeRoot_;
    assert(root != nullptr && root->firstChild != nullptr);
    const CandidateNode* move = nullptr;
    // For capture moves, or under the restriction: among the best-scored root moves, the one with
    // most victims, the first on ties.
    if (handicap_.restriction || !root->firstChild->captured.IsEmpty()) {
        for (const CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling)
            if (c->score == root->score && (move == nullptr || c->victims > move->victims))
                move = c;
    } else if (root->score > kLosingThreshold) {
        move = ChooseByApproach();
    } else {
        move = ChooseSafeMove();
    }
    assert(move != nullptr);
    return move != nullptr ? move : root->firstChild;
}

// Among the best plain moves: the latest that comes at least as close to the nearest enemy
// piece as the best so far without moving away from it; failing that, the one that starts
// farthest from the enemy.
const CandidateNode* Searcher::ChooseByApproach() const {
    std::vector<int> enemies;
    for (Point p = 0; p < kPointCount; ++p)
        if (board_.IsEnemy(p)) enemies.push_back(board_.LabelAt(p));
    const CandidateNode* root = treeRoot_;
    const CandidateNode* approach = nullptr;
    const CandidateNode* retreat = nullptr;
    std::int32_t approachBest = 0;
    std::int32_t retreatBest = 0;
    bool approachFound = false;
    // The first best-scored move seeds both choices, with its destination distance. Once an
    // approaching move is found, the retreat choice stops changing.
    for (const CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling) {
        if (c->score != root->score) continue;
        const std::int32_t dd = NearestEnemyDistance(c->destination, enemies);
        const std::int32_t od = NearestEnemyDistance(c->origin, enemies);
        if (approach == nullptr) {
            approach = retreat = c;
            approachBest = retreatBest = dd;
            continue;
        }
        // The <= tests make the latest qualifying move win ties.
        if (dd <= approachBest && dd - od <= 0) {
            approach = c;
            approachBest = dd;
            approachFound = true;
        }
        if (od >= retreatBest && !approachFound) {
            retreat = c;
            retreatBest = od;
        }
    }
    return approachFound ? approach : retreat;
}

// Every line loses: the first plain move whose destination gives the mover no capture on any
// three points of a line through it, else the first move. Each move is tried on the board and
// taken back.
const CandidateNode* Searcher::ChooseSafeMove() {
    const Content mover = PieceOf(board_.sideToMove);
    for (const CandidateNode* c = treeRoot_->firstChild; c != nullptr; c = c->nextSibling) {
        // Only contents are swapped, not counts or placeTerm_, since DestinationOffersCapture
        // reads the board alone; the board is restored before the next move.
        board_.Set(c->origin, Content::Empty);
        board_.Set(c->destination, mover);
        const bool offersCapture = DestinationOffersCapture(c->destination);
        board_.Set(c->destination, Content::Empty);
        board_.Set(c->origin, mover);
        if (!offersCapture) return c;
    }
    return treeRoot_->firstChild;
}

// The destination and the two points before it along each axis start every run of three points on
// that axis that contains the destination.
bool Searcher::DestinationOffersCapture(Point destination) const {
    for (Direction axis : kScanAxes) {
        const Direction back = Opposite(axis);
        const Point before = Neighbour(destination, back);
        const Point twoBefore = before != kNoPoint ? Neighbour(before, back) : kNoPoint;
        for (Point x : {destination, before, twoBefore})
            if (x != kNoPoint && FindTripleCapturer(board_, x, axis) != kNoPoint) return true;
    }
    return false;
}

std::vector<int> Searcher::Labels(const PlaceList& places) const {
    std::vector<int> labels;
    places.ForEach([&](std::uint8_t p) { labels.push_back(Label(p)); });
    return labels;
}

// board_.sideToMove is the root's side once the search has restored the board. A plain candidate
// has no path list; a capture's path is stored destination first and reversed here.
Move Searcher::MoveOf(const CandidateNode* node) const {
    Move move;
    move.side = board_.sideToMove;
    move.captured = Labels(node->captured);
    if (node->path.IsEmpty()) {
        move.path = {Label(node->origin), Label(node->destination)};
    } else {
        const std::vector<int> destinationFirst = Labels(node->path);
        move.path.assign(destinationFirst.rbegin(), destinationFirst.rend());
    }
    return move;
}

// Builds a tree of one root move with no search. The path is appended destination then origin to
// match CopyChainPath's order, and captured keeps the given order.
const CandidateNode* Searcher::SetSingleMove(Point origin, Point destination,
                                             const std::vector<Point>& captured) {
    ReleaseTree();
    nodesCreated_ = 0;
    treeRoot_ = pool_.NewNode();
    CandidateNode* move = pool_.NewNode();
    move->parent = treeRoot_;
    treeRoot_->firstChild = move;
    move->origin = static_cast<std::uint8_t>(origin);
    move->destination = static_cast<std::uint8_t>(destination);
    move->victims = static_cast<std::uint8_t>(captured.size());
    for (Point p : captured) pool_.Append(move->captured, static_cast<std::uint8_t>(p));
    pool_.Append(move->path, static_cast<std::uint8_t>(destination));
    pool_.Append(move->path, static_cast<std::uint8_t>(origin));
    return move;
}

}  // namespace previous_engine
