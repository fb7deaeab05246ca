// The turn cycle: the board input's presses and releases become steps, captures, chains, the
// choice between approach and withdrawal, the end of a turn and the hand-over to the computer.

#include "session/GameSession.h"
#include "session/Texts.h"

void GameSession::OnPress(Point p) {
    // The press that clears a hint is also the person's press.
    DropHint();
    // The replay dialog is modal: the board only shows the log meanwhile.
    if (!replay_) {
        if (state_ == Interaction::Select || state_ == Interaction::Chain ||
            state_ == Interaction::Choice) {
            const BoardInput::Press press = input_.OnPress(p, state_, play_);
            if (press.singleCapturer) {
                // Only one piece can capture: it is shown, and the message says so.
                Tell(text::kSingleCapturer, text::kNoCaption, Platform::Owner::View);
                input_.DropSelection();
            }
            if (press.victim != kNoPoint) ChooseVictim(press.victim);
        } else {
            input_.HideMustCapture();
            if (state_ == Interaction::MoveShown) ConfirmComputerMove();
        }
    }
    Changed();
}

void GameSession::ChooseVictim(Point p) {
    const StepResult result = play_.ChooseVictim(p);
    input_.PruneLoadedMarks(play_.position());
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
            input_.ClearSelection();
            AfterTurnPassed();
            break;
        case StepOutcome::ChainGoesOn:
            state_ = Interaction::Chain;
            break;
        case StepOutcome::ChooseVictim:
            break;
    }
}

void GameSession::OnRelease(Point p) {
    const std::optional<BoardInput::Step> step = input_.OnRelease(p, state_);
    if (step && !replay_) StepTo(*step);
    Changed();
}

void GameSession::StepTo(const BoardInput::Step& step) {
    const StepResult result = play_.Step(step.from, step.to);
    input_.PruneLoadedMarks(play_.position());
    switch (result.outcome) {
        case StepOutcome::Illegal:
            break;
        case StepOutcome::ChooseVictim:
            input_.FollowMovingPiece(step.to);
            state_ = Interaction::Choice;
            Tell(text::kChooseVictims, text::kNoCaption, Platform::Owner::View);
            break;
        case StepOutcome::GameOver:
            state_ = Interaction::Select;
            EndGame(result.end);
            break;
        case StepOutcome::TurnOver:
            LogMove(result.move);
            input_.ClearSelection();
            AfterTurnPassed();
            break;
        case StepOutcome::ChainGoesOn:
            input_.FollowMovingPiece(step.to);
            state_ = Interaction::Chain;
            break;
    }
}

// After a finished turn: the computer's turn, or a person's, who may have no move left.
void GameSession::AfterTurnPassed() {
    if (mode_ == Mode::AgainstComputer && play_.position().sideToMove == Side::A) {
        HandOverToComputer();
        return;
    }
    state_ = Interaction::Select;
    if (const std::optional<GameEnd> end = play_.CheckNoMoves()) EndGame(*end);
}

void GameSession::OnKeyRelease(Key key) {
    input_.HideMustCapture();
    if (!replay_) {
        if (state_ == Interaction::Chain && key == Key::Escape)
            EndChainByKey();
        else if (state_ == Interaction::MoveShown && (key == Key::Escape || key == Key::Space))
            ConfirmComputerMove();
    }
    Changed();
}

void GameSession::EndChainByKey() {
    LogMove(play_.EndChain());  // ending by hand never lifts the handicap
    input_.ClearSelection();
    AfterTurnPassed();
}
