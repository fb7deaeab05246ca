// The undo command: takes back the last move, or against the computer its last move and the
// person's move before it, and cleans up a turn in progress first. One undo line is logged per
// use; a person's move cut short is logged right after it, then taken back.

#include "session/GameSession.h"
#include "session/Texts.h"

void GameSession::OnUndoMove() {
    if (play_.history().IsEmpty()) {
        Tell(text::kNothingToUndo, text::kNoCaption);
        return;
    }
    CheckLog(log_.WriteUndo());
    const bool turnOpen = state_ == Interaction::Chain || state_ == Interaction::Choice;
    if (!turnOpen) input_.Unmark();
    // A turn cut short is the one move taken back; against the computer a use takes back its
    // move (shown or played) and the person's before it.
    const int moves = !turnOpen && mode_ == Mode::AgainstComputer ? 2 : 1;
    const Play::Undone undone = play_.Undo(moves);
    if (undone.cutShort) LogMove(*undone.cutShort);
    input_.ClearSelection();
    input_.PruneLoadedMarks(play_.position());
    state_ = Interaction::Select;
}
