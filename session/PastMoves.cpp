// The move list's navigation: the position after a past move of the game, or its start, rebuilt
// from the present by taking the later moves back on a copy, or after a move of the game that
// ended last while it is kept (session/FinishedGame.h), and "Reprendre d'ici", which takes the
// game itself back there through "Annuler coup".

#include <algorithm>
#include <cassert>
#include <utility>

#include "session/GameSession.h"

namespace {

// The position after the move at `index` of the finished records (kGameStart: before the first):
// each later record taken back on a copy of the present position (labels name the same points on
// a turned board).
Position PositionAfter(const Position& present, const std::vector<MoveRecord>& records, int index) {
    Position position = present;
    for (int i = static_cast<int>(records.size()) - 1; i > index; --i) {
        const MoveRecord& record = records[static_cast<std::size_t>(i)];
        assert(record.end);
        position.Set(position.PointLabelled(*record.end), Content::Empty);
        position.Set(position.PointLabelled(record.start), PieceOf(record.side));
        for (int label : record.captured)
            position.Set(position.PointLabelled(label), PieceOf(Other(record.side)));
    }
    position.sideToMove =
        index >= 0 ? Other(records[static_cast<std::size_t>(index)].side) : records.front().side;
    return position;
}

Move MoveOf(const MoveRecord& record) {
    Move move{record.side, record.path, record.captured};
    if (move.path.empty()) move.path = {record.start, *record.end};
    return move;
}

}  // namespace

bool GameSession::CanShowPastMoves() const {
    const Interaction state = cycle_.state();
    if (replay_ || state == Interaction::Chain || state == Interaction::Choice) return false;
    // Every move of the game that ended last is past; the game's own last move is the present.
    if (const FinishedGame* finished = cycle_.finished()) return finished->MoveCount() > 0;
    return !cycle_.play().history().IsEmpty();
}

const GameSession::PastView* GameSession::Past() const {
    if (!past_ || !CanShowPastMoves()) return nullptr;
    // The finished game's moves go at the next game's first move.
    if (past_->finished != (cycle_.finished() != nullptr)) return nullptr;
    // A game end while the computer played begins another game.
    if (!past_->finished && cycle_.play().history().Count() != past_->moves) return nullptr;
    return &*past_;
}

std::optional<int> GameSession::pastMoveShown() const {
    if (const PastView* past = Past()) return past->index;
    return std::nullopt;
}

void GameSession::ShowPastMove(int index) {
    if (!CanShowPastMoves()) return;
    const FinishedGame* finished = cycle_.finished();
    const std::vector<MoveRecord>& records = cycle_.play().history().Records();
    const int count = finished ? finished->MoveCount() : static_cast<int>(records.size());
    const bool turned = cycle_.play().position().IsTurned();
    const auto positionAfter = [&](int i) {
        return finished ? finished->PositionAfter(i, turned)
                        : PositionAfter(cycle_.play().position(), records, i);
    };
    const auto moveAt = [&](int i) {
        return finished ? finished->Moves()[static_cast<std::size_t>(i)]
                        : RecordedMove{MoveOf(records[static_cast<std::size_t>(i)]),
                                       records[static_cast<std::size_t>(i)].notation};
    };
    // From `present` on, the present is shown: the game's last move is, no move of the game
    // that ended is.
    const int present = finished ? count : count - 1;
    // A step to the next move shows it played, a step to the one before shows the move left
    // taken back (within the moves listed); a longer jump is shown at once.
    const int from = Past() ? Past()->index : present;
    const int to = std::clamp(index, kGameStart, present);
    pastMotion_.reset();
    if ((to == from + 1 || to == from - 1) && std::max(from, to) < count) {
        const bool forward = to > from;
        pastMotion_ = Motion{positionAfter(from),
                             {moveAt(forward ? to : from).move},
                             forward ? Motion::Direction::Forward : Motion::Direction::Backward};
    }
    if (to == present) {
        past_.reset();
        Changed();
        return;
    }
    // The hint belongs to the present.
    cycle_.DropHint();
    cycle_.HideMustCapture();
    releaseIgnored_ = false;
    PastView past;
    past.index = to;
    past.moves = count;
    past.finished = finished != nullptr;
    past.position = positionAfter(to);
    if (to == kGameStart) {
        past_ = std::move(past);
        Changed();
        return;
    }
    past.recorded = moveAt(to);
    const Move& move = past.recorded.move;
    const Position& position = past.position;
    past.move.origin = position.PointLabelled(move.origin());
    past.move.destination = position.PointLabelled(move.destination());
    for (int label : move.captured) past.move.captured.push_back(position.PointLabelled(label));
    for (int label : move.path) past.move.path.push_back(position.PointLabelled(label));
    past_ = std::move(past);
    Changed();
}

void GameSession::ShowPresent() {
    past_.reset();
    pastMotion_.reset();
    Changed();
}

bool GameSession::CanResumeFrom(int index) const {
    // The game that ended is not taken back into: "Annuler coup" belongs to the next game.
    if (cycle_.finished() || !CanShowPastMoves() || !IsCommandEnabled(Command::UndoMove))
        return false;
    const std::vector<MoveRecord>& records = cycle_.play().history().Records();
    if (index < 0 || index >= static_cast<int>(records.size())) return false;
    // The moves after it, the computer's shown one included.
    const int later =
        static_cast<int>(records.size()) - 1 - index + (cycle_.play().shownMove() ? 1 : 0);
    if (later <= 0) return false;
    if (mode() == Mode::TwoPlayers) return true;
    return records[static_cast<std::size_t>(index)].side == Side::A && later % 2 == 0;
}

void GameSession::ResumeFrom(int index) {
    if (!CanResumeFrom(index)) return;
    const int later =
        cycle_.play().history().Count() - 1 - index + (cycle_.play().shownMove() ? 1 : 0);
    const int uses = mode() == Mode::TwoPlayers ? later : later / 2;
    for (int i = 0; i < uses; ++i) Execute(Command::UndoMove);
}

std::optional<Motion> GameSession::TakeMotion() {
    // A change of the game comes after any step of the navigation shown before it.
    if (std::optional<Motion> motion = cycle_.TakeMotion()) {
        pastMotion_.reset();
        return motion;
    }
    return std::exchange(pastMotion_, std::nullopt);
}
