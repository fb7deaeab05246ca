// The undo command: takes back the last move, or against the computer its last move and the
// person's move before it, and cleans up a turn in progress first. One undo line is logged per
// use; a person's move cut short is logged right after it, then taken back.

#include "session/GameSession.h"
#include "session/Texts.h"

void GameSession::OnUndoMove() {
    if (game_.history.IsEmpty()) {
        platform_.ShowMessage(text::kNothingToUndo, text::kNoCaption, Platform::Owner::None);
        return;
    }
    CheckLog(log_.WriteUndo());
    const bool turnOpen = state_ == Interaction::Chain || state_ == Interaction::Choice;
    if (selected_ != kNoPoint) {
        if (turnOpen)
            LogMove(turn().FinishHere());
        else
            selectionMarked_ = false;
    }
    if (state_ == Interaction::MoveShown && chosen_) {
        // The computer's shown move is played and recorded first, then taken back below.
        const ComputerMove move = *chosen_;
        chosen_.reset();
        turn().ApplyWholeMove(move.origin, move.destination, move.captured);
        platform_.Repaint();
    }
    Position& position = game_.position;
    if (turnOpen) {
        // The person whose turn was cut short moves again.
        Side notMover = Other(position.sideToMove);
        game_.history.UndoLast(position, notMover);
    } else {
        game_.history.UndoLast(position, position.sideToMove);
        if (mode_ == Mode::AgainstComputer) game_.history.UndoLast(position, position.sideToMove);
    }
    selected_ = kNoPoint;
    PruneLoadedMarks();
    state_ = Interaction::Select;
    turn().Begin();
    platform_.Repaint();
    platform_.RefreshStatusLine();
}
