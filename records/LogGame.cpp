// A game log read as a game: its lines are followed on a Play to resolve its undo lines and
// hand-overs, then the moves it keeps are read again as a game record, whose reader checks them
// and says, by line, what is wrong.

#include "records/LogGame.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "board/Play.h"
#include "records/GameLog.h"
#include "records/LogReplay.h"
#include "records/MoveText.h"
#include "records/SavedGame.h"

namespace {

constexpr char kLf = '\n';
constexpr char kCr = '\r';
// The longest line the log replay reads whole (its line buffer of 1024 bytes), line end
// included.
constexpr std::size_t kLongestLine = 1023;
// "moves: 0" and its line end, which the header of an empty record ends with.
constexpr std::size_t kLastLineOfNoMoves = sizeof("moves: 0\n") - 1;

RecordError Fault(RecordFault fault, int line) {
    RecordError error;
    error.fault = fault;
    error.line = line;
    error.reason = RecordReason(error);
    return error;
}

// A line's text without its line end.
std::string Bare(std::string line) {
    while (!line.empty() && (line.back() == kLf || line.back() == kCr)) line.pop_back();
    return line;
}

// The header, level and layout lines, in the log's bytes or in UTF-8 (a log saved again by an
// editor).
bool IsSkipped(const std::string& bare) {
    static const std::vector<std::string> kSkipped = [] {
        std::vector<std::string> lines;
        for (const char* line :
             {log_text::kHeader, log_text::kLevelBeginner, log_text::kLevelAdvanced,
              log_text::kLevelExpert, log_text::kLayoutLeft, log_text::kLayoutRight}) {
            lines.push_back(Bare(line));
            lines.push_back(Bare(GameLog::ToWindows1252(line)));
        }
        return lines;
    }();
    return std::find(kSkipped.begin(), kSkipped.end(), bare) != kSkipped.end();
}

// The move a move line names, its path as the points stood on; none when it cannot be read.
std::optional<Move> MoveOf(const std::string& bare) {
    if (!BeginsLikeMoveLine(bare)) return std::nullopt;
    const std::optional<MoveText> text = ReadMoveText(bare.substr(kMoveTextStart));
    if (!text) return std::nullopt;
    const std::optional<std::vector<int>> stood = PointsStoodOn(*text);
    if (!stood) return std::nullopt;
    return Move{*SideFromLetter(bare[kMoveSidePosition]), *stood, text->captured};
}

// The side to move can play the move as its line names it: the rules take its every step, and
// its captured points are each a piece of the other side, named once (a line that names an
// empty point among them is refused, as a record's reader refuses it).
bool Playable(const Play& play, const Move& move) {
    const Position& position = play.position();
    std::vector<int> captured = move.captured;
    std::sort(captured.begin(), captured.end());
    if (std::adjacent_find(captured.begin(), captured.end()) != captured.end()) return false;
    for (int label : captured)
        if (!position.IsEnemy(position.PointLabelled(label))) return false;
    return play.PlaysStepByStep(move);
}

enum class Kind { Skipped, Position, BadPosition, Move, Undo, Other };

// The log's lines are followed on a Play. An undo line may read in several ways (one move taken
// back or two, or a move cut short); each that fits is tried in turn, the surest first, and the
// first that reads the log to its end is the game; when none does, the one that read furthest
// tells what is wrong. The lines read while trying are counted, so that a log of any size is
// read in a bounded time: past the count, the surest reading is taken without trying the others.
class LogGameReader {
  public:
    LogGameReader(const std::string& text, int middleRowVariant)
        : text_(text),
          variant_(middleRowVariant),
          readsLeft_(kReadsPerLine * static_cast<long>(std::count(text.begin(), text.end(), kLf)) +
                     kReadsAtLeast) {}

    std::variant<ReadRecord, RecordError> Read() {
        State start;
        start.play.NewGame(variant_);
        start.play.SetMatch(Match{}, false);
        return Finish(Run(std::move(start), 0));
    }

  private:
    // The lines a reading may read while the undo lines' readings are tried, per line of the log,
    // and at least; how many undo lines of one reading may be tried both ways.
    static constexpr long kReadsPerLine = 8;
    static constexpr long kReadsAtLeast = 10000;
    static constexpr int kMaxTried = 64;

    // A line as the replay reads it (a CR LF pair read as LF), its number from 1, and where the
    // next one begins.
    struct Line {
        std::string text;
        int number = 0;
        std::size_t next = 0;
    };
    // A move kept: its line's number and text.
    struct Kept {
        int number = 0;
        std::string line;
    };
    // Where a reading stands.
    struct State {
        std::size_t at = 0;
        int number = 0;
        // A move or undo line has been read: no position line may come.
        bool begun = false;
        bool positioned = false;
        // The game has been won: no move may follow (an undo line may, against the computer).
        bool over = false;
        Play play;
        // Where the game read begins (at its first move kept), and its moves kept.
        Position start;
        std::vector<Kept> kept;
        // The moves an undo line of the log has taken back when no other reading fitted: one
        // (a game between two people) or two (against the computer); 0 before.
        int undoneEach = 0;
    };
    // How a reading ended: at the end of the log, or at a line that is wrong (its fault, or the
    // move line that could not be played, for the record's reader to say why).
    struct Outcome {
        State state;
        bool whole = false;
        std::optional<RecordError> fault;
        std::optional<Line> unplayed;
        int line = 0;
    };

    Outcome Run(State s, int tried) {
        while (std::optional<Line> line = LineAt(s.at, s.number + 1)) {
            --readsLeft_;
            s.at = line->next;
            s.number = line->number;
            // No line of a log is longer than the replay reads one: a longer one is not read.
            if (line->text.size() > kLongestLine)
                return Stopped(std::move(s), Fault(BeginsLikeMoveLine(line->text)
                                                       ? RecordFault::UnreadableMoveLine
                                                       : RecordFault::NotAMoveLine,
                                                   s.number));
            switch (KindOf(line->text)) {
                case Kind::Skipped:
                    break;
                case Kind::Position:
                    if (s.begun || s.positioned)
                        return Stopped(std::move(s),
                                       Fault(RecordFault::PositionNotFirst, s.number));
                    s.positioned = true;
                    Place(s, *LogReplay::PositionOfLine(line->text));
                    break;
                case Kind::BadPosition:
                    return Stopped(std::move(s), Fault(RecordFault::BadPosition, s.number));
                case Kind::Other:
                    return Stopped(std::move(s), Fault(RecordFault::NotAMoveLine, s.number));
                case Kind::Move:
                    s.begun = true;
                    if (!PlayLine(s, *line)) return Stopped(std::move(s), std::nullopt, *line);
                    break;
                case Kind::Undo: {
                    s.begun = true;
                    std::vector<State> readings = Readings(s);
                    if (readings.empty())
                        return Stopped(std::move(s), Fault(RecordFault::UndoUnmatched, s.number));
                    if (readings.size() == 1 || tried >= kMaxTried || readsLeft_ <= 0) {
                        s = std::move(readings.front());
                        break;
                    }
                    std::optional<Outcome> furthest;
                    for (State& reading : readings) {
                        Outcome outcome = Run(std::move(reading), tried + 1);
                        if (outcome.whole) return outcome;
                        if (!furthest || outcome.line > furthest->line)
                            furthest = std::move(outcome);
                    }
                    return std::move(*furthest);
                }
            }
        }
        Outcome outcome;
        outcome.state = std::move(s);
        outcome.whole = true;
        return outcome;
    }

    static Outcome Stopped(State s, std::optional<RecordError> fault,
                           std::optional<Line> unplayed = std::nullopt) {
        Outcome outcome;
        outcome.line = s.number;
        outcome.state = std::move(s);
        outcome.fault = std::move(fault);
        outcome.unplayed = std::move(unplayed);
        return outcome;
    }

    std::optional<Line> LineAt(std::size_t at, int number) const {
        if (at >= text_.size()) return std::nullopt;
        const std::size_t lf = text_.find(kLf, at);
        const std::size_t end = lf == std::string::npos ? text_.size() : lf + 1;
        std::string text = text_.substr(at, end - at);
        if (text.size() >= 2 && text[text.size() - 2] == kCr && text.back() == kLf) {
            text.pop_back();
            text.back() = kLf;
        }
        return Line{std::move(text), number, end};
    }
    // The next line from `at` on that is not skipped.
    std::optional<Line> NextRead(std::size_t at, int number) const {
        std::optional<Line> line = LineAt(at, number);
        while (line && KindOf(line->text) == Kind::Skipped)
            line = LineAt(line->next, line->number + 1);
        return line;
    }
    static Kind KindOf(const std::string& line) {
        switch (LogReplay::KindOf(line)) {
            case LogReplay::LineKind::Move:
            case LogReplay::LineKind::Unreadable:
                return Kind::Move;
            case LogReplay::LineKind::Undo:
                return Kind::Undo;
            case LogReplay::LineKind::Other:
                break;
        }
        if (LogReplay::PositionOfLine(line)) return Kind::Position;
        if (line.rfind(log_text::kPositionPrefix, 0) == 0) return Kind::BadPosition;
        const std::string bare = Bare(line);
        // An undo line whatever its line end (a log saved again by an editor).
        if (bare == Bare(log_text::kUndo) || bare == Bare(GameLog::ToWindows1252(log_text::kUndo)))
            return Kind::Undo;
        return IsSkipped(bare) ? Kind::Skipped : Kind::Other;
    }
    static std::optional<Move> MoveOfLine(const std::optional<Line>& line) {
        if (!line || KindOf(line->text) != Kind::Move) return std::nullopt;
        return MoveOf(Bare(line->text));
    }

    static void Place(State& s, const SavedPosition& saved) {
        Position position = s.play.position();
        PlaceSavedGame(position, saved);
        s.play.SetPosition(position);
    }

    // Plays a move line; false when it cannot be played, for the record's reading to say why.
    static bool PlayLine(State& s, const Line& line) {
        const std::string bare = Bare(line.text);
        const std::optional<Move> move = MoveOf(bare);
        if (!move) return false;
        if (move->side != s.play.position().sideToMove) {
            // The first move line's side moves first; later, the other side's move is refused.
            if (!s.kept.empty()) return false;
            s.play.PassFirstMove();
        }
        if (s.kept.empty()) s.start = s.play.position();
        if (s.over || s.play.turn().movable.IsEmpty() || !Playable(s.play, *move)) return false;
        s.over = s.play.PlayMove(*move).outcome == StepOutcome::GameOver;
        s.kept.push_back({line.number, bare});
        return true;
    }

    // The readings of the undo line just read (and the undo lines right after it, skipped lines
    // between) that fit, surest first, each with its moves taken back and its lines read.
    std::vector<State> Readings(const State& s) const {
        int run = 1;
        std::size_t at = s.at;
        int number = s.number;
        std::optional<Line> after = NextRead(at, number + 1);
        while (after && KindOf(after->text) == Kind::Undo) {
            ++run;
            at = after->next;
            number = after->number;
            after = NextRead(at, number + 1);
        }
        // The next move line, and the line that is read after it.
        const std::optional<Move> next = MoveOfLine(after);
        const std::optional<Line> afterNext =
            next ? NextRead(after->next, after->number + 1) : std::nullopt;
        const std::optional<Move> then = MoveOfLine(afterNext);
        const int kept = static_cast<int>(s.kept.size());
        // The last undo line of the run may have cut a move short: that move is logged right
        // after it, by the side then to move, and taken back by it; what follows is that side's
        // move from where it stands, another undo line or the end.
        const bool cutMayFollow = next && after->number == number + 1;
        const bool endsThere = !afterNext || KindOf(afterNext->text) == Kind::Undo;
        // How sure a reading is: the moves that follow it can be played (Strong), or their sides
        // fit (Weak).
        enum class Check { Strong, Weak };
        // The moves a reading takes back, when it fits: each undo line of the run (but a last one
        // that cut a move short) takes back `each` moves, fewer when fewer are kept.
        const auto reads = [&](bool cut, int each, Check check) -> std::optional<int> {
            const int undone = run - (cut ? 1 : 0);
            const int moves = std::min(each * undone, kept);
            if ((undone > 0 && moves == 0) || (cut && !cutMayFollow)) return std::nullopt;
            if (!next) return moves;
            Play taken = s.play;
            if (moves > 0) taken.Undo(moves);
            if (taken.position().sideToMove != next->side) return std::nullopt;
            if (cut) {
                if (check == Check::Weak)
                    return endsThere ? std::optional<int>(moves) : std::nullopt;
                return then && then->side == next->side && Playable(taken, *then)
                           ? std::optional<int>(moves)
                           : std::nullopt;
            }
            if (then && then->side == next->side) return std::nullopt;
            if (check == Check::Strong && !Playable(taken, *next)) return std::nullopt;
            return moves;
        };
        // The surest first. A move cut short and two moves taken back leave the same side to
        // move; when neither is followed by a move to tell them apart, the move cut short comes
        // first if side a is to move (against the computer, which plays side a, a person's undo
        // leaves side b to move), or if the log's undo lines have taken back one move each so
        // far (a game between two people). Two moves each come before one when the log's undo
        // lines have taken back two each so far (a game against the computer).
        struct Reading {
            bool cut;
            int each;
            Check check;
        };
        const int first = s.undoneEach == 2 ? 2 : 1;
        const int second = 3 - first;
        std::vector<Reading> order = {{true, first, Check::Strong}, {true, second, Check::Strong}};
        if ((next && next->side == Side::A) || s.undoneEach == 1)
            order.insert(order.end(), {{true, first, Check::Weak}, {true, second, Check::Weak}});
        order.insert(order.end(), {{false, first, Check::Strong},
                                   {false, second, Check::Strong},
                                   {true, first, Check::Weak},
                                   {true, second, Check::Weak},
                                   {false, first, Check::Weak},
                                   {false, second, Check::Weak}});
        std::vector<State> readings;
        std::vector<std::pair<bool, int>> seen;
        for (const Reading& reading : order) {
            const std::optional<int> moves = reads(reading.cut, reading.each, reading.check);
            if (!moves ||
                std::find(seen.begin(), seen.end(), std::pair(reading.cut, *moves)) != seen.end())
                continue;
            seen.emplace_back(reading.cut, *moves);
            State taken = s;
            if (*moves > 0) taken.play.Undo(*moves);
            // The computer's winning move is logged when it is shown, and may be taken back
            // before it is played: the game and its match go on.
            if (taken.over && *moves > 0) {
                taken.play.SetMatch(Match{}, false);
                taken.over = false;
            }
            taken.kept.resize(static_cast<std::size_t>(kept - *moves));
            taken.at = reading.cut ? after->next : at;
            taken.number = reading.cut ? after->number : number;
            // Undo lines that could only take back that many each tell how the game was played.
            if (!reading.cut && next && !reads(false, 3 - reading.each, Check::Weak))
                taken.undoneEach = reading.each;
            readings.push_back(std::move(taken));
        }
        return readings;
    }

    // The moves a reading kept (and a line that could not be played after them) read as a game
    // record: its own refusal, by the log's lines, comes first; then the fault found, if any.
    std::variant<ReadRecord, RecordError> Finish(const Outcome& outcome) const {
        const State& s = outcome.state;
        GameRecord record;
        record.start.mode = RecordMode::TwoPlayers;
        record.start.middleRowVariant = variant_;
        record.start.position = s.kept.empty() ? s.play.position() : s.start;
        std::string text = EncodeGameRecord(record);
        text.resize(text.size() - kLastLineOfNoMoves);
        const int headerLines = static_cast<int>(std::count(text.begin(), text.end(), kLf));
        std::vector<int> numbers;
        for (const Kept& kept : s.kept) {
            text += kept.line + kLf;
            numbers.push_back(kept.number);
        }
        if (outcome.unplayed) {
            text += Bare(outcome.unplayed->text) + kLf;
            numbers.push_back(outcome.unplayed->number);
        }
        text += "moves: " + std::to_string(numbers.size()) + kLf;
        std::variant<ReadRecord, RecordError> read = DecodeGameRecord(text);
        if (RecordError* error = std::get_if<RecordError>(&read)) {
            const int move = error->line - headerLines - 1;
            assert(move >= 0 && move < static_cast<int>(numbers.size()));
            error->line = move >= 0 && move < static_cast<int>(numbers.size())
                              ? numbers[static_cast<std::size_t>(move)]
                              : 0;
            return read;
        }
        if (outcome.fault) return *outcome.fault;
        // The record's reader takes what the rules take: a line not played here is refused there.
        assert(!outcome.unplayed);
        if (outcome.unplayed)
            return Fault(RecordFault::UnreadableMoveLine, outcome.unplayed->number);
        return read;
    }

    const std::string& text_;
    int variant_;
    // Lines that may still be read while readings are tried.
    long readsLeft_;
};

}  // namespace

bool IsGameLog(const std::string& text) {
    const std::size_t lf = text.find(kLf);
    return Bare(text.substr(0, lf)) == Bare(log_text::kHeader);
}

std::variant<ReadRecord, RecordError> DecodeGameLog(const std::string& text, int middleRowVariant) {
    // No more lines than the replay reads, counted before any is read.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), kLf)) > kMaxLogLines)
        return Fault(RecordFault::TooLarge, 0);
    return LogGameReader(text, middleRowVariant).Read();
}

std::variant<ReadRecord, RecordError> ReadGameFile(const std::string& path, int middleRowVariant) {
    static_assert(kMaxLogSize == kMaxGameRecordSize, "a log and a record have one limit");
    const FileBytes file = ReadFileBytes(path, kMaxGameRecordSize);
    if (file.fault != FileReadFault::None) return FileRecordError(file.fault);
    if (IsGameLog(file.bytes)) return DecodeGameLog(file.bytes, middleRowVariant);
    return DecodeGameRecord(file.bytes);
}
