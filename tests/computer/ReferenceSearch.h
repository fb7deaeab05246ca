#pragma once

// A second, deliberately plain computer player for cross-checks: the same enumeration, search
// and choice written step by step over the rules object, its move history, its path stack and
// heap nodes, with no pool, no piece counters kept up to date and no shortcut. The real player
// must create the same number of nodes and choose the same move on every position.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/Rules.h"

class ReferenceSearch {
  public:
    struct Node {
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;  // in sibling order
        BoardPoint* origin = nullptr;
        BoardPoint* destination = nullptr;
        std::vector<BoardPoint*> captured;
        std::vector<BoardPoint*> path;
        std::int32_t score = 0;
    };

    ReferenceSearch(Rules& rules, SessionState& game) : rules_(rules), game_(game) {}

    // The turn's search and choice for side a to move; null when side a has no move.
    const Node* Choose(int depth) {
        depth_ = depth;
        alpha_ = -32768;
        beta_ = 32767;
        singleMove_ = false;
        nodes = 0;
        rules_.ClearPath();
        root_ = std::make_unique<Node>();
        std::vector<std::unique_ptr<Node>> none;
        Search(root_.get(), none, 0, 0);
        game_.sideToMove = 'b';
        if (root_->children.empty()) return nullptr;
        return ChooseMove();
    }

    std::uint64_t nodes = 0;

  private:
    using Chain = std::vector<std::unique_ptr<Node>>;

    int Count(char side) {
        int a = 0, b = 0;
        Rules::CountPieces(rules_.board.root, a, b);
        return side == 'a' ? a : b;
    }

    void Play(const Node* n, char m) {
        n->origin->content = kEmpty;
        for (BoardPoint* p : n->captured) p->content = kEmpty;
        n->destination->content = m;
    }
    void TakeBack(const Node* n, char m) {
        n->destination->content = kEmpty;
        n->origin->content = m;
        for (BoardPoint* p : n->captured) p->content = OtherSide(m);
    }

    std::int32_t Evaluate(int ply) {
        int a = 0, b = 0, ad = 0, bd = 0, ao = 0, bo = 0;
        Rules::CountPiecesByPlace(rules_.board.root, a, b, ad, bd, ao, bo);
        if (game_.velaRestriction &&
            ((a >= 5 && game_.velaSide == 'b') || (b >= 5 && game_.velaSide == 'a')))
            return ply == 1 ? 1000 : 0;
        if (!trial_.IsEmpty() && !trial_.Top().captured.IsEmpty()) return (a - b) * 1000;
        return (a - b) * 1000 + (ad - bd) * 20 + (ao - bo) * 10;
    }

    void NewCandidate(BoardPoint* o, BoardPoint* d) {
        auto n = std::make_unique<Node>();
        n->origin = o;
        n->destination = d;
        if (!rules_.plainMoves) {
            auto& records = trial_.Records();
            for (auto r = records.rbegin(); r != records.rend(); ++r)
                for (BoardPoint* p : r->captured) n->captured.push_back(p);
        }
        made_.push_back(std::move(n));
        ++nodes;
    }

    void UndoTrialStep() {
        if (trial_.IsEmpty()) return;
        MoveRecord& r = trial_.Top();
        r.start->content = game_.sideToMove;
        r.end->content = kEmpty;
        for (BoardPoint* p : r.captured) p->content = OtherSide(game_.sideToMove);
        trial_.PopRecord();
    }

    // The capture test on the three points from first to last along d, read from whichever
    // end its axis starts at.
    bool TripleCaptures(BoardPoint* first, BoardPoint* last, Direction d) {
        for (Direction axis : kScanAxes) {
            if (axis == d) return rules_.FindTripleCapturer(first, axis) != nullptr;
            if (axis == Opposite(d)) return rules_.FindTripleCapturer(last, axis) != nullptr;
        }
        return false;
    }

    bool CanCaptureStep(BoardPoint* c, Direction d, Direction k) {
        BoardPoint* n = c->Neighbour(d);
        BoardPoint* b = c->Neighbour(Opposite(d));
        if (k == d) {
            if (n == nullptr || n->Neighbour(d) == nullptr) return false;
            return TripleCaptures(c, n->Neighbour(d), d) && !rules_.IsOnPath(n) &&
                   n->content == kEmpty && (b == nullptr || rules_.PreviousPathPoint() != b);
        }
        if (b == nullptr || n == nullptr) return false;
        return TripleCaptures(b, n, d) && !rules_.IsOnPath(n) && n->content == kEmpty;
    }

    void ExploreChain(BoardPoint* origin, BoardPoint* c, bool evaluate, int ply) {
        static const Direction pairs[16][2] = {{1, 1}, {1, 9}, {2, 2}, {2, 8}, {3, 3}, {3, 7},
                                               {4, 4}, {4, 6}, {6, 6}, {6, 4}, {7, 7}, {7, 3},
                                               {8, 8}, {8, 2}, {9, 9}, {9, 1}};
        for (const auto& pair : pairs) {
            const Direction d = pair[0], k = pair[1];
            if (!CanCaptureStep(c, d, k)) continue;
            BoardPoint* n = c->Neighbour(d);
            trial_.BeginRecord(c);
            if (!rules_.IsOnPath(c)) rules_.PushPath(c);
            n->content = c->content;
            c->content = kEmpty;
            BoardPoint* first = k == d ? n->Neighbour(d) : c->Neighbour(Opposite(d));
            rules_.CaptureLine(trial_, k, first, game_.velaRestriction != 0);
            NewCandidate(origin, n);
            if (!rules_.IsOnPath(n)) rules_.PushPath(n);
            trial_.SetRecordEnd(n);
            if (ply == 0) {
                PointStack& path = rules_.chainPath;
                for (BoardPoint* p = path.First(); !path.AtEnd(); p = path.Next())
                    made_.back()->path.push_back(p);
            }
            if (evaluate) made_.back()->score = Evaluate(ply);
            if (game_.velaMatch && game_.velaRestriction && game_.sideToMove == game_.velaSide) {
                UndoTrialStep();
                if (!rules_.chainPath.IsEmpty() && rules_.chainPath.Top() == n)
                    rules_.chainPath.Pop();
            } else {
                ExploreChain(origin, n, evaluate, ply);
            }
        }
        UndoTrialStep();
        if (!rules_.chainPath.IsEmpty() && rules_.chainPath.Top() == c) rules_.chainPath.Pop();
    }

    void Expand(bool evaluate, int ply) {
        trial_.ClearHistory();
        if (rules_.plainMoves) {
            for (BoardPoint* p : rules_.movable.Items())
                for (Direction d : {6, 4, 8, 2, 3, 1, 9, 7}) {
                    BoardPoint* n = p->Neighbour(d);
                    if (n == nullptr || n->content != kEmpty) continue;
                    NewCandidate(p, n);
                    if (evaluate) made_.back()->score = Evaluate(ply);
                }
            return;
        }
        for (BoardPoint* p : rules_.movable.Items()) {
            rules_.ClearPath();
            ExploreChain(p, p, evaluate, ply);
        }
        trial_.ClearHistory();
    }

    std::int32_t BackUp(Chain& chain, std::size_t from, char mode, int ply) {
        std::int32_t result = chain[from]->score, sum = 0, most = 0;
        for (std::size_t i = from; i < chain.size(); ++i) {
            const std::int32_t s = chain[i]->score;
            if ((mode == 'A' && s > result) || (mode == 'I' && s < result)) result = s;
            if (game_.beginnerLevel == 0 && ply > 0) {
                most = std::max<std::int32_t>(most, std::int32_t(chain[i]->captured.size()));
                sum += std::int32_t(chain[i]->captured.size());
            }
        }
        if (game_.beginnerLevel == 0 && ply > 0) result += mode == 'A' ? sum + most : -(sum + most);
        if (ply > 0) chain.clear();
        return result;
    }

    // Search of chain[i] (or of the root when chain is empty), then of its later siblings.
    void Search(Node* n, Chain& chain, std::size_t i, int ply) {
        if (ply > depth_ || singleMove_) return;
        if (Count('a') > 0 && Count('b') > 0) {
            rules_.ComputeMovable();
            if (!rules_.movable.IsEmpty()) {
                made_.clear();
                Expand(ply == depth_, ply);
                n->children = std::move(made_);
                made_.clear();
                if (!n->children.empty()) {
                    if (ply == 0 && n->children.size() == 1) singleMove_ = true;
                    for (auto& c : n->children) c->parent = n;
                    Node* first = n->children[0].get();
                    Play(first, game_.sideToMove);
                    game_.sideToMove = OtherSide(game_.sideToMove);
                    Search(first, n->children, 0, ply + 1);
                    game_.sideToMove = OtherSide(game_.sideToMove);
                    TakeBack(first, game_.sideToMove);
                }
            }
        }
        const bool children = !n->children.empty();
        if (Count('b') == 0 || (!children && ply % 2 == 1 && !game_.velaRestriction))
            n->score = 32767;
        if (Count('a') == 0 || (!children && ply % 2 == 0 && !game_.velaRestriction))
            n->score = -32768;
        if (children) n->score = BackUp(n->children, 0, ply % 2 == 0 ? 'A' : 'I', ply);
        if (ply == 1 && n->score > alpha_) alpha_ = n->score;
        if (ply == 2 && n == n->parent->children[0].get()) beta_ = n->score;
        const char other = OtherSide(game_.sideToMove);
        if ((n->score < alpha_ && ply % 2 == 0) || (n->score >= beta_ && ply >= 3 && ply % 2) ||
            singleMove_) {
            if (ply > 0) chain.resize(i + 1);
        }
        if (ply > 0) TakeBack(n, other);
        if (ply > 0 && i + 1 < chain.size()) {
            Node* s = chain[i + 1].get();
            Play(s, other);
            Search(s, chain, i + 1, ply);
            TakeBack(s, other);
        }
    }

    static int Distance(const BoardPoint* p, const std::vector<BoardPoint*>& l) {
        int best = 32000;
        for (const BoardPoint* q : l)
            best = std::min(best, std::abs(p->index / 9 - q->index / 9) +
                                      std::abs(p->index % 9 - q->index % 9));
        return best;
    }

    const Node* ChooseMove() {
        const Node* root = root_.get();
        const auto& kids = root->children;
        if (game_.velaRestriction || !kids[0]->captured.empty()) {
            const Node* move = nullptr;
            for (auto& c : kids)
                if (c->score == root->score &&
                    (move == nullptr || c->captured.size() > move->captured.size()))
                    move = c.get();
            return move;
        }
        if (root->score > -32000) {
            std::vector<BoardPoint*> enemies;
            Board::ForEachByPlace(rules_.board.root, [&](BoardPoint* p) {
                if (Upper(p->content) == 'B') enemies.push_back(p);
            });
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
        for (auto& c : kids) {
            game_.sideToMove = 'a';
            c->origin->content = kEmpty;
            c->destination->content = 'a';
            bool capture = false;
            for (Direction axis : kScanAxes) {
                BoardPoint* x = c->destination;
                for (int back = 0; back < 3 && x != nullptr; ++back) {
                    capture |= rules_.FindTripleCapturer(x, axis) != nullptr;
                    x = x->Neighbour(Opposite(axis));
                }
            }
            c->destination->content = kEmpty;
            c->origin->content = 'a';
            game_.sideToMove = 'b';
            if (!capture) return c.get();
        }
        return kids[0].get();
    }

    Rules& rules_;
    SessionState& game_;
    MoveHistory trial_;
    Chain made_;
    std::unique_ptr<Node> root_;
    int depth_ = 0;
    std::int32_t alpha_ = 0, beta_ = 0;
    bool singleMove_ = false;
};
