// Whole games: the record of the running game saved and a record opened in its place, the game
// kept between runs and resumed at the next start, and a file given on the command line.

#include "records/SavedGame.h"
#include "session/GameSession.h"
#include "session/Texts.h"

namespace {

RecordMode RecordModeOf(Mode mode) {
    return mode == Mode::AgainstComputer ? RecordMode::AgainstComputer : RecordMode::TwoPlayers;
}

bool IsSavedGameName(const std::string& path) {
    const std::string suffix = ".mvl";
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

GameRecord TurnCycle::Record() const {
    RecordStart header;
    header.date = gameDate_;
    header.mode = RecordModeOf(mode_);
    header.level = level_;
    return RecordOfGame(play_, header);
}

void TurnCycle::OpenRecord(const ReadRecord& read, LogStart logStart) {
    DropHint();
    input_.Reset();
    state_ = Interaction::Select;
    const RecordStart& start = read.record.start;
    mode_ = start.mode == RecordMode::AgainstComputer ? Mode::AgainstComputer : Mode::TwoPlayers;
    level_ = start.level;
    std::vector<MoveNotation> notations;
    for (const RecordedMove& move : read.record.moves) notations.push_back(move.notation);
    play_.Resume(read.game, notations);

    // The new log holds the game from its start, so that its replay goes through the same
    // positions; the record's date stays the game's.
    std::vector<std::string> lines;
    Position layout;
    layout.LayOut(start.middleRowVariant);
    if (EncodeSavedGame(layout).substr(1) != EncodeSavedGame(start.position).substr(1))
        lines.push_back(GameLog::PositionLine(EncodeSavedGame(start.position)));
    // Each move's line as the game writes it (its captures in the order they were taken).
    for (const RecordedMove& move : Record().moves)
        lines.push_back(GameLog::MoveLine(move.move, move.notation));
    OpenLog(lines, logStart);
    gameDate_ = start.date;

    if (read.end) {
        const GameEnd& end = *read.end;
        if (end.kind == GameEnd::Kind::ComputerStuckRiatra ||
            end.kind == GameEnd::Kind::ComputerStuckVela) {
            // The computer could not move: its game ends as its turn ends such a game.
            AnnounceGameEnd(end.kind == GameEnd::Kind::ComputerStuckVela
                                ? text::kComputerStuckVela
                                : text::kComputerStuckRiatra,
                            text::kNoCaption);
            StartNextGame();
        } else {
            EndGame(end);
        }
        return;
    }
    if (mode_ == Mode::AgainstComputer && play_.position().sideToMove == Side::A)
        HandOverToComputer();
}

void GameSession::OnSaveRecord() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::SaveRecord);
    if (!path) return;
    if (!WriteGameRecordFile(*path, cycle_.Record())) {
        Tell(text::kWriteError + *path, text::kErrorCaption);
        return;
    }
    platform_.FileUsed(Platform::FileChoice::SaveRecord, *path);
}

void GameSession::OnOpenRecord() {
    const std::optional<std::string> path = platform_.ChooseFile(Platform::FileChoice::OpenRecord);
    if (path) OpenRecordFile(*path, Platform::FileChoice::OpenRecord);
}

bool GameSession::OpenRecordFile(const std::string& path,
                                 std::optional<Platform::FileChoice> dialog) {
    const std::variant<ReadRecord, RecordError> read = ReadGameRecordFile(path);
    if (const RecordError* error = std::get_if<RecordError>(&read)) {
        Tell(text::RecordRefused(path, *error), text::kErrorCaption);
        return false;
    }
    if (dialog) platform_.FileUsed(*dialog, path);
    const ReadRecord& record = std::get<ReadRecord>(read);
    if (record.record.start.level != Level::Expert) fixedLevel_ = record.record.start.level;
    cycle_.OpenRecord(record);
    return true;
}

void GameSession::OpenFile(const std::string& path) {
    // It takes the place of the game as "Nouveau jeu" would: asked first when it has moves.
    if (ConfirmAbandon()) {
        if (IsSavedGameName(path))
            LoadSavedGame(path, std::nullopt);
        else
            OpenRecordFile(path, std::nullopt);
    }
    Changed();
}

void GameSession::SetResumeFile(const std::string& path, ResumeFile::Owner owner) {
    resume_.Place(path, owner);
}

bool GameSession::Resume() {
    ResumeFile::Reading reading = resume_.Read();
    if (!reading.message.text.empty()) Tell(reading.message.text, reading.message.caption);
    if (!reading.record) {
        Changed();
        return false;
    }
    const ReadRecord& record = *reading.record;
    if (record.record.start.level != Level::Expert) fixedLevel_ = record.record.start.level;
    // The game has a log already: the new one is made only when the game goes on.
    cycle_.OpenRecord(record, TurnCycle::LogStart::Later);
    Changed();
    return true;
}

void GameSession::KeepForResume() {
    WriteResumeFile();
}

void GameSession::WriteResumeFile() {
    const ResumeFile::Message message =
        resume_.Write([this] { return EncodeGameRecord(cycle_.Record()); });
    if (!message.text.empty()) Tell(message.text, message.caption);
}
