// The menu commands that change the session: new game, saved games, mode, first move, the
// level and the Expert level, half turn of the board, numbering and layout variant.

#include "records/SavedGame.h"
#include "session/GameSession.h"
#include "session/Texts.h"

void GameSession::StartNewGame(int middleRowVariant) {
    DropHint();
    OpenLog();
    play_.NewGame(middleRowVariant);
    loadedMarks_.clear();
    // A piece of the abandoned turn is no longer selected.
    selected_ = kNoPoint;
    pieceHeld_ = false;
    clickTarget_ = kNoPoint;
    mustCaptureShown_ = false;
    platform_.RefreshStatusLine();
    state_ = Interaction::Select;
    platform_.Repaint();
}

void GameSession::OnSave() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::SaveGame);
    if (!path) return;
    if (!WriteSavedGameFile(*path, EncodeSavedGame(play_.position(), MarkedPoints()))) {
        platform_.ShowMessage(text::kWriteError + *path, text::kErrorCaption,
                              Platform::Owner::None);
        return;
    }
    platform_.FileUsed(Platform::FileChoice::SaveGame, *path);
}

void GameSession::OnLoad() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::LoadGame);
    if (path) {
        const std::optional<SavedPosition> saved = ReadSavedGameFile(*path);
        if (!saved) {
            platform_.ShowMessage(text::kReadError + *path, text::kErrorCaption,
                                  Platform::Owner::None);
            return;
        }
        platform_.FileUsed(Platform::FileChoice::LoadGame, *path);
        // The position replaces the game: a turn in progress or a shown move goes with it.
        DropSelection();
        state_ = Interaction::Select;
        Position loaded = play_.position();
        PlaceSavedGame(loaded, *saved);
        play_.Load(loaded);
        loadedMarks_.clear();
        for (Point p : MarkedPlaces(*saved)) loadedMarks_.push_back(loaded.LabelAt(p));
    } else {
        // Undo will not reach behind this point.
        AbandonOpenTurn();
        play_.ForgetHistory();
    }
    if (const std::optional<GameEnd> end = play_.CheckNoMoves()) {
        EndGame(*end, NextGame::Replaced);
        StartNewGame(play_.middleRowVariant());
    } else {
        platform_.Repaint();
    }
    platform_.RefreshStatusLine();
}

void GameSession::OnTwoPlayers() {
    mode_ = Mode::TwoPlayers;
    platform_.RefreshStatusLine();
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
        selected_ = kNoPoint;
        state_ = Interaction::Select;
        if (const std::optional<GameEnd> end = play_.CheckNoMoves()) EndGame(*end);
        platform_.Repaint();
    } else {
        DropSelection();
        HandOverToComputer();
    }
    platform_.RefreshStatusLine();
}

void GameSession::OnFirstMove() {
    // A pending choice has captured nothing yet: the step is taken back.
    AbandonOpenTurn();
    selectionMarked_ = false;
    state_ = Interaction::Select;
    play_.PassFirstMove();
    platform_.Repaint();
    if (mode_ == Mode::AgainstComputer)
        platform_.ShowMessage(text::kFirstMoveByHand, text::kNoCaption, Platform::Owner::None);
    platform_.RefreshStatusLine();
}

// The question chooses between the two fixed levels, and so leaves Expert.
void GameSession::OnLevel() {
    const bool advanced = platform_.AskYesNo(text::kLevelQuestion, text::kLevelTitle);
    level_ = fixedLevel_ = advanced ? Level::Advanced : Level::Beginner;
    CheckLog(log_.WriteLevel(level_));
    platform_.RefreshStatusLine();
}

// Checked, the computer plays at Expert; unchecked, it goes back to the level the question
// chose last. Either way the new level's line is logged.
void GameSession::OnExpertLevel() {
    level_ = level_ == Level::Expert ? fixedLevel_ : Level::Expert;
    CheckLog(log_.WriteLevel(level_));
    platform_.RefreshStatusLine();
}

void GameSession::OnInvertBoard() {
    if (state_ == Interaction::Select) DropSelection();
    // An open chain ends as a finished move that passes the turn.
    const std::optional<Move> chainEnded = play_.TurnBoard();
    if (chainEnded) {
        LogMove(*chainEnded);
        selected_ = kNoPoint;
        state_ = mode_ == Mode::AgainstComputer && play_.position().sideToMove == Side::A
                     ? Interaction::ComputerThinking
                     : Interaction::Select;
    }
    platform_.Repaint();
    // The side that moves next may have no move left, as after a chain ended by Esc.
    if (chainEnded && state_ == Interaction::Select) {
        if (const std::optional<GameEnd> end = play_.CheckNoMoves()) {
            EndGame(*end);
            platform_.Repaint();
        }
    }
    platform_.RefreshStatusLine();
    if (state_ == Interaction::ComputerThinking) HandOverToComputer();
}

void GameSession::OnNumbering() {
    numbering_ = platform_.AskYesNo(text::kNumberingQuestion, text::kNumberingTitle);
    platform_.Repaint();
}

void GameSession::OnLayoutVariant() {
    const bool left = platform_.AskYesNo(text::kLayoutQuestion, text::kLayoutTitle);
    const int middleRowVariant = left ? 0 : 1;
    CheckLog(log_.WriteLayout(middleRowVariant));
    StartNewGame(middleRowVariant);
}

void GameSession::AbandonOpenTurn() {
    if ((state_ != Interaction::Chain && state_ != Interaction::Choice) || selected_ == kNoPoint)
        return;
    play_.AbandonTurn();
    selected_ = kNoPoint;
    state_ = Interaction::Select;
}
