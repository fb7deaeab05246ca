// The hint: "Conseil" asks the Expert search, on the computer's worker, for the move of the
// person to move, and the board draws it without playing it.
//
// The board keeps answering while the hint is searched. Whatever changes the game gives the
// search up (its stop flag is raised, its answer ignored): a press, a key going down, a command
// that changes the position or the turn. The same clear a shown hint, and the press or key then
// does what it does anyway, so the press that clears it may already pick up the piece it shows.

#include "session/GameSession.h"

void GameSession::OnHint() {
    DropHint();
    // The hint takes the place of a chosen piece.
    DropSelection();
    pieceHeld_ = false;
    hintSearching_ = true;
    StartSearch(RequestAt(Level::Expert), &GameSession::OnHintFinished);
    platform_.Repaint();
    platform_.RefreshStatusLine();
}

void GameSession::OnHintFinished(std::uint64_t turn, const ComputerChoice& choice) {
    if (turn != computerTurn_ || !hintSearching_) return;
    JoinWorker();
    hintSearching_ = false;
    // No move (the game is over) or a stopped search shows nothing.
    if (choice.kind == ComputerChoice::Kind::Move) hint_ = choice.move;
    platform_.Repaint();
    platform_.RefreshStatusLine();
}

bool GameSession::DropHint() {
    if (!hintSearching_ && !hint_) return false;
    if (hintSearching_) {
        control_->stop.store(true);
        // Its answer, if already handed over, belongs to a turn given up.
        ++computerTurn_;
        hintSearching_ = false;
    }
    hint_.reset();
    platform_.Repaint();
    return true;
}

void GameSession::OnKeyPress(Key) {
    if (DropHint()) platform_.RefreshStatusLine();
}

std::optional<ShownMove> GameSession::CurrentHint() const {
    if (!hint_ || replay_) return std::nullopt;
    const Position& position = play_.position();
    ShownMove shown;
    shown.origin = position.PointLabelled(hint_->origin());
    shown.destination = position.PointLabelled(hint_->destination());
    for (int label : hint_->captured) shown.captured.push_back(position.PointLabelled(label));
    // Origin first; a path that names no point between is the step itself.
    for (int label : hint_->path) {
        const Point p = position.PointLabelled(label);
        if (shown.path.empty() || shown.path.back() != p) shown.path.push_back(p);
    }
    if (shown.path.size() < 2) shown.path = {shown.origin, shown.destination};
    return shown;
}
