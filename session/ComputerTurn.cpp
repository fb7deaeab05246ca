// The computer's turn and the hint, on the worker (session/ComputerWorker.h), one search at a
// time, each on a copy of the game.
//
// The computer's choice is taken back on the user-interface thread, logged and shown; the shown
// move is played once the person confirms it.
//
// The hint: "Conseil" asks the Expert for the move of the person to move, and the board draws it
// without playing it. The board keeps answering while the hint is searched. Whatever changes the
// game gives the search up (its stop flag is raised, its answer ignored): a press, a key going
// down, a command that changes the position or the turn. The same clear a shown hint, and the
// press or key then does what it does anyway, so the press that clears it may already pick up
// the piece it shows.

#include "session/Texts.h"
#include "session/TurnCycle.h"

SearchRequest TurnCycle::RequestAt(Level level) const {
    SearchRequest request = RequestFor(play_, level);
    request.timeBudgetMs = static_cast<int>(expertBudget_.count());
    request.endgameTables = endgameTables_;
    request.threads = threads_;
    return request;
}

void TurnCycle::HandOverToComputer() {
    DropHint();
    state_ = Interaction::ComputerThinking;
    worker_.Start(RequestAt(level_),
                  [this](const ComputerChoice& choice) { OnComputerFinished(choice); });
}

void TurnCycle::OnComputerFinished(const ComputerChoice& choice) {
    if (state_ != Interaction::ComputerThinking) return;
    input_.HideMustCapture();
    if (choice.kind == ComputerChoice::Kind::Stopped) return;

    if (play_.position().CountPieces().Total() == kFullBoard)
        Tell(text::kComputerFirstMove, text::kNoCaption);
    if (choice.openingNamesVictims) Tell(text::kChooseVictims, text::kOpeningVictimsCaption);

    if (choice.kind == ComputerChoice::Kind::NoMove) {
        // Side a cannot move: the person wins the Riatra, or the Vela phase is over.
        const GameEnd end = play_.EndWithoutMoves(true);
        AnnounceGameEnd(end.kind == GameEnd::Kind::ComputerStuckVela ? text::kComputerStuckVela
                                                                     : text::kComputerStuckRiatra,
                        text::kNoCaption);
        StartNextGame();
        state_ = Interaction::Select;
    } else {
        // The move line is written when the move is chosen, before it is shown. A move of the
        // next game lets the game that ended before it go.
        finished_.reset();
        CheckLog(log_.WriteMove(choice.move, MoveNotation::Whole));
        play_.ShowChosenMove(choice.move);
        state_ = Interaction::MoveShown;
    }
    handOverNotice_();
}

void TurnCycle::ConfirmComputerMove() {
    state_ = Interaction::Select;
    if (!play_.shownMove()) return;
    motion_ = Motion{play_.position(), {*play_.shownMove()}, Motion::Direction::Forward};
    const StepResult result = play_.PlayShownMove();
    input_.PruneLoadedMarks(play_.position());
    if (result.outcome == StepOutcome::GameOver) {
        EndGame(result.end);
    } else if (const std::optional<GameEnd> end = play_.CheckNoMoves()) {
        EndGame(*end);
    }
}

void TurnCycle::StartHint() {
    DropHint();
    // The hint takes the place of a chosen piece.
    input_.DropSelection();
    input_.Release();
    hintSearching_ = true;
    worker_.Start(RequestAt(Level::Expert),
                  [this](const ComputerChoice& choice) { OnHintFinished(choice); });
}

void TurnCycle::OnHintFinished(const ComputerChoice& choice) {
    if (!hintSearching_) return;
    hintSearching_ = false;
    // No move (the game is over) or a stopped search shows nothing.
    if (choice.kind == ComputerChoice::Kind::Move) hint_ = choice.move;
    handOverNotice_();
}

bool TurnCycle::DropHint() {
    if (!hintSearching_ && !hint_) return false;
    if (hintSearching_) {
        worker_.GiveUp();
        hintSearching_ = false;
    }
    hint_.reset();
    return true;
}
