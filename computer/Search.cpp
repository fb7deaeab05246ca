// The search over the candidate tree, the static evaluation, and the choice of the move.

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "computer/ComputerPlayer.h"

namespace {

// Under the Vela handicap, while the restricted side keeps 5 pieces or more, every leaf is
// worth the same.
constexpr std::int32_t kVelaLeafScore = 1000;

bool IsEven(std::uint8_t ply) {
    return ply % 2 == 0;
}

}  // namespace

void ComputerPlayer::Search(CandidateNode* node, std::uint8_t ply) {
    for (;;) {
        const char mover = OtherSide(game.sideToMove);
        if (ply > depth || singleMove || StopRequested()) {
            if (node != treeRoot) TakeBackCandidate(node, mover);
            return;
        }
        ExpandAndScore(node, ply);
        if (node != treeRoot) TakeBackCandidate(node, mover);
        CandidateNode* next = node->nextSibling;
        if (next == nullptr) return;
        PlayCandidate(next, mover);
        node = next;
    }
}

// One node: its children made and searched, its score, the bounds and the cut-off.
void ComputerPlayer::ExpandAndScore(CandidateNode* node, std::uint8_t ply) {
    const char side = game.sideToMove;
    if (piecesA_ > 0 && piecesB_ > 0) {
        rules.ComputeMovable();
        if (!rules.movable.IsEmpty()) {
            leavesOnly_ = ply == depth && ply > 0;
            Expand(ply, ply == depth);
            leavesOnly_ = false;
            CandidateNode* first = newCandidates.head;
            node->firstChild = first;
            if (first != nullptr) {
                if (ply == 0 && first->nextSibling == nullptr) singleMove = true;
                for (CandidateNode* c = first; c != nullptr; c = c->nextSibling) c->parent = node;
                newCandidates.Clear();
                // Below the last expanded ply (or with a single move) the children's search
                // would return at once.
                if (ply < depth && !singleMove) {
                    PlayCandidate(first, side);
                    game.sideToMove = OtherSide(side);
                    Search(first, static_cast<std::uint8_t>(ply + 1));
                    game.sideToMove = side;
                }
            }
        }
    }

    const bool hasChildren = node->firstChild != nullptr;
    const bool restriction = game.velaRestriction != 0;
    if (piecesB_ == 0 || (!hasChildren && !IsEven(ply) && !restriction)) node->score = kWonScore;
    if (piecesA_ == 0 || (!hasChildren && IsEven(ply) && !restriction)) node->score = kLostScore;
    if (hasChildren) {
        node->score = BackUpScore(node->firstChild, IsEven(ply) ? 'A' : 'I', ply);
        if (ply > 0) node->firstChild = nullptr;
    }

    if (ply == 1 && node->score > alpha) alpha = node->score;
    if (ply == 2 && node == node->parent->firstChild) beta = node->score;
    if ((node->score < alpha && IsEven(ply)) || (node->score >= beta && ply >= 3 && !IsEven(ply)) ||
        singleMove) {
        DestroySiblings(node->nextSibling);
        node->nextSibling = nullptr;
    }
}

std::int32_t ComputerPlayer::Evaluate(std::uint8_t ply) {
    const std::int32_t sign = perspective == 'A' ? 1 : -1;
    if (game.velaRestriction &&
        ((piecesA_ >= 5 && game.velaSide == 'b') || (piecesB_ >= 5 && game.velaSide == 'a')))
        return perspective == 'A' && ply == 1 ? kVelaLeafScore : 0;
    if (!trialMoves.IsEmpty()) {
        const TrialMoves::Record& top = trialMoves.Top();
        if (top.capturedEnd != top.capturedBegin) return sign * (piecesA_ - piecesB_) * kPieceValue;
    }
    // (a - b) x 1000 + (aDiagonal - bDiagonal) x 20 + (aInterior - bInterior) x 10.
    return sign * ((piecesA_ - piecesB_) * kPieceValue + placeTerm_);
}

std::int32_t ComputerPlayer::BackUpScore(CandidateNode* first, char mode, std::uint8_t ply) {
    const bool advanced = game.beginnerLevel == 0 && ply > 0;
    std::int32_t result = first->score;
    std::int32_t sum = 0;
    std::int32_t most = 0;
    for (CandidateNode* c = first; c != nullptr;) {
        CandidateNode* next = c->nextSibling;
        if ((mode == 'A' && c->score > result) || (mode == 'I' && c->score < result))
            result = c->score;
        if (advanced) {
            most = std::max<std::int32_t>(most, c->victims);
            sum += c->victims;
        }
        if (ply > 0) DestroyCandidate(c);
        c = next;
    }
    if (advanced) result += mode == 'A' ? sum + most : -(sum + most);
    return result;
}

std::int32_t ComputerPlayer::NearestEnemyDistance(const BoardPoint* p, const PointList& list) {
    std::int32_t best = kNoEnemyDistance;
    for (const BoardPoint* q : list) {
        const std::int32_t d = std::abs(p->index / kColumns - q->index / kColumns) +
                               std::abs(p->index % kColumns - q->index % kColumns);
        best = std::min(best, d);
    }
    return best;
}

void ComputerPlayer::ChooseMove() {
    CandidateNode* root = treeRoot;
    assert(root != nullptr && root->firstChild != nullptr);
    CandidateNode* move = nullptr;
    if (game.velaRestriction || !root->firstChild->captured.IsEmpty()) {
        for (CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling)
            if (c->score == root->score && (move == nullptr || c->victims > move->victims))
                move = c;
    } else if (root->score > kLosingThreshold) {
        move = ChooseByApproach(root);
    } else {
        move = ChooseSafeMove(root);
    }
    assert(move != nullptr);
    chosen = move != nullptr ? move : root->firstChild;
    WriteMoveLine(chosen);
}

// Among the best plain moves: the latest that comes at least as close to the nearest enemy
// piece as the best so far without moving away from it; failing that, the one that starts
// farthest from the enemy.
CandidateNode* ComputerPlayer::ChooseByApproach(CandidateNode* root) {
    PointList enemies;
    const char enemy = Upper(game.sideToMove);
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
        if (Upper(p->content) == enemy) enemies.Append(p);
    });
    CandidateNode* approach = nullptr;
    CandidateNode* retreat = nullptr;
    std::int32_t approachBest = 0;
    std::int32_t retreatBest = 0;
    bool approachFound = false;
    for (CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling) {
        if (c->score != root->score) continue;
        const std::int32_t dd = NearestEnemyDistance(Point(c->destination), enemies);
        const std::int32_t od = NearestEnemyDistance(Point(c->origin), enemies);
        if (approach == nullptr) {
            approach = retreat = c;
            approachBest = retreatBest = dd;
            continue;
        }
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

// Every line loses: the first plain move whose destination gives side a no capture on any
// three points of a line through it, else the first move. Each move is tried on the board and
// taken back.
CandidateNode* ComputerPlayer::ChooseSafeMove(CandidateNode* root) {
    const char side = game.sideToMove;
    for (CandidateNode* c = root->firstChild; c != nullptr; c = c->nextSibling) {
        BoardPoint* origin = Point(c->origin);
        BoardPoint* destination = Point(c->destination);
        game.sideToMove = OtherSide(side);
        origin->content = kEmpty;
        destination->content = 'a';
        const bool offersCapture = DestinationOffersCapture(destination);
        destination->content = kEmpty;
        origin->content = 'a';
        game.sideToMove = side;
        if (!offersCapture) return c;
    }
    return root->firstChild;
}

bool ComputerPlayer::DestinationOffersCapture(BoardPoint* destination) const {
    for (Direction axis : kScanAxes) {
        const Direction back = Opposite(axis);
        BoardPoint* before = destination->Neighbour(back);
        BoardPoint* twoBefore = before != nullptr ? before->Neighbour(back) : nullptr;
        for (BoardPoint* x : {destination, before, twoBefore})
            if (x != nullptr && rules.FindTripleCapturer(x, axis) != nullptr) return true;
    }
    return false;
}

void ComputerPlayer::MoveLabels(const CandidateNode* node, std::vector<int>& path,
                                std::vector<int>& captures) const {
    path.clear();
    captures.clear();
    if (node->path.IsEmpty()) {
        path = {node->origin, node->destination};
    } else {
        for (int i = node->path.Count() - 1; i >= 0; --i) path.push_back(node->path.At(i));
    }
    node->captured.ForEach([&](std::uint8_t label) { captures.push_back(label); });
}

std::string ComputerPlayer::MoveLine(const CandidateNode* node) const {
    std::vector<int> path, captures;
    MoveLabels(node, path, captures);
    return GameLog::MoveLine('a', path, captures);
}

void ComputerPlayer::WriteMoveLine(const CandidateNode* node) {
    std::vector<int> path, captures;
    MoveLabels(node, path, captures);
    game.logFile.WriteMove('a', path, captures);
}
