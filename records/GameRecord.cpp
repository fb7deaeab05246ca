/*
 * Reads and writes game records. The versioned form is a format line, "key: value" header lines,
 * an optional position line, move lines and a closing "moves: N" count; an unversioned text holds
 * only an optional position line and move lines. EncodeGameRecord writes the versioned form, with
 * move lines from GameLog::MoveLine. DecodeGameRecord runs a RecordReader, which walks the text
 * with a LineCursor, builds the RecordStart, then replays every move on a Play through MovePlayer,
 * so a record is taken only when each move is legal and takes exactly the captures it names. The
 * first failure is kept with its line, counted from 1, and its reason, and reading stops there.
 */
#include "records/GameRecord.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "board/Play.h"
#include "records/GameLog.h"
#include "records/MoveText.h"
#include "records/ReadFile.h"
#include "records/ReplaceFile.h"
#include "records/SavedGame.h"

namespace {

// The first line of a versioned record is this name, a space and kGameRecordVersion.
constexpr const char* kFormatName = "morvelan-game";
constexpr const char* kPositionKey = "position";
constexpr const char* kMovesKey = "moves";
// Separates key and value in every header line and in the closing moves line.
constexpr const char* kKeyEnd = ": ";
constexpr char kLf = '\n';
constexpr char kCr = '\r';
// Some editors begin a UTF-8 file with it; it is skipped.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// "YYYY-MM-DD HH:MM:SS": a digit where the pattern has one, the other characters as they are.
constexpr const char* kDatePattern = "0000-00-00 00:00:00";
// What RecordDate writes: for a four-digit year it fits kDatePattern, which the reader checks.
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
constexpr std::size_t kDateBufferSize = 64;

// The words of the header's values, in the order of their enumerations.
constexpr std::array<const char*, 2> kModeWords = {"two-players", "computer"};
constexpr std::array<const char*, 3> kLevelWords = {"debutant", "avance", "expert"};
// Only variants 0 and 1 are read; EncodeGameRecord writes the variant's number rather than these
// words.
constexpr std::array<const char*, 2> kLayoutWords = {"0", "1"};
constexpr std::array<const char*, 2> kPhaseWords = {"riatra", "vela"};
// Index 2 stands for a match without a vela side.
constexpr std::array<const char*, 3> kVelaSideWords = {"a", "b", "none"};
constexpr std::array<const char*, 2> kFlagWords = {"0", "1"};
constexpr std::array<const char*, 2> kSideWords = {"a", "b"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Joins the words with '|' for the expected text of an error: {"0","1"} gives "0|1".
template <std::size_t N>
std::string Alternatives(const std::array<const char*, N>& words) {
    std::string text;
    for (const char* word : words) text += (text.empty() ? "" : "|") + std::string(word);
    return text;
}

// The initial layout of the given variant, with the given side to move.
Position Layout(int middleRowVariant, Side toMove) {
    Position position;
    position.LayOut(middleRowVariant);
    position.sideToMove = toMove;
    return position;
}

// The 44 contents of a position by label (its saved game without the side).
std::string ContentsByLabel(const Position& position) {
    // Dropping the first character, the side, lets two positions compare equal whatever side is to
    // move.
    return EncodeSavedGame(position).substr(1);
}

// The lines of a text, one at a time: each is cut only when it is reached, so that a text
// refused at one of its first lines costs no more than those lines, whatever follows them.
class LineCursor {
  public:
    // Holds a reference, so the text must outlive the cursor; a leading byte order mark is skipped
    // before the first line is cut.
    explicit LineCursor(const std::string& text)
        : text_(text),
          next_(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size()
                                                                            : 0) {
        Cut();
    }

    // No line is left: the text has ended.
    bool AtEnd() const { return atEnd_; }
    // The line reached, from 0, and its text without its line end (LF, or CR LF).
    std::size_t Index() const { return index_; }
    const std::string& Text() const { return line_; }
    // It ends with its LF.
    bool Ended() const { return ended_; }
    void Next() {
        ++index_;
        Cut();
    }

  private:
    // For "ab\r\ncd" the first line is "ab", ended, and the next starts at 4; the second is "cd",
    // not ended, and then AtEnd is true. A text ending in LF has no empty last line, since next_
    // then reaches the end.
    void Cut() {
        atEnd_ = next_ >= text_.size();
        line_.clear();
        ended_ = false;
        if (atEnd_) return;
        const std::size_t lf = text_.find(kLf, next_);
        ended_ = lf != std::string::npos;
        line_ = text_.substr(next_, ended_ ? lf - next_ : std::string::npos);
        // CR LF, or a log's CR CR LF (move lines copied from a log).
        while (ended_ && !line_.empty() && line_.back() == kCr) line_.pop_back();
        next_ = ended_ ? lf + 1 : text_.size();
    }

    const std::string& text_;
    std::size_t next_;
    std::size_t index_ = 0;
    std::string line_;
    bool ended_ = false;
    bool atEnd_ = true;
};

// The points the moving piece stood on, each once, from a move text in either form: the
// computer's names no point twice in a row, a person's names every step's start and end. None
// when it is neither.
std::optional<std::vector<int>> StoodOn(const MoveText& move) {
    // Origin 31 with path {22,13} has no repeated neighbours and is returned as {31,22,13}. Origin
    // 31 with {22,22,13} gives an even count of four, pairs 22/22 match, and {31,22,13} results.
    // {31,22,22} is refused, as is any odd count with a repeat or a pair that differs.
    std::vector<int> all{move.origin};
    all.insert(all.end(), move.path.begin(), move.path.end());
    if (std::adjacent_find(all.begin(), all.end()) == all.end()) return all;
    if (all.size() % 2 != 0) return std::nullopt;
    std::vector<int> stood{all.front()};
    for (std::size_t i = 1; i < all.size(); i += 2) {
        if (i + 1 < all.size() && all[i] != all[i + 1]) return std::nullopt;
        stood.push_back(all[i]);
    }
    return stood;
}

// An error with only its fault set; callers fill the fields that fault needs.
RecordError Fault(RecordFault fault) {
    RecordError error;
    error.fault = fault;
    return error;
}

// Plays one move step by step through Play, the choices as its captured points say.
class MovePlayer {
  public:
    MovePlayer(std::vector<int> stood, std::vector<int> captured)
        : stood_(std::move(stood)), captured_(std::move(captured)) {
        // Sorted so that comparing with the history's captures ignores their order.
        std::sort(captured_.begin(), captured_.end());
    }

    // Plays the move on the game; why it cannot be played otherwise (the game is then left in
    // any state). last: the result of the move's last step (TurnOver or GameOver).
    std::optional<RecordError> PlayOn(Play& game, StepResult& last) {
        return FromStep(game, 1, last);
    }

  private:
    // Points are labels, turned into points through the current position. When the step leaves a
    // choice of victim, which the record does not name, each candidate is tried on a copy of the
    // game; the first under which the rest of the move plays and the captures match replaces the
    // game, and when both fail the second try's error is returned.
    std::optional<RecordError> FromStep(Play& game, std::size_t step, StepResult& last) {
        const int from = stood_[step - 1], to = stood_[step];
        const Position& position = game.position();
        const StepResult result =
            game.Step(position.PointLabelled(from), position.PointLabelled(to));
        switch (result.outcome) {
            case StepOutcome::Illegal: {
                RecordError error = Fault(RecordFault::IllegalStep);
                error.from = from;
                error.to = to;
                return error;
            }
            case StepOutcome::ChooseVictim: {
                std::optional<RecordError> failure;
                for (Point victim : {result.approachVictim, result.withdrawalVictim}) {
                    Play chosen = game;
                    const StepResult after = chosen.ChooseVictim(victim);
                    failure = After(chosen, after, step, last);
                    if (!failure) {
                        game = std::move(chosen);
                        return std::nullopt;
                    }
                }
                return failure;
            }
            default:
                return After(game, result, step, last);
        }
    }

    // A chain that can go on continues with the next point; when the path stops there, EndChain
    // ends the turn. A turn or game that ends while points remain gives PathGoesOn. Every finished
    // move is then checked against the top history record's captures.
    std::optional<RecordError> After(Play& game, const StepResult& result, std::size_t step,
                                     StepResult& last) {
        const bool lastStep = step + 1 == stood_.size();
        if (result.outcome == StepOutcome::ChainGoesOn) {
            if (!lastStep) return FromStep(game, step + 1, last);
            // The chain could go on: the player ended it here.
            last = StepResult{};
            last.outcome = StepOutcome::TurnOver;
            last.move = game.EndChain();
        } else if (!lastStep) {
            RecordError error = Fault(RecordFault::PathGoesOn);
            error.to = stood_[step];
            return error;
        } else {
            last = result;
        }
        std::vector<int> taken = game.history().Top().captured;
        std::sort(taken.begin(), taken.end());
        if (taken != captured_) {
            RecordError error = Fault(RecordFault::CapturesDiffer);
            error.captured = game.history().Top().captured;
            error.named = captured_;
            return error;
        }
        return std::nullopt;
    }

    std::vector<int> stood_;
    std::vector<int> captured_;
};

// A side without a movable piece at the start of its turn ends the game.
std::optional<GameEnd> EndIfStuck(Play& game, RecordMode mode) {
    // Only a side with no movable piece at the start of its turn ends the game.
    if (!game.turn().movable.IsEmpty()) return std::nullopt;
    // True when the record is played against the computer and side a, the computer's side, is the
    // one stuck.
    const bool computers =
        mode == RecordMode::AgainstComputer && game.position().sideToMove == Side::A;
    return game.EndWithoutMoves(computers);
}

class RecordReader {
  public:
    explicit RecordReader(const std::string& text) : lines_(text) {}

    // Steps run in a fixed order: version line, header, position, game start, moves and, for a
    // versioned record only, the count line. Any other version number is refused with the text
    // after the name. An unversioned record starts from the layout of its default variant with
    // side b to move.
    std::variant<ReadRecord, RecordError> Read() {
        if (lines_.AtEnd()) return Error(Fault(RecordFault::Empty));
        const std::string& first = lines_.Text();
        const std::string versionLine = kFormatName + std::string(" ");
        read_.versioned = first.compare(0, versionLine.size(), versionLine) == 0;
        if (read_.versioned) {
            if (first != versionLine + std::to_string(kGameRecordVersion)) {
                RecordError error = Fault(RecordFault::UnknownVersion);
                error.found = RecordExcerpt(first.substr(versionLine.size()));
                return Error(error);
            }
            if (!NextLine()) return *error_;
            if (!ReadHeader()) return *error_;
        } else {
            RecordStart& start = read_.record.start;
            start.position = Layout(start.middleRowVariant, Side::B);
        }
        if (!ReadPosition() || !StartGame() || !ReadMoves()) return *error_;
        if (read_.versioned && !ReadLastLine()) return *error_;
        return std::move(read_);
    }

  private:
    // The line being read.
    const std::string& Text() const { return lines_.Text(); }
    bool AtEnd() const { return lines_.AtEnd(); }

    // Stores the line counted from 1 and the reason text, and returns false so callers can return
    // it directly.
    bool Fail(RecordError error, std::size_t line) {
        error.line = static_cast<int>(line) + 1;
        error.reason = RecordReason(error);
        error_ = std::move(error);
        return false;
    }
    bool Fail(RecordFault fault, std::size_t line) { return Fail(Fault(fault), line); }
    // Records the error at the current line and returns it for Read's result.
    RecordError Error(RecordError error) {
        Fail(std::move(error), Here());
        return *error_;
    }
    // The line being read, from 0.
    std::size_t Here() const { return lines_.Index(); }
    // Moves past the current line; in a versioned record every line must end.
    bool NextLine() {
        // An unversioned record may end its last line without an LF.
        if (read_.versioned && !lines_.Ended()) return Fail(RecordFault::NotEnded, Here());
        lines_.Next();
        return true;
    }

    // The value of the line "key: value"; none, with the error, for any other line.
    std::optional<std::string> Value(const char* key, const std::string& expected) {
        const std::string prefix = key + std::string(kKeyEnd);
        if (AtEnd() || Text().compare(0, prefix.size(), prefix) != 0) {
            RecordError error =
                Fault(AtEnd() ? RecordFault::MissingLine : RecordFault::UnexpectedLine);
            error.expected = prefix + expected;
            Fail(std::move(error), Here());
            return std::nullopt;
        }
        return Text().substr(prefix.size());
    }

    // The index of the line's value among words; -1, with the error, for any other.
    template <std::size_t N>
    int Word(const char* key, const std::array<const char*, N>& words) {
        const std::optional<std::string> value = Value(key, Alternatives(words));
        if (!value) return -1;
        for (std::size_t i = 0; i < N; ++i)
            if (*value == words[i]) return NextLine() ? static_cast<int>(i) : -1;
        RecordError error = Fault(RecordFault::NotOneOf);
        error.found = RecordExcerpt(*value);
        error.expected = Alternatives(words);
        Fail(std::move(error), Here());
        return -1;
    }

    bool ReadHeader() {
        RecordStart& start = read_.record.start;
        const std::optional<std::string> date = Value("date", kDatePattern);
        if (!date) return false;
        const std::string pattern = kDatePattern;
        // An empty date is an unknown one (an import written again).
        bool dateRead = date->empty() || date->size() == pattern.size();
        for (std::size_t i = 0; dateRead && i < date->size(); ++i)
            dateRead = IsDigit(pattern[i]) ? IsDigit((*date)[i]) : (*date)[i] == pattern[i];
        if (!dateRead) return Fail(RecordFault::BadDate, Here());
        start.date = *date;
        if (!NextLine()) return false;

        // Each key is read only when the one before it was, so any failure leaves velaSide at -1
        // with the first error kept.
        const int mode = Word("mode", kModeWords);
        const int level = mode < 0 ? -1 : Word("level", kLevelWords);
        const int layout = level < 0 ? -1 : Word("layout", kLayoutWords);
        const int phase = layout < 0 ? -1 : Word("phase", kPhaseWords);
        const int velaSide = phase < 0 ? -1 : Word("vela-side", kVelaSideWords);
        if (velaSide < 0) return false;
        start.mode = static_cast<RecordMode>(mode);
        start.level = static_cast<Level>(level);
        start.middleRowVariant = layout;
        start.match.velaMatch = phase == 1;
        start.match.velaSide =
            velaSide == 2 ? std::nullopt : SideFromLetter(kVelaSideWords[velaSide][0]);

        const std::optional<std::string> losses = Value("vela-losses", "N");
        if (!losses) return false;
        // One to three digits with no leading zero except "0" itself: "0", "7" and "120" pass,
        // while "007" and "1000" fail, so stoi gets at most 999.
        const bool lossesRead = !losses->empty() && losses->size() <= 3 &&
                                std::all_of(losses->begin(), losses->end(), IsDigit) &&
                                (losses->size() == 1 || losses->front() != '0');
        if (!lossesRead) return Fail(RecordFault::BadVelaLosses, Here());
        start.match.velaLosses = std::stoi(*losses);
        if (!NextLine()) return false;

        const int restriction = Word("vela-restriction", kFlagWords);
        if (restriction < 0) return false;
        start.velaRestriction = restriction == 1;
        if (start.velaRestriction && (!start.match.velaMatch || !start.match.velaSide))
            return Fail(RecordFault::RestrictionOutsideVela, Here() - 1);
        const int side = Word("side", kSideWords);
        if (side < 0) return false;
        start.position = Layout(start.middleRowVariant, *SideFromLetter(kSideWords[side][0]));
        return true;
    }

    // The optional position line.
    bool ReadPosition() {
        // The check uses "position:" without its space: "position:x" passes it, then Value refuses
        // it as an unexpected line.
        const std::string prefix = kPositionKey + std::string(":");
        if (AtEnd() || Text().compare(0, prefix.size(), prefix) != 0) return true;
        const std::optional<std::string> value = Value(kPositionKey, "46 characters");
        if (!value) return false;
        const std::optional<SavedPosition> saved = DecodeSavedGame(*value);
        if (!saved) return Fail(RecordFault::BadPosition, Here());
        Position& position = read_.record.start.position;
        // In a versioned record the saved side must agree with the side header; in an unversioned
        // one it replaces side b, since placing the saved game sets the side to move.
        if (read_.versioned && saved->sideToMove != position.sideToMove)
            return Fail(RecordFault::PositionSideDiffers, Here());
        PlaceSavedGame(position, *saved);
        return NextLine();
    }

    bool StartGame() {
        const RecordStart& start = read_.record.start;
        // NewGame, SetMatch, then SetPosition. A side stuck at the start ends the game before any
        // move, so every move line is then refused as GameOver. Always true.
        play_.NewGame(start.middleRowVariant);
        play_.SetMatch(start.match, start.velaRestriction);
        play_.SetPosition(start.position);
        read_.end = EndIfStuck(play_, start.mode);
        read_.positions.push_back(play_.position());
        read_.game = play_.game();
        return true;
    }

    bool ReadMoves() {
        const std::string last = kMovesKey + std::string(kKeyEnd);
        while (!AtEnd()) {
            // The moves line is left for ReadLastLine; an unversioned record reads moves to its
            // end, taking such a line as one that is not a move.
            if (read_.versioned && Text().compare(0, last.size(), last) == 0) return true;
            if (!ReadMove() || !NextLine()) return false;
        }
        return true;
    }

    bool ReadMove() {
        const std::string& text = Text();
        std::optional<MoveText> move;
        if (BeginsLikeMoveLine(text)) move = ReadMoveText(text.substr(kMoveTextStart));
        if (!move) {
            // The fault names why the line is refused: a move line that cannot be read, a position
            // line after the first line in an unversioned record, or any other text.
            if (BeginsLikeMoveLine(text)) return Fail(RecordFault::UnreadableMoveLine, Here());
            if (!read_.versioned && text.rfind(kPositionKey, 0) == 0)
                return Fail(RecordFault::PositionNotFirst, Here());
            return Fail(RecordFault::NotAMoveLine, Here());
        }
        if (read_.end) return Fail(RecordFault::GameOver, Here());
        Play& game = play_;
        const Side mover = *SideFromLetter(text[kMoveSidePosition]);
        if (mover != game.position().sideToMove) {
            RecordError error = Fault(RecordFault::WrongSide);
            error.toMove = game.position().sideToMove;
            error.mover = mover;
            return Fail(std::move(error), Here());
        }
        const std::optional<std::vector<int>> stood = StoodOn(*move);
        if (!stood) return Fail(RecordFault::PathOfNeitherForm, Here());
        // Played in place: a refused line refuses the whole record.
        StepResult last;
        if (const std::optional<RecordError> failure =
                MovePlayer(*stood, move->captured).PlayOn(game, last))
            return Fail(*failure, Here());
        // The end comes from the last step, or else from the next side being stuck.
        if (last.outcome == StepOutcome::GameOver)
            read_.end = last.end;
        else
            read_.end = EndIfStuck(game, read_.record.start.mode);

        // A path longer than the points stood on is a person's, step by step.
        const MoveNotation notation =
            stood->size() == move->path.size() + 1 ? MoveNotation::Whole : MoveNotation::Steps;
        read_.record.moves.push_back({Move{mover, *stood, move->captured}, notation});
        read_.positions.push_back(game.position());
        read_.game = game.game();
        return true;
    }

    bool ReadLastLine() {
        // The count must equal the moves read, written in decimal; the line must end in an LF, and
        // nothing may follow it.
        const std::string count = std::to_string(read_.record.moves.size());
        const std::optional<std::string> value = Value(kMovesKey, count);
        if (!value) return false;
        if (*value != count) {
            RecordError error = Fault(RecordFault::WrongCount);
            error.expected = count;
            error.found = RecordExcerpt(*value);
            return Fail(std::move(error), Here());
        }
        if (!NextLine()) return false;
        if (!AtEnd()) return Fail(RecordFault::LineAfterLast, Here());
        return true;
    }

    LineCursor lines_;
    ReadRecord read_;
    // The game as the record replays it; read_.game is its copy after each line.
    Play play_;
    std::optional<RecordError> error_;
};

}  // namespace

// strftime returns 0 when the text does not fit, giving an empty date, which the reader takes as
// unknown.
std::string RecordDate(const std::tm& localTime) {
    char buffer[kDateBufferSize];
    const std::size_t n = std::strftime(buffer, sizeof buffer, kDateFormat, &localTime);
    return std::string(buffer, n);
}

std::string EncodeGameRecord(const GameRecord& record) {
    const RecordStart& start = record.start;
    const Match& match = start.match;
    const auto line = [](const char* key, const std::string& value) {
        return key + std::string(kKeyEnd) + value + kLf;
    };
    std::string text = kFormatName + std::string(" ") + std::to_string(kGameRecordVersion) + kLf;
    text += line("date", start.date);
    text += line("mode", kModeWords[static_cast<std::size_t>(start.mode)]);
    text += line("level", kLevelWords[static_cast<std::size_t>(start.level)]);
    text += line("layout", std::to_string(start.middleRowVariant));
    text += line("phase", kPhaseWords[match.velaMatch ? 1 : 0]);
    text += line("vela-side", match.velaSide ? std::string(1, Letter(*match.velaSide)) : "none");
    text += line("vela-losses", std::to_string(match.velaLosses));
    text += line("vela-restriction", start.velaRestriction ? "1" : "0");
    text += line("side", std::string(1, Letter(start.position.sideToMove)));
    // Compared without the side, so a different side to move alone writes no position line: the
    // side header carries it, and the reader starts from the same layout with that side.
    if (ContentsByLabel(start.position) !=
        ContentsByLabel(Layout(start.middleRowVariant, start.position.sideToMove)))
        text += line(kPositionKey, EncodeSavedGame(start.position));
    for (const RecordedMove& recorded : record.moves)
        text += GameLog::MoveLine(recorded.move, recorded.notation) + kLf;
    text += line(kMovesKey, std::to_string(record.moves.size()));
    return text;
}

std::variant<ReadRecord, RecordError> DecodeGameRecord(const std::string& text) {
    return RecordReader(text).Read();
}

// NoResult and ComputerStuckVela give no winner.
std::optional<Side> WinnerOf(const GameEnd& end) {
    switch (end.kind) {
        case GameEnd::Kind::Lost:
        case GameEnd::Kind::VelaFreed:
            return end.news.winner;
        case GameEnd::Kind::ComputerStuckRiatra:
            // The computer plays side a: the person has won.
            return Side::B;
        case GameEnd::Kind::NoResult:
        case GameEnd::Kind::ComputerStuckVela:
            break;
    }
    return std::nullopt;
}

// Reads at most kMaxGameRecordSize bytes. Faults other than TooLarge and NotAFile become
// Unreadable, with no line set.
std::variant<ReadRecord, RecordError> ReadGameRecordFile(const std::string& path) {
    FileBytes file = ReadFileBytes(path, kMaxGameRecordSize);
    if (file.fault == FileReadFault::None) return DecodeGameRecord(file.bytes);
    RecordError error = Fault(file.fault == FileReadFault::TooLarge   ? RecordFault::TooLarge
                              : file.fault == FileReadFault::NotAFile ? RecordFault::NotAFile
                                                                      : RecordFault::Unreadable);
    error.reason = RecordReason(error);
    return error;
}

// The whole encoded text goes to ReplaceFileWith, whose result is returned.
bool WriteGameRecordFile(const std::string& path, const GameRecord& record) {
    return ReplaceFileWith(path, EncodeGameRecord(record));
}
