// The turn cycle: presses, releases and key releases become steps, captures, chains, the choice
// between approach and withdrawal, the end of a turn and the hand-over to the computer.
//
// A person moves a piece by dragging it: the press picks it up (it is marked while selected),
// the release on an empty neighbour makes the step. A click selects a piece as well; a click
// on one of its destinations then makes the step (the press keeps the selection, the release
// on the same point steps). In a chain a click on the next point is enough, since the press
// keeps the moving piece selected. A press on anything else drops the selection.

#include "session/GameSession.h"
#include "session/Texts.h"

void GameSession::OnPress(Point p) {
    // The press that clears a hint is also the person's press.
    DropHint();
    const bool hinted = MustCaptureShown();
    mustCaptureShown_ = false;
    clickTarget_ = kNoPoint;
    // The replay dialog is modal: the board only shows the log meanwhile.
    if (!replay_) {
        if (state_ == Interaction::Select || state_ == Interaction::Chain ||
            state_ == Interaction::Choice)
            PressWhilePlaying(p);
        else if (state_ == Interaction::MoveShown)
            ConfirmComputerMove();
    }
    if (hinted != MustCaptureShown()) platform_.Repaint();
    platform_.RefreshStatusLine();
}

void GameSession::PressWhilePlaying(Point p) {
    const Position& position = play_.position();
    if (state_ == Interaction::Select && ChosenPiece() != kNoPoint && IsDestination(p)) {
        // The second click of a move by clicks: its release makes the step.
        clickTarget_ = p;
        return;
    }
    bool held = false;
    if (p != kNoPoint) {
        const bool selectable = play_.IsSelectable(p);
        if ((state_ == Interaction::Select && position.IsOwn(p) && selectable) ||
            (state_ == Interaction::Chain && p == selected_)) {
            Select(p);
            held = true;
            platform_.Repaint();
        }
        const Movable& movable = play_.turn().movable;
        if (state_ == Interaction::Select && !selectable && movable.singleCapturer &&
            position.IsOwn(p)) {
            // Only one piece can capture: it is shown, and the message says so.
            Select(movable.pieces[0]);
            platform_.Repaint();
            platform_.ShowMessage(text::kSingleCapturer, text::kNoCaption, Platform::Owner::View);
        }
        // An own piece that may not move while others must capture: they are shown.
        if (state_ == Interaction::Select && !selectable && position.IsOwn(p) &&
            !movable.plainMoves && !movable.IsEmpty())
            mustCaptureShown_ = true;
        if (state_ == Interaction::Choice) ChooseVictim(p);
    }
    if (held)
        pieceHeld_ = true;
    else if (state_ == Interaction::Select)
        DropSelection();
}

void GameSession::ChooseVictim(Point p) {
    const StepResult result = play_.ChooseVictim(p);
    PruneLoadedMarks();
    switch (result.outcome) {
        case StepOutcome::Illegal:
            return;
        case StepOutcome::GameOver:
            state_ = Interaction::Select;
            EndGame(result.end);
            break;
        case StepOutcome::TurnOver:
            state_ = Interaction::Select;
            LogMove(result.move);
            selected_ = kNoPoint;
            AfterTurnPassed();
            break;
        case StepOutcome::ChainGoesOn:
            state_ = Interaction::Chain;
            break;
        case StepOutcome::ChooseVictim:
            break;
    }
    platform_.Repaint();
}

void GameSession::OnRelease(Point p) {
    // In Select the step is the end of a drag, or of a move by clicks on its destination.
    const bool stepAllowed = state_ == Interaction::Chain || pieceHeld_ ||
                             (clickTarget_ != kNoPoint && p == clickTarget_);
    pieceHeld_ = false;
    clickTarget_ = kNoPoint;
    if (!replay_ && (state_ == Interaction::Select || state_ == Interaction::Chain) &&
        selected_ != kNoPoint && p != kNoPoint && stepAllowed) {
        const StepResult result = play_.Step(selected_, p);
        PruneLoadedMarks();
        switch (result.outcome) {
            case StepOutcome::Illegal:
                break;
            case StepOutcome::ChooseVictim:
                selected_ = p;
                state_ = Interaction::Choice;
                platform_.Repaint();
                platform_.ShowMessage(text::kChooseVictims, text::kNoCaption,
                                      Platform::Owner::View);
                break;
            case StepOutcome::GameOver:
                state_ = Interaction::Select;
                EndGame(result.end);
                platform_.Repaint();
                break;
            case StepOutcome::TurnOver:
                LogMove(result.move);
                selected_ = kNoPoint;
                platform_.Repaint();
                AfterTurnPassed();
                break;
            case StepOutcome::ChainGoesOn:
                selected_ = p;
                state_ = Interaction::Chain;
                platform_.Repaint();
                break;
        }
    }
    platform_.RefreshStatusLine();
}

// After a finished turn: the computer's turn, or a person's, who may have no move left.
void GameSession::AfterTurnPassed() {
    if (mode_ == Mode::AgainstComputer && play_.position().sideToMove == Side::A) {
        HandOverToComputer();
        return;
    }
    state_ = Interaction::Select;
    if (const std::optional<GameEnd> end = play_.CheckNoMoves()) {
        EndGame(*end);
        platform_.Repaint();
    }
}

void GameSession::OnKeyRelease(Key key) {
    if (MustCaptureShown()) platform_.Repaint();
    mustCaptureShown_ = false;
    if (!replay_) {
        if (state_ == Interaction::Chain && key == Key::Escape)
            EndChainByKey();
        else if (state_ == Interaction::MoveShown && (key == Key::Escape || key == Key::Space))
            ConfirmComputerMove();
    }
    platform_.RefreshStatusLine();
}

void GameSession::EndChainByKey() {
    LogMove(play_.EndChain());  // ending by hand never lifts the handicap
    selected_ = kNoPoint;
    AfterTurnPassed();
    platform_.Repaint();
}
