// The turn cycle: the board input's presses and releases become steps, captures, chains, the
// choice between approach and withdrawal, the end of a turn and the hand-over to the computer;
// games end and the next is laid out; every move is logged.

#include "session/TurnCycle.h"

#include <ctime>

#include "records/SavedGame.h"
#include "session/Texts.h"

TurnCycle::TurnCycle(Platform& platform) : platform_(platform), worker_(platform) {}

void TurnCycle::Tell(const std::string& text, const std::string& caption, Platform::Owner owner) {
    platform_.Changed();
    platform_.ShowMessage(text, caption, owner);
}

void TurnCycle::OnPress(Point p) {
    // The press that clears a hint is also the person's press.
    DropHint();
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

void TurnCycle::ChooseVictim(Point p) {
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

void TurnCycle::OnRelease(Point p) {
    if (const std::optional<BoardInput::Step> step = input_.OnRelease(p, state_)) StepTo(*step);
}

void TurnCycle::StepTo(const BoardInput::Step& step) {
    const StepResult result = play_.Step(step.from, step.to);
    input_.PruneLoadedMarks(play_.position());
    switch (result.outcome) {
        case StepOutcome::Illegal:
            break;
        case StepOutcome::ChooseVictim:
            input_.FollowMovingPiece(step.to);
            state_ = Interaction::Choice;
            if (choiceMessage_) {
                platform_.Changed();
                choiceMessage_ =
                    !platform_.ShowMessageWithOptOut(text::kChooseVictims, text::kNoCaption,
                                                     Platform::Owner::View, text::kDontShowAgain);
            }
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
void TurnCycle::AfterTurnPassed() {
    if (mode_ == Mode::AgainstComputer && play_.position().sideToMove == Side::A) {
        HandOverToComputer();
        return;
    }
    state_ = Interaction::Select;
    if (const std::optional<GameEnd> end = play_.CheckNoMoves()) EndGame(*end);
}

void TurnCycle::OnKeyRelease(Key key) {
    input_.HideMustCapture();
    if (state_ == Interaction::Chain && key == Key::Escape)
        EndChainByKey();
    else if (state_ == Interaction::MoveShown && (key == Key::Escape || key == Key::Space))
        ConfirmComputerMove();
}

bool TurnCycle::OnKeyPress() {
    return DropHint();
}

void TurnCycle::EndChainByKey() {
    LogMove(play_.EndChain());  // ending by hand never lifts the handicap
    input_.ClearSelection();
    AfterTurnPassed();
}

void TurnCycle::EndGame(const GameEnd& end, NextGame next) {
    // The position as the game ended stays on the board while the message is up.
    if (end.kind != GameEnd::Kind::NoResult) {
        std::string sentence;
        if (mode_ == Mode::AgainstComputer) {
            if (end.kind == GameEnd::Kind::Lost)
                sentence = end.news.loser == Side::B ? text::kComputerWon : text::kPersonWon;
            else
                sentence = end.news.winner == Side::B ? text::kPersonFreed : text::kComputerFreed;
        } else {
            sentence = text::MatchNewsSentence(end.news);
        }
        // The finished game's log is still the open one; named, it stays whatever it holds.
        CheckLog(log_.MarkNamed());
        const std::string log = log_.Path().empty() ? log_.LastPath() : log_.Path();
        AnnounceGameEnd(sentence + text::GameEndEnding(log), text::kGameEndCaption);
    }
    StartNextGame();
    // The loser moves first: when the computer lost, the person plays its first move.
    if (next == NextGame::Announced && mode_ == Mode::AgainstComputer &&
        play_.position().sideToMove == Side::A)
        Tell(text::kFirstMoveByHand, text::kNoCaption);
}

void TurnCycle::AnnounceGameEnd(const std::string& text, const std::string& caption) {
    // The message invites the player to keep the log: every line written so far is in it.
    CheckLog(log_.Flush());
    announcingGameEnd_ = true;
    Tell(text, caption);
    announcingGameEnd_ = false;
}

void TurnCycle::StartNextGame() {
    // The finished game's log stays complete and open while its message is up.
    play_.NextGame();
    OpenLog();
    input_.Reset();
}

void TurnCycle::OpenLog(const std::vector<std::string>& lines, LogStart start) {
    if (start == LogStart::Later)
        log_.OpenLater(level_, lines);
    else
        CheckLog(log_.Open(level_, lines));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    gameDate_ = RecordDate(local);
}

void TurnCycle::LogMove(const Move& move) {
    CheckLog(log_.WriteMove(move, MoveNotation::Steps));
}

void TurnCycle::CheckLog(bool written) {
    if (written) {
        // Only a new log can work again once one has stopped.
        if (logLost_ && log_.IsOpen()) {
            logLost_ = false;
            logLinesLost_ = false;
            Tell(text::LogWorksAgain(GameLog::FullPath(log_.Path())), text::kNoCaption);
        }
        return;
    }
    logLinesLost_ = true;
    // Once until a log works again: the game goes on without it.
    if (logLost_) return;
    logLost_ = true;
    log_.MarkNamed();
    Tell(text::LogFailure(GameLog::FullPath(log_.LastPath())), text::kErrorCaption);
}

void TurnCycle::KeepLogGoing() {
    if (!logLost_ || !logLinesLost_ || state_ != Interaction::Select || play_.TurnInProgress() ||
        play_.shownMove() || announcingGameEnd_)
        return;
    // Tried once for each line lost, so that a full disk is not asked at every click.
    logLinesLost_ = false;
    if (log_.Open(level_, {GameLog::PositionLine(EncodeSavedGame(play_.position()))}))
        CheckLog(true);
}
