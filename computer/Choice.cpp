// The engine's copy of the position, the choice among the root's candidates, and the chosen
// move by labels.

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "computer/Engine.h"
#include "computer/Split.h"

namespace computer_detail {

// threads_ is at least 1, even when the request asks for fewer.
Engine::Engine(const SearchRequest& request, SearchControl* control)
    : position_(request.position),
      rules_{request.handicap.restriction, request.handicap.velaSide, request.velaMatch},
      advanced_(request.level == Level::Advanced),
      threads_(std::max(1, request.threads)),
      control_(control),
      watch_(nullptr),
      thread_(nullptr),
      hub_(nullptr),
      smallSubtree_(kSmallSubtree),
      splitMinNodes_(kSplitMinNodes) {
    // The bit board is derived once from the position; Board() turns it back into a Position.
    board_ = BitsOf(position_);
}

// A helper engine for one thread copies the position, rules, root and depth, runs with one thread
// and no control, and reports through the given watch and hub. Its leaf cache starts empty.
Engine::Engine(const Engine& origin, ThreadWatch& watch, SplitHub& hub)
    : position_(origin.position_),
      board_(origin.board_),
      rules_(origin.rules_),
      advanced_(origin.advanced_),
      threads_(1),
      control_(nullptr),
      watch_(&watch),
      thread_(&watch),
      hub_(&hub),
      root_(origin.root_),
      depth_(origin.depth_),
      smallSubtree_(origin.smallSubtree_),
      splitMinNodes_(origin.splitMinNodes_) {
    leafCache_.Clear();
}

Position Engine::Board() const {
    Position position = position_;
    // A point set in a is A even if b also has it; a point set in neither is empty.
    for (Point p = 0; p < kPointCount; ++p)
        position.Set(p, Has(board_.a, p)   ? Content::A
                        : Has(board_.b, p) ? Content::B
                                           : Content::Empty);
    return position;
}

::Move Engine::MoveOf(const RootChild& child) const {
    ::Move move;
    move.side = position_.sideToMove;
    for (Point p : child.capturedInOrder) move.captured.push_back(Label(p));
    // Without a stored path, the path is origin then destination.
    if (child.path.empty()) {
        move.path = {Label(child.origin), Label(child.destination)};
    } else {
        // The path is stored with the end point first, so it is read backwards to put the origin
        // first.
        for (auto p = child.path.rbegin(); p != child.path.rend(); ++p)
            move.path.push_back(Label(*p));
    }
    return move;
}

std::int32_t Engine::NearestEnemyDistance(Point p, const std::vector<int>& enemyLabels) const {
    const int label = Label(p);
    // Stays kNoEnemyDistance when the list has no enemies.
    std::int32_t best = kNoEnemyDistance;
    for (int enemy : enemyLabels) {
        // The difference in label rows and the difference in label columns, added together.
        const std::int32_t d = std::abs(label / kColumns - enemy / kColumns) +
                               std::abs(label % kColumns - enemy % kColumns);
        best = std::min(best, d);
    }
    return best;
}

const RootChild* Engine::ChooseMove() {
    const std::vector<RootChild>& children = root_.children;
    assert(!children.empty());
    const RootChild* move = nullptr;
    // Under the restriction, or when the first child captures: the child with the root's score and
    // the most victims, the first one on a tie.
    if (rules_.restriction || children.front().victims > 0) {
        for (const RootChild& c : children)
            if (c.score == root_.score && (move == nullptr || c.victims > move->victims)) move = &c;
    } else if (root_.score > kLosingThreshold) {
        move = ChooseByApproach();
    } else {
        move = ChooseSafeMove();
    }
    assert(move != nullptr);
    // Falls back to the first child when nothing was chosen.
    return move != nullptr ? move : &children.front();
}

// Among the best plain moves: the latest that comes at least as close to the nearest enemy
// piece as the best so far without moving away from it; failing that, the one that starts
// farthest from the enemy.
const RootChild* Engine::ChooseByApproach() const {
    std::vector<int> enemies;
    for (Point p = 0; p < kPointCount; ++p)
        if (position_.IsEnemy(p)) enemies.push_back(Label(p));
    const RootChild* approach = nullptr;
    const RootChild* retreat = nullptr;
    std::int32_t approachBest = 0;
    std::int32_t retreatBest = 0;
    bool approachFound = false;
    for (const RootChild& c : root_.children) {
        if (c.score != root_.score) continue;
        const std::int32_t dd = NearestEnemyDistance(c.destination, enemies);
        const std::int32_t od = NearestEnemyDistance(c.origin, enemies);
        // The first child with the root's score sets both choices and both bests to its
        // destination's distance.
        if (approach == nullptr) {
            approach = retreat = &c;
            approachBest = retreatBest = dd;
            continue;
        }
        // E.g. a move from distance 3 to 2, when the best so far is 2, takes the approach choice.
        if (dd <= approachBest && dd - od <= 0) {
            approach = &c;
            approachBest = dd;
            approachFound = true;
        }
        // The retreat choice is updated only until some approach has been found.
        if (od >= retreatBest && !approachFound) {
            retreat = &c;
            retreatBest = od;
        }
    }
    return approachFound ? approach : retreat;
}

// Every line loses: the first plain move whose destination gives the mover no capture on any
// three points of a line through it, else the first move. Each move is tried on the position
// and taken back.
const RootChild* Engine::ChooseSafeMove() {
    const Content mover = PieceOf(position_.sideToMove);
    for (const RootChild& c : root_.children) {
        // Each move is made on position_ and taken back before its result is used, so position_ is
        // unchanged on return.
        position_.Set(c.origin, Content::Empty);
        position_.Set(c.destination, mover);
        const bool offersCapture = DestinationOffersCapture(c.destination);
        position_.Set(c.destination, Content::Empty);
        position_.Set(c.origin, mover);
        if (!offersCapture) return &c;
    }
    return &root_.children.front();
}

bool Engine::DestinationOffersCapture(Point destination) const {
    for (Direction axis : kScanAxes) {
        const Direction back = Opposite(axis);
        const Point before = Neighbour(destination, back);
        const Point twoBefore = before != kNoPoint ? Neighbour(before, back) : kNoPoint;
        // For each scan axis, the destination and up to two points behind it along that axis are
        // passed to FindTripleCapturer.
        for (Point x : {destination, before, twoBefore})
            if (x != kNoPoint && FindTripleCapturer(position_, x, axis) != kNoPoint) return true;
    }
    return false;
}

}  // namespace computer_detail
