// The game's operations the commands ask for: a new game, a loaded position, undo, the first
// move handed over, the half turn of the board and the computer taking its side over.

#include "records/SavedGame.h"
#include "session/Texts.h"
#include "session/TurnCycle.h"

void TurnCycle::Begin(int middleRowVariant) {
    input_.Reset();
    finished_.reset();
    play_ = Play{};
    OpenLog();
    play_.NewGame(middleRowVariant);
    state_ = Interaction::Select;
}

void TurnCycle::NewGame(int middleRowVariant) {
    DropHint();
    OpenLog();
    play_.NewGame(middleRowVariant);
    // A piece of the abandoned turn is no longer selected.
    input_.Reset();
    state_ = Interaction::Select;
}

void TurnCycle::SetPosition(const Position& position) {
    DropHint();
    play_.SetPosition(position);
    input_.Reset();
    state_ = Interaction::Select;
}

void TurnCycle::Load(const Position& position, const std::vector<Point>& marks) {
    // The position replaces the game: a turn in progress, a shown move or a hint goes with it.
    // The game goes on in a new log that begins with it, so that its replay starts from it.
    DropHint();
    input_.DropSelection();
    state_ = Interaction::Select;
    play_.Load(position);
    input_.SetLoadedMarks(marks, play_.position());
    OpenLog();
    CheckLog(log_.WritePosition(EncodeSavedGame(play_.position(), marks)));
    if (const std::optional<GameEnd> end = play_.CheckNoMoves()) {
        EndGame(*end, NextGame::Replaced);
        NewGame(play_.middleRowVariant());
    }
}

void TurnCycle::AbandonOpenTurn() {
    if (state_ != Interaction::Chain && state_ != Interaction::Choice) return;
    play_.AbandonTurn();
    input_.ClearSelection();
    state_ = Interaction::Select;
}

void TurnCycle::TakeComputerSide() {
    const Side toMove = play_.position().sideToMove;
    // A shown computer move waits for its confirmation; a choice pending, or a chain of side
    // b, is finished by the person, the computer taking side a over from its next turn.
    const bool keepTurn = state_ == Interaction::MoveShown || state_ == Interaction::Choice ||
                          (state_ == Interaction::Chain && toMove == Side::B);
    if (keepTurn) {
        // Only the mode changes.
    } else if (toMove == Side::B) {
        state_ = Interaction::Select;
    } else if (state_ == Interaction::Chain) {
        // Side a's open chain ends as a finished move; side b, the person, moves next.
        LogMove(play_.EndChain());
        input_.ClearSelection();
        state_ = Interaction::Select;
        if (const std::optional<GameEnd> end = play_.CheckNoMoves()) EndGame(*end);
    } else {
        input_.DropSelection();
        HandOverToComputer();
    }
}

std::vector<Move> TurnCycle::TopMoves(int count) const {
    const std::vector<MoveRecord>& records = play_.history().Records();
    std::vector<Move> moves;
    for (auto record = records.rbegin(); record != records.rend() && count > 0; ++record, --count) {
        std::vector<int> path = record->path;
        if (path.empty()) path = {record->start, record->end.value_or(record->start)};
        moves.push_back(Move{record->side, std::move(path), record->captured});
    }
    return moves;
}

// Takes back the last move, or against the computer its last move and the person's move
// before it, and cleans up a turn in progress first. One undo line is logged per use; a
// person's move cut short is logged right after it, then taken back.
void TurnCycle::Undo() {
    if (play_.history().IsEmpty()) {
        Tell(text::kNothingToUndo, text::kNoCaption);
        return;
    }
    CheckLog(log_.WriteUndo());
    const bool turnOpen = state_ == Interaction::Chain || state_ == Interaction::Choice;
    if (!turnOpen) input_.Unmark();
    // A turn cut short is the one move taken back; against the computer a use takes back its
    // move (shown or played) and the person's before it.
    const int moves = !turnOpen && mode_ == Mode::AgainstComputer ? 2 : 1;
    Motion motion{play_.position(), {}, Motion::Direction::Backward};
    // A shown move was never played: it has nothing to take back on the board.
    if (!turnOpen) motion.moves = TopMoves(moves - (play_.shownMove() ? 1 : 0));
    const Play::Undone undone = play_.Undo(moves);
    if (undone.cutShort) {
        LogMove(*undone.cutShort);
        motion.moves.push_back(*undone.cutShort);
    }
    motion_.reset();
    if (!motion.moves.empty()) motion_ = std::move(motion);
    input_.ClearSelection();
    input_.PruneLoadedMarks(play_.position());
    state_ = Interaction::Select;
}

void TurnCycle::PassFirstMove() {
    // A pending choice has captured nothing yet: the step is taken back.
    AbandonOpenTurn();
    input_.Unmark();
    state_ = Interaction::Select;
    play_.PassFirstMove();
    if (mode_ == Mode::AgainstComputer) Tell(text::kFirstMoveByHand, text::kNoCaption);
}

void TurnCycle::TurnBoard() {
    if (state_ == Interaction::Select) input_.DropSelection();
    // An open chain ends as a finished move that passes the turn.
    const std::optional<Move> chainEnded = play_.TurnBoard();
    if (chainEnded) {
        LogMove(*chainEnded);
        input_.ClearSelection();
        state_ = mode_ == Mode::AgainstComputer && play_.position().sideToMove == Side::A
                     ? Interaction::ComputerThinking
                     : Interaction::Select;
    }
    // The side that moves next may have no move left, as after a chain ended by Esc.
    if (chainEnded && state_ == Interaction::Select) {
        if (const std::optional<GameEnd> end = play_.CheckNoMoves()) EndGame(*end);
    }
    if (state_ == Interaction::ComputerThinking) HandOverToComputer();
}
