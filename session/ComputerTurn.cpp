// The computer's turn: its search on a worker thread of its own, on a copy of the position; its
// choice taken back on the user-interface thread, logged and shown; the shown move played once
// the person confirms it. The hint's search (session/Hint.cpp) runs on the same worker, never
// at the same time as another search.
//
// The worker shares nothing with the session but the SearchControl (a stop flag and a node
// counter) and the hand-over of its result through the platform. A result that arrives after
// its turn was given up (closing, or a newer turn) is ignored.

#include <cassert>

#include "session/GameSession.h"
#include "session/Texts.h"

SearchRequest GameSession::RequestAt(Level level) const {
    SearchRequest request = RequestFor(game_, level);
    request.timeBudgetMs = static_cast<int>(expertBudget_.count());
    request.endgameTables = endgameTables_;
    request.threads = threads_;
    return request;
}

void GameSession::StartSearch(const SearchRequest& request, SearchFinished finished) {
    // A search given up before this one was told to stop: it ends soon.
    JoinWorker();
    control_ = std::make_shared<SearchControl>();
    const std::uint64_t turn = ++computerTurn_;
    computerStarted_ = std::chrono::steady_clock::now();
    worker_ =
        std::thread([this, request, control = control_, computer = computer_, turn, finished] {
            const ComputerChoice choice = computer(request, control.get());
            platform_.PostToUserInterface(
                [this, turn, choice, finished] { (this->*finished)(turn, choice); });
        });
}

void GameSession::HandOverToComputer() {
    DropHint();
    state_ = Interaction::ComputerThinking;
    StartSearch(RequestAt(level_), &GameSession::OnComputerFinished);
    platform_.Repaint();
}

void GameSession::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void GameSession::Shutdown() {
    if (control_) control_->stop.store(true);
    ++computerTurn_;
    JoinWorker();
}

std::uint64_t GameSession::ComputerNodes() const {
    return control_ && IsSearching() ? control_->nodes.load(std::memory_order_relaxed) : 0;
}

int GameSession::ComputerCandidatesDone() const {
    return control_ && IsSearching() ? control_->candidatesDone.load(std::memory_order_relaxed) : 0;
}

int GameSession::ComputerCandidatesTotal() const {
    return control_ && IsSearching() ? control_->candidatesTotal.load(std::memory_order_relaxed)
                                     : 0;
}

int GameSession::ComputerSeconds() const {
    if (!control_ || !IsSearching()) return 0;
    const auto elapsed = std::chrono::steady_clock::now() - computerStarted_;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

void GameSession::OnComputerFinished(std::uint64_t turn, const ComputerChoice& choice) {
    if (turn != computerTurn_ || state_ != Interaction::ComputerThinking) return;
    mustCaptureShown_ = false;
    JoinWorker();
    if (choice.kind == ComputerChoice::Kind::Stopped) return;

    if (game_.position.CountPieces().Total() == kFullBoard)
        platform_.ShowMessage(text::kComputerFirstMove, text::kNoCaption, Platform::Owner::None);
    if (choice.openingNamesVictims)
        platform_.ShowMessage(text::kChooseVictims, text::kOpeningVictimsCaption,
                              Platform::Owner::None);

    if (choice.kind == ComputerChoice::Kind::NoMove) {
        // Side a cannot move: the person wins the Riatra, or the Vela phase is over.
        const GameEnd end = EndWithoutMoves(game_, true);
        AnnounceGameEnd(end.kind == GameEnd::Kind::ComputerStuckVela ? text::kComputerStuckVela
                                                                     : text::kComputerStuckRiatra,
                        text::kNoCaption);
        StartNextGame();
        state_ = Interaction::Select;
    } else {
        // The move line is written when the move is chosen, before it is shown.
        CheckLog(log_.WriteMove(Side::A, choice.move.path, choice.move.captured));
        chosen_ = choice.move;
        state_ = Interaction::MoveShown;
    }
    platform_.Repaint();
    platform_.RefreshStatusLine();
}

void GameSession::ConfirmComputerMove() {
    state_ = Interaction::Select;
    if (chosen_) {
        const ComputerMove move = *chosen_;
        chosen_.reset();
        const StepResult result =
            turn().PlayWholeMove(move.origin, move.destination, move.captured, move.path);
        PruneLoadedMarks();
        if (result.outcome == StepOutcome::GameOver) {
            EndGame(result.end);
        } else if (const std::optional<GameEnd> end = turn().CheckNoMoves()) {
            EndGame(*end);
        }
    }
    platform_.Repaint();
}

void GameSession::ReleaseShownComputerMove() {
    if (state_ != Interaction::MoveShown || replay_ || !chosen_) return;
    chosen_.reset();
    // The move given up leaves the person to move, as the status line already showed.
    game_.position.sideToMove = Side::B;
}
