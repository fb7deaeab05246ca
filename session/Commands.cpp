// The menu commands that change the session: new game, saved games, mode, first move, the
// level and the Expert level, half turn of the board, numbering and layout variant.

#include "records/SavedGame.h"
#include "session/GameSession.h"
#include "session/Texts.h"

void GameSession::StartNewGame(int middleRowVariant) {
    DropHint();
    OpenLog();
    play_.NewGame(middleRowVariant);
    // A piece of the abandoned turn is no longer selected.
    input_.Reset();
    state_ = Interaction::Select;
}

void GameSession::OnSave() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::SaveGame);
    if (!path) return;
    if (!WriteSavedGameFile(*path, EncodeSavedGame(play_.position(), MarkedPoints()))) {
        Tell(text::kWriteError + *path, text::kErrorCaption);
        return;
    }
    platform_.FileUsed(Platform::FileChoice::SaveGame, *path);
}

void GameSession::OnLoad() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::LoadGame);
    if (path) {
        const std::optional<SavedPosition> saved = ReadSavedGameFile(*path);
        if (!saved) {
            Tell(text::kReadError + *path, text::kErrorCaption);
            return;
        }
        platform_.FileUsed(Platform::FileChoice::LoadGame, *path);
        // The position replaces the game: a turn in progress or a shown move goes with it.
        input_.DropSelection();
        state_ = Interaction::Select;
        Position loaded = play_.position();
        PlaceSavedGame(loaded, *saved);
        play_.Load(loaded);
        input_.SetLoadedMarks(MarkedPlaces(*saved), loaded);
    } else {
        // Undo will not reach behind this point.
        AbandonOpenTurn();
        play_.ForgetHistory();
    }
    if (const std::optional<GameEnd> end = play_.CheckNoMoves()) {
        EndGame(*end, NextGame::Replaced);
        StartNewGame(play_.middleRowVariant());
    }
}

void GameSession::OnTwoPlayers() {
    mode_ = Mode::TwoPlayers;
}

void GameSession::OnAgainstComputer() {
    mode_ = Mode::AgainstComputer;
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

void GameSession::OnFirstMove() {
    // A pending choice has captured nothing yet: the step is taken back.
    AbandonOpenTurn();
    input_.Unmark();
    state_ = Interaction::Select;
    play_.PassFirstMove();
    if (mode_ == Mode::AgainstComputer) Tell(text::kFirstMoveByHand, text::kNoCaption);
}

// The question chooses between the two fixed levels, and so leaves Expert.
void GameSession::OnLevel() {
    const bool advanced = Ask(text::kLevelQuestion, text::kLevelTitle);
    level_ = fixedLevel_ = advanced ? Level::Advanced : Level::Beginner;
    CheckLog(log_.WriteLevel(level_));
}

// Checked, the computer plays at Expert; unchecked, it goes back to the level the question
// chose last. Either way the new level's line is logged.
void GameSession::OnExpertLevel() {
    level_ = level_ == Level::Expert ? fixedLevel_ : Level::Expert;
    CheckLog(log_.WriteLevel(level_));
}

void GameSession::OnInvertBoard() {
    if (state_ == Interaction::Select) input_.DropSelection();
    // An open chain ends as a finished move that passes the turn.
    const std::optional<FinishedMove> chainEnded = play_.TurnBoard();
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

void GameSession::OnNumbering() {
    numbering_ = Ask(text::kNumberingQuestion, text::kNumberingTitle);
}

void GameSession::OnLayoutVariant() {
    const bool left = Ask(text::kLayoutQuestion, text::kLayoutTitle);
    const int middleRowVariant = left ? 0 : 1;
    CheckLog(log_.WriteLayout(middleRowVariant));
    StartNewGame(middleRowVariant);
}

void GameSession::AbandonOpenTurn() {
    if (state_ != Interaction::Chain && state_ != Interaction::Choice) return;
    play_.AbandonTurn();
    input_.ClearSelection();
    state_ = Interaction::Select;
}
