// The turn cycle: presses, releases and key releases become steps, captures, chains, the choice
// between approach and withdrawal, the end of a turn and the hand-over to the computer.

#include <cassert>

#include "session/BoardView.h"

namespace {
constexpr const char* kSingleCapturerText = "Vous avez un unique pion que peut prendre";
constexpr const char* kChooseVictimsText = "Sélectionnez les Pions à enlever!";
// The application title is the caption of the view's messages.
constexpr const char* kViewCaption = "";

// The candidate tests of the choice, adjacent ones first, each in this order.
constexpr Direction kChoiceOrder[8] = {kSouth,     kNorth,     kWest,      kEast,
                                       kNorthWest, kSouthEast, kNorthEast, kSouthWest};
}  // namespace

void BoardView::OnLeftButtonDown(int x, int y) {
    // The replay dialog is modal: the board only shows the log meanwhile.
    if (!replay_) {
        if (state == 'S' || state == 'C' || state == 'A')
            PressWhilePlaying(x, y);
        else if (state == 'O')
            ConfirmComputerMove();
    }
    session.platform.RefreshStatusLine();
}

void BoardView::PressWhilePlaying(int x, int y) {
    GameSession& s = session;
    bool held = false;
    if (BoardPoint* p = s.board.HitTest(x, y)) {
        const bool can = s.rules.IsSelectable(p, s.velaRestriction, s.velaSide);
        if ((state == 'S' && p->HoldsSide(s.sideToMove) && can) ||
            (state == 'C' && p == s.selected)) {
            if (s.selected != nullptr) s.selected->Unmark();
            s.selected = p;
            if (p->HoldsSide('a') || p->HoldsSide('b')) {
                held = true;
                p->Mark();
            }
            s.platform.Repaint();
        }
        if (state == 'S' && !can && s.rules.singleCapturer && p->HoldsSide(s.sideToMove)) {
            if (s.selected != nullptr) s.selected->Unmark();
            s.selected = s.rules.movable.First();
            assert(s.selected != nullptr);
            s.selected->Mark();
            s.platform.Repaint();
            s.platform.ShowMessage(kSingleCapturerText, kViewCaption, Platform::Owner::View);
        }
        if (state == 'A' && p->content == Upper(p->content) && p->content != kEmpty &&
            !p->HoldsSide(s.sideToMove))
            ChooseVictim(p);
    }
    if (held)
        pieceHeld = true;
    else if (state == 'S')
        DropSelection();
}

void BoardView::ChooseVictim(BoardPoint* p) {
    GameSession& s = session;
    BoardPoint* sel = s.selected;
    Direction k = kNoDirection;
    BoardPoint* other = nullptr;
    for (Direction d : kChoiceOrder) {
        if (sel->Neighbour(d) != p) continue;
        k = d;
        BoardPoint* behind = sel->Neighbour(Opposite(d));
        other = behind != nullptr ? behind->Neighbour(Opposite(d)) : nullptr;
        break;
    }
    if (k == kNoDirection) {
        for (Direction d : kChoiceOrder) {
            BoardPoint* next = sel->Neighbour(d);
            if (next == nullptr || next->Neighbour(d) != p) continue;
            k = d;
            other = sel->Neighbour(Opposite(d));
            break;
        }
    }
    assert(k != kNoDirection);  // only the two candidates carry an enemy mark
    if (other != nullptr) other->Unmark();
    s.rules.CaptureLine(s.history, k, p, s.velaRestriction);
    const bool over = s.rules.IsChainOver(sel, s.velaRestriction, s.velaSide);
    if (over || s.rules.turnEnds) {
        state = 'S';
        int countA = 0, countB = 0;
        if (!s.CheckNoPieces(countA, countB)) {
            s.FinishTurn(countA, countB);
            state = s.PassTurn();
            if (state == 'M') HandOverToComputer();
        }
        if (state != 'M') {
            s.rules.ClearPath();
            s.rules.ComputeMovable();
            s.CheckNoMoves();
        }
    } else {
        state = 'C';
        sel->Mark();
    }
    s.platform.Repaint();
}

void BoardView::OnLeftButtonUp(int x, int y) {
    GameSession& s = session;
    pieceHeld = false;
    if (!replay_ && (state == 'S' || state == 'C') && s.selected != nullptr) {
        BoardPoint* p = s.board.HitTest(x, y);
        if (p == nullptr || !p->IsEmpty()) return s.platform.RefreshStatusLine();
        stepDirection = DirectionBetween(s.selected, p);
        if (stepDirection == kNoDirection ||
            !s.rules.CanStep(s.selected, stepDirection, s.velaRestriction, s.velaSide))
            return s.platform.RefreshStatusLine();

        if (s.rules.chainPath.IsEmpty()) s.history.BeginRecord(s.selected);
        s.rules.PushPath(s.selected);
        StepPiece(s.selected, s.sideToMove, stepDirection);
        s.rules.PushPath(s.selected);
        if (!s.rules.plainMoves &&
            s.rules.ApplyCaptures(s.selected, stepDirection, s.velaRestriction))
            state = 'A';

        if (state != 'A') {
            int countA = 0, countB = 0;
            if (s.CheckNoPieces(countA, countB)) {
                state = 'S';
                s.platform.Repaint();
            } else if (s.rules.IsChainOver(s.selected, s.velaRestriction, s.velaSide) ||
                       s.rules.turnEnds) {
                s.FinishTurn(countA, countB);
                s.platform.Repaint();
                state = s.PassTurn();
                if (state == 'M') {
                    HandOverToComputer();
                } else {
                    s.rules.ClearPath();
                    s.rules.ComputeMovable();
                    if (s.CheckNoMoves()) s.platform.Repaint();
                }
            } else {
                state = 'C';
                s.selected->Mark();
                s.platform.Repaint();
            }
        } else {
            s.platform.Repaint();
            s.platform.ShowMessage(kChooseVictimsText, kViewCaption, Platform::Owner::View);
        }
    }
    s.platform.RefreshStatusLine();
}

void BoardView::OnKeyUp(int key) {
    if (!replay_) {
        if (state == 'C' && key == kKeyEscape)
            EndChainByKey();
        else if (state == 'O' && (key == kKeyEscape || key == kKeySpace))
            ConfirmComputerMove();
    }
    session.platform.RefreshStatusLine();
}

void BoardView::EndChainByKey() {
    GameSession& s = session;
    s.FinishTurn(kPiecesPerSide, kPiecesPerSide);  // ending by hand never lifts the handicap
    state = s.PassTurn();
    if (state == 'M') {
        HandOverToComputer();
    } else {
        s.rules.ClearPath();
        s.rules.ComputeMovable();
        s.CheckNoMoves();
    }
    s.platform.Repaint();
}

void BoardView::ConfirmComputerMove() {
    GameSession& s = session;
    const bool pending = s.computer != nullptr && s.computer->HasChosenMove();
    state = 'S';
    if (pending) {
        s.computer->ApplyChosenMove();
        int countA = 0, countB = 0;
        if (!s.CheckNoPieces(countA, countB)) {
            s.rules.ClearPath();
            s.rules.ComputeMovable();
            s.CheckNoMoves();
        }
    }
    s.platform.Repaint();
}
