#pragma once

// Plays a person's turn through the rules, step by step, as the board view does with the
// mouse: pick up a piece, step it to a neighbour, choose between approach and withdrawal, end
// a chain. Whole games can be played in tests without a window.

#include <cassert>

#include "session/GameSession.h"

class PersonTurn {
  public:
    // GameOver: a side lost its last piece (the move is not logged). NoMoveLeft: the turn ended
    // and was logged, then the next side had no movable piece.
    enum class Result { Refused, ChoiceNeeded, ChainOpen, TurnOver, GameOver, NoMoveLeft };

    explicit PersonTurn(GameSession& session) : s_(session) {}

    // Picks up the piece on label (marks it); false when it may not be picked up.
    bool PickUp(int label) {
        BoardPoint* p = s_.board.byIndex[label];
        if (!p->HoldsSide(s_.sideToMove) ||
            !s_.rules.IsSelectable(p, s_.velaRestriction, s_.velaSide))
            return false;
        if (s_.selected) s_.selected->Unmark();
        s_.selected = p;
        p->Mark();
        return true;
    }

    // Steps the selected piece to the neighbour with that label.
    Result Step(int label) {
        assert(s_.selected != nullptr && !choosing_);
        BoardPoint* c = s_.selected;
        BoardPoint* n = s_.board.byIndex[label];
        const Direction d = DirectionTo(c, n);
        if (d == kNoDirection || !n->IsEmpty() ||
            !s_.rules.CanStep(c, d, s_.velaRestriction, s_.velaSide))
            return Result::Refused;
        if (s_.rules.chainPath.IsEmpty()) s_.history.BeginRecord(c);
        s_.rules.PushPath(c);
        c->content = kEmpty;
        n->content = Upper(s_.sideToMove);
        s_.selected = n;
        s_.rules.PushPath(n);
        if (!s_.rules.plainMoves && s_.rules.ApplyCaptures(n, d, s_.velaRestriction)) {
            choosing_ = true;
            return Result::ChoiceNeeded;
        }
        int a = 0, b = 0;
        if (s_.CheckNoPieces(a, b)) return Result::GameOver;
        if (s_.rules.IsChainOver(n, s_.velaRestriction, s_.velaSide) || s_.rules.turnEnds)
            return EndTurn(a, b);
        n->Mark();
        return Result::ChainOpen;
    }

    // Chooses the marked candidate on label after a step that allowed both captures.
    Result Choose(int label) {
        assert(choosing_);
        BoardPoint* sel = s_.selected;
        BoardPoint* p = s_.board.byIndex[label];
        Direction k = kNoDirection;
        BoardPoint* other = nullptr;
        for (Direction d : {2, 8, 4, 6, 7, 3, 9, 1}) {
            if (sel->Neighbour(d) == p) {
                k = d;
                BoardPoint* behind = sel->Neighbour(Opposite(d));
                other = behind ? behind->Neighbour(Opposite(d)) : nullptr;
                break;
            }
        }
        if (k == kNoDirection) {
            for (Direction d : {2, 8, 4, 6, 7, 3, 9, 1}) {
                BoardPoint* next = sel->Neighbour(d);
                if (next && next->Neighbour(d) == p) {
                    k = d;
                    other = sel->Neighbour(Opposite(d));
                    break;
                }
            }
        }
        if (k == kNoDirection || p->content == kEmpty || p->content != Upper(p->content) ||
            p->HoldsSide(s_.sideToMove))
            return Result::Refused;
        choosing_ = false;
        if (other) other->Unmark();
        s_.rules.CaptureLine(s_.history, k, p, s_.velaRestriction);
        const bool over = s_.rules.IsChainOver(sel, s_.velaRestriction, s_.velaSide);
        if (over || s_.rules.turnEnds) {
            int a = 0, b = 0;
            if (s_.CheckNoPieces(a, b)) return Result::GameOver;
            return EndTurn(a, b);
        }
        sel->Mark();
        return Result::ChainOpen;
    }

    // The person ends an open chain (Esc).
    Result EndChain() { return EndTurn(22, 22); }

    bool Choosing() const { return choosing_; }

    // What the last finished turn recorded, and the board right after it (by place), taken
    // before the next side's turn is prepared (which may end the game and lay out a new one).
    std::vector<int> finishedCaptures;
    std::string boardAfterTurn;

    static Direction DirectionTo(const BoardPoint* from, const BoardPoint* to) {
        for (Direction d : {7, 8, 9, 4, 6, 1, 2, 3})
            if (from->Neighbour(d) == to) return d;
        return kNoDirection;
    }

  private:
    Result EndTurn(int a, int b) {
        s_.FinishTurn(a, b);
        finishedCaptures.clear();
        for (BoardPoint* p : s_.history.Top().captured) finishedCaptures.push_back(p->index);
        boardAfterTurn.clear();
        Board::ForEachByPlace(s_.board.root, [&](BoardPoint* p) { boardAfterTurn += p->content; });
        s_.PassTurn();
        s_.rules.ClearPath();
        s_.rules.ComputeMovable();
        return s_.CheckNoMoves() ? Result::NoMoveLeft : Result::TurnOver;
    }

    GameSession& s_;
    bool choosing_ = false;
};
