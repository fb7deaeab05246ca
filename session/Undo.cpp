// The undo command: takes back the last move, or against the computer its last move and the
// person's move before it, and cleans up a turn in progress first.

#include "session/BoardView.h"

namespace {
constexpr const char* kNothingToUndoText = "Il n'y a aucun coup à annuler.";

// The neighbours of the moving piece, in the order the candidates are looked for.
constexpr Direction kCandidateOrder[8] = {kNorth,     kSouth,     kWest,      kEast,
                                          kNorthWest, kNorthEast, kSouthWest, kSouthEast};
}  // namespace

void BoardView::OnUndoMove() {
    if (!IsCommandEnabled(command_id::kUndoMove)) return;
    GameSession& s = session;
    if (s.history.IsEmpty()) {
        s.platform.ShowMessage(kNothingToUndoText, "", Platform::Owner::None);
        return;
    }
    s.logFile.WriteUndo();
    if (s.selected != nullptr) {
        if (state == 'C')
            s.FinishTurn(kPiecesPerSide, kPiecesPerSide);
        else
            s.selected->Unmark();
    }
    if (s.selected != nullptr && state == 'A') {
        UnmarkCandidates();
        s.FinishTurn(kPiecesPerSide, kPiecesPerSide);
    }
    if (state == 'O') {
        if (s.computer != nullptr && s.computer->HasChosenMove()) s.computer->ApplyChosenMove();
        s.platform.Repaint();
    }
    if (state == 'C' || state == 'A') {
        // The person whose turn was cut short moves again.
        char mover = OtherSide(s.sideToMove);
        s.history.UndoLast(mover);
    } else {
        s.history.UndoLast(s.sideToMove);
        if (s.mode == 'M') s.history.UndoLast(s.sideToMove);
    }
    s.selected = nullptr;
    state = 'S';
    s.rules.ClearPath();
    s.rules.ComputeMovable();
    s.platform.Repaint();
    s.platform.RefreshStatusLine();
}

void BoardView::UnmarkCandidates() {
    GameSession& s = session;
    const char marked = s.sideToMove == 'a' ? 'B' : 'A';
    for (Direction d : kCandidateOrder) {
        BoardPoint* near = s.selected->Neighbour(d);
        if (near == nullptr || near->content != marked) continue;
        BoardPoint* behind = s.selected->Neighbour(Opposite(d));
        BoardPoint* far = behind != nullptr ? behind->Neighbour(Opposite(d)) : nullptr;
        if (far != nullptr) far->content = Lower(marked);
        near->content = Lower(marked);
    }
}

void BoardView::AbandonOpenTurn() {
    GameSession& s = session;
    if ((state != 'C' && state != 'A') || s.selected == nullptr) return;
    if (state == 'A') UnmarkCandidates();
    s.history.SetRecordEnd(s.selected);
    s.selected->Unmark();
    s.selected = nullptr;
    char mover = OtherSide(s.sideToMove);
    s.history.UndoLast(mover);
    s.rules.ClearPath();
    state = 'S';
}
