// The menu commands that the session carries out itself: saved games, the level and the Expert
// level, the numbering and the layout variant, asked or chosen in "Options", and the question
// before a game with moves is thrown away. The game's own operations are the turn cycle's.

#include <cassert>

#include "records/SavedGame.h"
#include "session/GameSession.h"
#include "session/Texts.h"

void GameSession::OnSave() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::SaveGame);
    if (!path) return;
    if (!WriteSavedGameFile(*path, EncodeSavedGame(cycle_.play().position(), MarkedPoints()))) {
        Tell(text::kWriteError + *path, text::kErrorCaption);
        return;
    }
    platform_.FileUsed(Platform::FileChoice::SaveGame, *path);
}

void GameSession::OnLoad() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::LoadGame);
    if (!path) {
        cycle_.ForgetHistory();
        return;
    }
    LoadSavedGame(*path, Platform::FileChoice::LoadGame);
}

void GameSession::LoadSavedGame(const std::string& path,
                                std::optional<Platform::FileChoice> dialog) {
    FileReadFault fault = FileReadFault::None;
    const std::optional<SavedPosition> saved = ReadSavedGameFile(path, &fault);
    if (!saved) {
        Tell(text::ReadError(path, fault), text::kErrorCaption);
        return;
    }
    if (dialog) platform_.FileUsed(*dialog, path);
    Position loaded = cycle_.play().position();
    PlaceSavedGame(loaded, *saved);
    cycle_.Load(loaded, MarkedPlaces(*saved));
}

// The question chooses between the two fixed levels, and so leaves Expert.
void GameSession::OnLevel() {
    SetFixedLevel(Ask(text::kLevelQuestion, text::kLevelTitle) ? Level::Advanced : Level::Beginner);
}

void GameSession::SetFixedLevel(Level level) {
    fixedLevel_ = level;
    cycle_.SetLevel(fixedLevel_);
    cycle_.CheckLog(log().WriteLevel(fixedLevel_));
}

void GameSession::ChooseLevel(Level level) {
    assert(level != Level::Expert);
    Run(Command::Level, [this, level] { SetFixedLevel(level); });
}

// Checked, the computer plays at Expert; unchecked, it goes back to the level the question
// chose last. Either way the new level's line is logged.
void GameSession::OnExpertLevel() {
    cycle_.SetLevel(level() == Level::Expert ? fixedLevel_ : Level::Expert);
    cycle_.CheckLog(log().WriteLevel(level()));
}

void GameSession::OnNumbering() {
    numbering_ = Ask(text::kNumberingQuestion, text::kNumberingTitle);
}

void GameSession::ChooseNumbering(bool on) {
    Run(Command::Numbering, [this, on] { numbering_ = on; });
}

// The confirmation comes before the question.
void GameSession::OnLayoutVariant() {
    if (!ConfirmAbandon()) return;
    StartLayout(Ask(text::kLayoutQuestion, text::kLayoutTitle) ? 0 : 1);
}

void GameSession::ChooseLayout(int middleRowVariant) {
    Run(Command::LayoutVariant, [this, middleRowVariant] {
        if (ConfirmAbandon()) StartLayout(middleRowVariant);
    });
}

void GameSession::StartLayout(int middleRowVariant) {
    cycle_.CheckLog(log().WriteLayout(middleRowVariant));
    cycle_.NewGame(middleRowVariant);
}

// A game has moves once a step is made or the computer's move is shown. The check box counts
// whatever the answer.
bool GameSession::ConfirmAbandon() {
    const Play& play = cycle_.play();
    if (!askBeforeAbandoning_ || (play.history().IsEmpty() && !play.shownMove())) return true;
    Changed();
    const Platform::OptOutAnswer answer =
        platform_.AskYesNoWithOptOut(text::kAbandonQuestion, text::kNoCaption, text::kDontAskAgain);
    if (answer.optedOut) askBeforeAbandoning_ = false;
    return answer.yes;
}
