/*
 * Builds and searches a game tree for one request on its own copy of the position, so the engine's
 * node count, root scores and chosen move can be compared with it. Choose resets the bounds and
 * the counter. Search then expands a node through Expand, which makes plain steps or, through
 * ExploreChain, every prefix of every capture chain. It plays the first child and reaches the
 * later siblings by recursing from one to the next, undoing each with TakeBack. Leaf scores come
 * from Evaluate on the last ply and are backed up by BackUp, with cuts against the shared bounds
 * alpha_ and beta_. ChooseMove then picks among the root children that carry the root's score.
 */
#pragma once

// A second, deliberately plain computer player for cross-checks: the same enumeration, search
// and choice written step by step over the game core's rules, on a position of its own, with
// a vector of trial steps, the core's chain path and heap nodes, no pool, no piece counters
// kept up to date and no shortcut. The real player must create the same number of nodes and
// choose the same move on every position.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "computer/Computer.h"

class ReferenceSearch {
  public:
    // One candidate move from origin to destination. captured lists the points of every step,
    // newest step first. Children are owned here, so dropping a child frees its whole subtree,
    // which nodes has already counted.
    struct Node {
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;  // in sibling order
        Point origin = kNoPoint;
        Point destination = kNoPoint;
        std::vector<Point> captured;
        // Filled only for root candidates, from path_ read back to front.
        std::vector<Point> path;
        std::int32_t score = 0;
    };

    explicit ReferenceSearch(const SearchRequest& request)
        : position_(request.position), request_(request) {}

    // The turn's search and choice for side a to move; null when side a has no move.
    const Node* Choose(int depth) {
        // The bounds start at the score extremes: alpha_ only rises at ply 1 and beta_ is first
        // set at ply 2.
        depth_ = depth;
        alpha_ = -32768;
        beta_ = 32767;
        singleMove_ = false;
        nodes = 0;
        path_.Clear();
        root_ = std::make_unique<Node>();
        // The root is searched with an empty sibling chain, which Search never touches at ply 0.
        std::vector<std::unique_ptr<Node>> none;
        Search(root_.get(), none, 0, 0);
        // No root candidate: either side has no piece, or side a has no move.
        if (root_->children.empty()) return nullptr;
        return ChooseMove();
    }

    // The position as it stands (restored after Choose).
    const Position& position() const { return position_; }
    // Counts every candidate created, including chain prefixes and siblings later cut off; each
    // Choose resets it.
    std::uint64_t nodes = 0;

  private:
    using Chain = std::vector<std::unique_ptr<Node>>;
    // One applied capture step of the chain being explored: the piece went from start to end and
    // took captured.
    struct TrialStep {
        Point start;
        Point end;
        std::vector<Point> captured;
    };

    bool Restriction() const { return request_.handicap.restriction; }
    std::optional<Side> VelaSide() const { return request_.handicap.velaSide; }
    int Count(Side side) const { return position_.CountPieces().Of(side); }

    // Sets absolute contents for side m. TakeBack sets them back the same way, so a second
    // TakeBack of the same node leaves the same board.
    void Play(const Node* n, Side m) {
        position_.Set(n->origin, Content::Empty);
        for (Point p : n->captured) position_.Set(p, Content::Empty);
        position_.Set(n->destination, PieceOf(m));
    }
    void TakeBack(const Node* n, Side m) {
        position_.Set(n->destination, Content::Empty);
        position_.Set(n->origin, PieceOf(m));
        for (Point p : n->captured) position_.Set(p, PieceOf(Other(m)));
    }

    // Score from side a's view. Example: a=5 and b=4, diagonals 2 against 1, interior 1 against 3,
    // gives 1000 + 20 - 20 = 1000. Right after a capture step, only the 1000 of material counts.
    std::int32_t Evaluate(int ply) const {
        const PlaceCounts c = CountPiecesByPlace(position_);
        const int a = c.total.a, b = c.total.b;
        if (Restriction() &&
            ((a >= 5 && VelaSide() == Side::B) || (b >= 5 && VelaSide() == Side::A)))
            return ply == 1 ? 1000 : 0;
        // trial_ is cleared for plain moves, so they always get the positional terms.
        if (!trial_.empty() && !trial_.back().captured.empty()) return (a - b) * 1000;
        return (a - b) * 1000 + (c.diagonal.a - c.diagonal.b) * 20 +
               (c.interior.a - c.interior.b) * 10;
    }

    // Each call creates and counts a node, so every prefix of a capture chain is a candidate of
    // its own. Its captures are those of all trial steps so far, newest first.
    void NewCandidate(Point o, Point d) {
        auto n = std::make_unique<Node>();
        n->origin = o;
        n->destination = d;
        if (!plainMoves_)
            for (auto r = trial_.rbegin(); r != trial_.rend(); ++r)
                for (Point p : r->captured) n->captured.push_back(p);
        made_.push_back(std::move(n));
        ++nodes;
    }

    // Puts the mover's piece back at start, empties end and gives the opponent back every captured
    // point. On an empty trial it does nothing, and the outermost ExploreChain relies on that.
    void UndoTrialStep() {
        if (trial_.empty()) return;
        const TrialStep& r = trial_.back();
        position_.Set(r.start, PieceOf(position_.sideToMove));
        position_.Set(r.end, Content::Empty);
        for (Point p : r.captured) position_.Set(p, PieceOf(Other(position_.sideToMove)));
        trial_.pop_back();
    }

    // The capture test on the three points from first to last along d, read from whichever
    // end its axis starts at.
    bool TripleCaptures(Point first, Point last, Direction d) const {
        // Only the first scan axis equal to d or to its opposite is read; if neither is a scan
        // axis, nothing is captured.
        for (Direction axis : kScanAxes) {
            if (axis == d) return FindTripleCapturer(position_, first, axis) != kNoPoint;
            if (axis == Opposite(d)) return FindTripleCapturer(position_, last, axis) != kNoPoint;
        }
        return false;
    }

    // The step from c along d must reach an empty point n that is not already on the chain's path.
    // With k equal to d, the capture triple runs from c to the point beyond n; otherwise it runs
    // from the point behind c to n.
    bool CanCaptureStep(Point c, Direction d, Direction k) const {
        const Point n = Neighbour(c, d);
        const Point b = Neighbour(c, Opposite(d));
        if (k == d) {
            if (n == kNoPoint || Neighbour(n, d) == kNoPoint) return false;
            return TripleCaptures(c, Neighbour(n, d), d) && !path_.Contains(n) &&
                   position_.IsEmptyAt(n) && (b == kNoPoint || path_.Previous() != b);
        }
        if (b == kNoPoint || n == kNoPoint) return false;
        return TripleCaptures(b, n, d) && !path_.Contains(n) && position_.IsEmptyAt(n);
    }

    void ExploreChain(Point origin, Point c, bool evaluate, int ply) {
        // Each pair is a step direction and its capture axis, which is either the same direction
        // or its opposite. This order fixes the sibling order of chain candidates, and so the
        // pruning and the node count.
        static const Direction pairs[16][2] = {{1, 1}, {1, 9}, {2, 2}, {2, 8}, {3, 3}, {3, 7},
                                               {4, 4}, {4, 6}, {6, 6}, {6, 4}, {7, 7}, {7, 3},
                                               {8, 8}, {8, 2}, {9, 9}, {9, 1}};
        for (const auto& pair : pairs) {
            const Direction d = pair[0], k = pair[1];
            if (!CanCaptureStep(c, d, k)) continue;
            const Point n = Neighbour(c, d);
            // The step is recorded before the move, so the deeper call's closing UndoTrialStep
            // puts the piece back at c.
            trial_.push_back({c, kNoPoint, {}});
            if (!path_.Contains(c)) path_.Push(c);
            position_.Set(n, position_.At(c));
            position_.Set(c, Content::Empty);
            // First point of the capture line: the point beyond n for a forward capture, the point
            // behind c for a backward one.
            const Point first = k == d ? Neighbour(n, d) : Neighbour(c, Opposite(d));
            const CapturedLine line = CaptureLine(position_, k, first, Restriction());
            for (int i = 0; i < line.count; ++i) trial_.back().captured.push_back(line.points[i]);
            NewCandidate(origin, n);
            if (!path_.Contains(n)) path_.Push(n);
            trial_.back().end = n;
            if (ply == 0)
                made_.back()->path.assign(std::reverse_iterator(path_.end()),
                                          std::reverse_iterator(path_.begin()));
            if (evaluate) made_.back()->score = Evaluate(ply);
            // In a Vela match under the restriction, the Vela side's chain stops after one step,
            // so the step is undone here instead of in a deeper call.
            if (request_.velaMatch && Restriction() && position_.sideToMove == VelaSide()) {
                UndoTrialStep();
                if (!path_.IsEmpty() && path_.Top() == n) path_.Pop();
            } else {
                ExploreChain(origin, n, evaluate, ply);
            }
        }
        // Undoes the step that brought the piece to c. At the outermost call trial_ is empty, so
        // nothing changes there.
        UndoTrialStep();
        if (!path_.IsEmpty() && path_.Top() == c) path_.Pop();
    }

    // Fills made_ piece by piece in movable order. Plain mode adds steps to each empty neighbour
    // in a fixed direction order; capture mode adds every chain, with the path cleared for each
    // piece.
    void Expand(const Movable& movable, bool evaluate, int ply) {
        trial_.clear();
        plainMoves_ = movable.plainMoves;
        if (movable.plainMoves) {
            for (Point p : movable)
                for (Direction d : {6, 4, 8, 2, 3, 1, 9, 7}) {
                    const Point n = Neighbour(p, d);
                    if (n == kNoPoint || !position_.IsEmptyAt(n)) continue;
                    NewCandidate(p, n);
                    if (evaluate) made_.back()->score = Evaluate(ply);
                }
            return;
        }
        for (Point p : movable) {
            path_.Clear();
            ExploreChain(p, p, evaluate, ply);
        }
        trial_.clear();
    }

    // Takes the best score of the chain from index from, maximising on even plies. At Advanced
    // below the root it also adds the sum and the largest of the siblings' capture counts, for the
    // mover. Example: maximising over captures 2, 1 and 0 with a best of 1000 gives 1000 + 3 + 2 =
    // 1005. Below the root the chain is then freed.
    std::int32_t BackUp(Chain& chain, std::size_t from, bool maximising, int ply) {
        const bool advanced = request_.level == Level::Advanced && ply > 0;
        std::int32_t result = chain[from]->score, sum = 0, most = 0;
        for (std::size_t i = from; i < chain.size(); ++i) {
            const std::int32_t s = chain[i]->score;
            if ((maximising && s > result) || (!maximising && s < result)) result = s;
            if (advanced) {
                most = std::max<std::int32_t>(most, std::int32_t(chain[i]->captured.size()));
                sum += std::int32_t(chain[i]->captured.size());
            }
        }
        if (advanced) result += maximising ? sum + most : -(sum + most);
        if (ply > 0) chain.clear();
        return result;
    }

    // Search of chain[i] (or of the root when chain is empty), then of its later siblings.
    void Search(Node* n, Chain& chain, std::size_t i, int ply) {
        // On an early return the caller's TakeBack restores the board.
        if (ply > depth_ || singleMove_) return;
        if (Count(Side::A) > 0 && Count(Side::B) > 0) {
            const Movable movable = ComputeMovable(position_, request_.handicap);
            if (!movable.IsEmpty()) {
                made_.clear();
                // Children are scored when created, but only on the last ply.
                Expand(movable, ply == depth_, ply);
                n->children = std::move(made_);
                made_.clear();
                if (!n->children.empty()) {
                    // A single root move needs no search: singleMove_ stops every later Search at
                    // its entry.
                    if (ply == 0 && n->children.size() == 1) singleMove_ = true;
                    for (auto& c : n->children) c->parent = n;
                    Node* first = n->children[0].get();
                    const Side side = position_.sideToMove;
                    // Only the first child is played here; its own Search then walks its later
                    // siblings.
                    Play(first, side);
                    position_.sideToMove = Other(side);
                    Search(first, n->children, 0, ply + 1);
                    position_.sideToMove = side;
                    TakeBack(first, side);
                }
            }
        }
        const bool children = !n->children.empty();
        // Side b with no piece, or with no move on an odd ply, is a win for a; the next line is
        // the mirror case. Under the restriction a side with no move keeps the score it had.
        if (Count(Side::B) == 0 || (!children && ply % 2 == 1 && !Restriction())) n->score = 32767;
        if (Count(Side::A) == 0 || (!children && ply % 2 == 0 && !Restriction())) n->score = -32768;
        if (children) n->score = BackUp(n->children, 0, ply % 2 == 0, ply);
        // alpha_ holds the best ply-1 score so far. beta_ comes from the first reply of each ply-1
        // node.
        if (ply == 1 && n->score > alpha_) alpha_ = n->score;
        if (ply == 2 && n == n->parent->children[0].get()) beta_ = n->score;
        const Side mover = Other(position_.sideToMove);
        // Cut: an even-ply node below alpha_, or an odd node from ply 3 up reaching beta_, drops
        // its later siblings. Those are then neither searched nor backed up, though nodes has
        // counted them.
        if ((n->score < alpha_ && ply % 2 == 0) || (n->score >= beta_ && ply >= 3 && ply % 2) ||
            singleMove_) {
            if (ply > 0) chain.resize(i + 1);
        }
        // mover is the side that made n's move. Taking it back before the next sibling restores
        // the parent's board.
        if (ply > 0) TakeBack(n, mover);
        // Siblings recurse one into the next, so a Search returns only after all its later
        // siblings are done.
        if (ply > 0 && i + 1 < chain.size()) {
            Node* s = chain[i + 1].get();
            Play(s, mover);
            Search(s, chain, i + 1, ply);
            TakeBack(s, mover);
        }
    }

    // Manhattan distance on the 9-wide label grid to the nearest enemy, or 32000 when there is
    // none. For example, labels 10 and 30 give 2 + 2 = 4.
    int Distance(Point p, const std::vector<Point>& enemies) const {
        const int label = position_.LabelAt(p);
        int best = 32000;
        for (Point q : enemies) {
            const int other = position_.LabelAt(q);
            best =
                std::min(best, std::abs(label / 9 - other / 9) + std::abs(label % 9 - other % 9));
        }
        return best;
    }

    const Node* ChooseMove() {
        const Node* root = root_.get();
        const auto& kids = root->children;
        // Under the restriction, or when the first candidate captures, the best-scoring child with
        // the most captures wins, the earliest on a tie.
        if (Restriction() || !kids[0]->captured.empty()) {
            const Node* move = nullptr;
            for (auto& c : kids)
                if (c->score == root->score &&
                    (move == nullptr || c->captured.size() > move->captured.size()))
                    move = c.get();
            return move;
        }
        // Not lost: the first best-scoring child seeds both picks. A later one becomes the
        // approach if it ends no farther from side b than it started and no farther than the best
        // so far. Failing any approach, the retreat is the one that starts farthest; later ones
        // win ties.
        if (root->score > -32000) {
            std::vector<Point> enemies;
            for (Point p = 0; p < kPointCount; ++p)
                if (Holds(position_.At(p), Side::B)) enemies.push_back(p);
            const Node *approach = nullptr, *retreat = nullptr;
            int approachBest = 0, retreatBest = 0;
            bool found = false;
            for (auto& c : kids) {
                if (c->score != root->score) continue;
                const int dd = Distance(c->destination, enemies);
                const int od = Distance(c->origin, enemies);
                if (approach == nullptr) {
                    approach = retreat = c.get();
                    approachBest = retreatBest = dd;
                    continue;
                }
                if (dd <= approachBest && dd - od <= 0) {
                    approach = c.get();
                    approachBest = dd;
                    found = true;
                }
                if (od >= retreatBest && !found) {
                    retreat = c.get();
                    retreatBest = od;
                }
            }
            return found ? approach : retreat;
        }
        // Lost: take the first child after which no triple capturer is found from its destination
        // or from the two points behind it on any scan axis; failing that, the first child.
        for (auto& c : kids) {
            const Content before = position_.At(c->origin);
            position_.Set(c->origin, Content::Empty);
            // The move is played for side a and undone before the next child.
            position_.Set(c->destination, Content::A);
            bool capture = false;
            for (Direction axis : kScanAxes) {
                Point x = c->destination;
                for (int back = 0; back < 3 && x != kNoPoint; ++back) {
                    capture |= FindTripleCapturer(position_, x, axis) != kNoPoint;
                    x = Neighbour(x, Opposite(axis));
                }
            }
            position_.Set(c->destination, Content::Empty);
            position_.Set(c->origin, before);
            if (!capture) return c.get();
        }
        return kids[0].get();
    }

    // Changed during the search and restored afterwards, so the caller can check it against the
    // request.
    Position position_;
    const SearchRequest request_;
    std::vector<TrialStep> trial_;
    // Points of the chain being explored; a step never lands on one of them.
    ChainPath path_;
    bool plainMoves_ = false;
    // Candidates of the current Expand, moved into the expanded node's children.
    Chain made_;
    std::unique_ptr<Node> root_;
    int depth_ = 0;
    // Shared by the whole tree, not kept per node.
    std::int32_t alpha_ = 0, beta_ = 0;
    bool singleMove_ = false;
};
