// The menu commands that the session carries out itself: saved games, the level and the Expert
// level, the numbering and the layout variant. The game's own operations are the turn cycle's.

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
    const std::optional<SavedPosition> saved = ReadSavedGameFile(path);
    if (!saved) {
        Tell(text::kReadError + path, text::kErrorCaption);
        return;
    }
    if (dialog) platform_.FileUsed(*dialog, path);
    Position loaded = cycle_.play().position();
    PlaceSavedGame(loaded, *saved);
    cycle_.Load(loaded, MarkedPlaces(*saved));
}

// The question chooses between the two fixed levels, and so leaves Expert.
void GameSession::OnLevel() {
    const bool advanced = Ask(text::kLevelQuestion, text::kLevelTitle);
    fixedLevel_ = advanced ? Level::Advanced : Level::Beginner;
    cycle_.SetLevel(fixedLevel_);
    cycle_.CheckLog(log().WriteLevel(fixedLevel_));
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

void GameSession::OnLayoutVariant() {
    const bool left = Ask(text::kLayoutQuestion, text::kLayoutTitle);
    const int middleRowVariant = left ? 0 : 1;
    cycle_.CheckLog(log().WriteLayout(middleRowVariant));
    cycle_.NewGame(middleRowVariant);
}
