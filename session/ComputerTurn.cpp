// The computer's turn: its search on the worker (session/ComputerWorker.h), on a copy of the
// game; its choice taken back on the user-interface thread, logged and shown; the shown move
// played once the person confirms it. The hint's search (session/Hint.cpp) runs on the same
// worker, never at the same time as another search.

#include "session/GameSession.h"
#include "session/Texts.h"

SearchRequest GameSession::RequestAt(Level level) const {
    SearchRequest request = RequestFor(play_.game(), level);
    request.timeBudgetMs = static_cast<int>(expertBudget_.count());
    request.endgameTables = endgameTables_;
    request.threads = threads_;
    return request;
}

void GameSession::HandOverToComputer() {
    DropHint();
    state_ = Interaction::ComputerThinking;
    worker_.Start(RequestAt(level_),
                  [this](const ComputerChoice& choice) { OnComputerFinished(choice); });
}

std::uint64_t GameSession::ComputerNodes() const {
    return IsSearching() ? worker_.Nodes() : 0;
}

int GameSession::ComputerCandidatesDone() const {
    return IsSearching() ? worker_.CandidatesDone() : 0;
}

int GameSession::ComputerCandidatesTotal() const {
    return IsSearching() ? worker_.CandidatesTotal() : 0;
}

int GameSession::ComputerSeconds() const {
    return IsSearching() ? worker_.Seconds() : 0;
}

void GameSession::OnComputerFinished(const ComputerChoice& choice) {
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
        // The move line is written when the move is chosen, before it is shown.
        CheckLog(log_.WriteMove(Side::A, choice.move.path, choice.move.captured));
        play_.ShowChosenMove(Move{Side::A, choice.move.path, choice.move.captured});
        state_ = Interaction::MoveShown;
    }
    Changed();
}

void GameSession::ConfirmComputerMove() {
    state_ = Interaction::Select;
    if (!play_.shownMove()) return;
    const StepResult result = play_.PlayShownMove();
    input_.PruneLoadedMarks(play_.position());
    if (result.outcome == StepOutcome::GameOver) {
        EndGame(result.end);
    } else if (const std::optional<GameEnd> end = play_.CheckNoMoves()) {
        EndGame(*end);
    }
}

void GameSession::ReleaseShownComputerMove() {
    if (state_ != Interaction::MoveShown || replay_) return;
    // The move given up leaves the person to move, as the status line already showed.
    play_.DropShownMove();
}
