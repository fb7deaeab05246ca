// The log replay on the board: a log is opened, each selected line shows the position before
// it with its move drawn, in place of the game's (a move line that cannot be read changes
// nothing and the guidance says so). The running game waits meanwhile, untouched, its log open;
// closing gives it back as it was, with the numbering in force before the replay.

#include "session/GameSession.h"
#include "session/Texts.h"

bool GameSession::OnReplay() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::ReplayLog);
    if (!path || !BeginReplay(*path)) {
        Changed();
        return false;
    }
    platform_.FileUsed(Platform::FileChoice::ReplayLog, *path);
    return true;
}

bool GameSession::BeginReplay(const std::string& path) {
    auto replay = std::make_unique<LogReplay>();
    if (!replay->Open(path)) {
        Tell(text::LogReadError(path, replay->OpenFault()), text::kErrorCaption);
        return false;
    }
    // The board shows the log, and the game waits as it stands: a hint being searched or shown
    // is given up, and the pieces that must capture are no longer shown.
    cycle_.DropHint();
    cycle_.HideMustCapture();
    replay_ = std::move(replay);
    replayInteraction_ = Interaction::Select;
    replayView_.reset();
    replayLineUnreadable_ = false;
    numberingBeforeReplay_ = numbering_;
    Changed();
    return true;
}

const std::vector<std::string>& GameSession::ReplayLines() const {
    static const std::vector<std::string> kNoLines;
    return replay_ ? replay_->Lines() : kNoLines;
}

void GameSession::SelectReplayLine(int line) {
    if (!replay_) return;
    replayView_ = replay_->Select(line, cycle_.play().position(), cycle_.play().middleRowVariant());
    const ReplayState shows = replayView_->state;
    if (shows == ReplayState::ShowingMove) replayInteraction_ = Interaction::MoveShown;
    if (shows == ReplayState::Selecting || shows == ReplayState::Unreadable)
        replayInteraction_ = Interaction::Select;
    replayLineUnreadable_ = shows == ReplayState::Unreadable;
    Changed();
}

void GameSession::SetReplayNumbering(bool on) {
    numbering_ = on;
    Changed();
}

void GameSession::EndReplay() {
    if (!replay_) return;
    replay_.reset();
    replayView_.reset();
    replayLineUnreadable_ = false;
    numbering_ = numberingBeforeReplay_;
    Changed();
}
