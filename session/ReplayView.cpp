// The log replay on the board: a log is opened, each selected line shows the position before
// it with its move drawn, and closing starts a new game.

#include "records/LogReplay.h"
#include "session/BoardView.h"

bool BoardView::OnReplay() {
    if (!IsCommandEnabled(command_id::kReplay)) return false;
    const std::optional<std::string> path =
        session.platform.ChooseFile(Platform::FileChoice::ReplayLog);
    if (!path) return false;
    BeginReplay(*path);
    return true;
}

void BoardView::BeginReplay(const std::string& path) {
    // The board will show the log: a shown computer move is given up (closing starts over).
    ReleaseShownComputerMove();
    replay_ = std::make_unique<LogReplay>();
    replay_->Open(path);  // a file that cannot be read lists no line
    replayShown_ = ShownMove{};
    replayDrawsMove_ = false;
}

bool BoardView::IsReplayOpen() const {
    return replay_ != nullptr;
}

const std::vector<std::string>& BoardView::ReplayLines() const {
    static const std::vector<std::string> kNoLines;
    return replay_ ? replay_->Lines() : kNoLines;
}

void BoardView::SelectReplayLine(int line) {
    if (!replay_) return;
    const LogReplay::Selection selection = replay_->Select(line, session.rules, replayShown_);
    if (selection.state != 0) state = selection.state;
    replayDrawsMove_ = selection.drawMove;
    if (std::optional<ShownMove> shown = CurrentShownMove()) MarkShownMove(*shown);
    session.platform.Repaint();
}

void BoardView::SetReplayNumbering(bool on) {
    session.numbering = on ? 1 : 0;
    session.platform.Repaint();
}

void BoardView::EndReplay() {
    if (!replay_) return;
    replay_->Close();
    replay_.reset();
    replayDrawsMove_ = false;
    session.numbering = 0;
    StartNewGame();
}
