#pragma once

// A seeded player that drives the game session through whole games with presses, releases,
// keys, undos and menu commands, checks the invariants after every action, and checks that
// every log it leaves replays, line by line, to the positions the game had.

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "tests/session/SessionTesting.h"

class SoakDriver {
  public:
    struct Figures {
        int gamesEnded = 0;
        int actions = 0;
        int undos = 0;
        int commands = 0;
        int computerTurns = 0;
        int hints = 0;
        int recordsOpened = 0;
        int logsChecked = 0;
        int linesChecked = 0;
    };

    SoakDriver(TestSession& t, unsigned seed, std::string scratch)
        : t_(t), s_(t.session), rng_(seed), scratch_(std::move(scratch)) {
        StartTrack();
        basePath_ = t_.LogPath();
        base_ = s_.position().CountPieces().Total();
    }

    // Whether the mode commands may be used (the computer soaks keep their mode).
    bool allowModes = true;
    // Whether the session's computer may be asked for a move (a computer that can always
    // answer: not the empty script).
    bool computerPlays = false;
    // Whether it answers hints too, for either side, and the Expert level may be checked.
    bool hintsAnswered = false;

    // Plays until `games` games have ended by the rules (a game that drags on is abandoned
    // with "Nouveau jeu"); every log is checked at the end.
    Figures Play(int games) {
        int actionsThisGame = 0;
        while (figures_.gamesEnded < games) {
            const std::string log = t_.LogPath();
            if (++actionsThisGame > kActionsPerGame) {
                lastAction_ = Action::Other;
                t_.Do(Command::NewGame);
            } else {
                Act();
            }
            ++figures_.actions;
            if (t_.state() == Interaction::ComputerThinking) FinishComputerTurn();
            for (const auto& m : t_.platform.TakeMessages())
                if (m.caption == "Fin du jeu" || m.text.rfind("Plus aucun", 0) == 0)
                    ++figures_.gamesEnded;
            CheckInvariants();
            TrackLog(log);
            if (t_.LogPath() != log) actionsThisGame = 0;
            if (HasFailure()) return figures_;
        }
        EndTrack();
        return figures_;
    }

  private:
    static constexpr int kActionsPerGame = 2000;

    static bool HasFailure() { return ::testing::Test::HasFailure(); }
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
    template <typename T>
    T Pick(const std::vector<T>& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng_)];
    }

    void FinishComputerTurn() {
        t_.FinishComputerTurn();
        ++figures_.computerTurns;
        computerLinePending_ = true;
    }

    std::vector<Point> EmptyNeighbours(Point p) {
        std::vector<Point> empty;
        for (Direction d : kStepDirections) {
            const Point n = Neighbour(p, d);
            if (n != kNoPoint && s_.position().IsEmptyAt(n)) empty.push_back(n);
        }
        std::shuffle(empty.begin(), empty.end(), rng_);
        return empty;
    }

    // Tries the steps of the selected piece until one is made.
    void StepSelected(bool pressFirst) {
        const Point piece = s_.selected();
        for (Point n : EmptyNeighbours(piece)) {
            if (pressFirst) s_.OnPress(n);
            s_.OnRelease(n);
            if (t_.state() != Interaction::Select || s_.selected() != piece ||
                s_.position().IsEmptyAt(piece))
                return;
        }
    }

    void Act() {
        lastAction_ = Action::Other;
        switch (t_.state()) {
            case Interaction::Select:
                if (hintsAnswered && Chance(3)) return AskHint();
                if (Chance(4)) return UseCommand();
                if (Chance(2)) return Undo();
                return StartTurn();
            case Interaction::Chain:
                if (Chance(10)) {
                    lastAction_ = Action::Turn;
                    return t_.KeyUp(Key::Escape);
                }
                if (Chance(4)) return Undo();
                if (Chance(2)) return UseCommand();
                lastAction_ = Action::Turn;
                return StepSelected(true);
            case Interaction::Choice: {
                if (Chance(8)) return Undo();
                std::vector<Point> marked;
                const Position& position = s_.position();
                for (Point p : s_.MarkedPoints())
                    if (position.At(p) == PieceOf(Other(position.sideToMove))) marked.push_back(p);
                lastAction_ = Action::Turn;
                s_.OnPress(Pick(marked));
                return t_.ReleaseOffBoard();
            }
            case Interaction::MoveShown:
                if (Chance(5)) return Undo();
                if (Chance(2)) return UseCommand();
                lastAction_ = Action::Confirm;
                switch (std::uniform_int_distribution<int>(0, 2)(rng_)) {
                    case 0:
                        return t_.PressOffBoard();
                    case 1:
                        return t_.KeyUp(Key::Escape);
                    default:
                        return t_.KeyUp(Key::Space);
                }
            case Interaction::ComputerThinking:
                ADD_FAILURE() << "acting while the computer computes";
        }
    }

    void StartTurn() {
        lastAction_ = Action::Turn;
        const Movable& movable = s_.game().turn().movable;
        if (movable.IsEmpty()) return;
        std::vector<Point> pieces;
        for (Point p : movable) pieces.push_back(p);
        s_.OnPress(Pick(pieces));
        if (s_.selected() != kNoPoint) StepSelected(false);
        // A click off the board drops a selection left by refused steps.
        if (s_.pieceHeld() || (t_.state() == Interaction::Select && s_.selected() != kNoPoint)) {
            t_.PressOffBoard();
            t_.ReleaseOffBoard();
        }
    }

    void AskHint() {
        if (!s_.IsCommandEnabled(Command::Hint)) return;
        ++figures_.hints;
        t_.Do(Command::Hint);
        // Half the time its answer is shown; else the next action gives the search up.
        if (Chance(50)) {
            s_.JoinWorker();
            t_.platform.RunPosted();
        }
    }

    void Undo() {
        ++figures_.undos;
        lastAction_ = Action::Undo;
        undoRecords_ = s_.game().history().Count() + (t_.state() == Interaction::MoveShown ? 1 : 0);
        undoState_ = t_.state();
        t_.Do(Command::UndoMove);
    }

    void UseCommand() {
        ++figures_.commands;
        lastAction_ = Action::Other;
        switch (std::uniform_int_distribution<int>(0, 10)(rng_)) {
            case 0:
                if (Chance(20)) t_.Do(Command::NewGame);
                break;
            case 1: {
                if (t_.state() != Interaction::Select) break;
                const std::string path = scratch_ + "/soak.mvl";
                t_.platform.ChooseNext(path);
                t_.Do(Command::Save);
                t_.platform.ChooseNext(path);
                lastAction_ = Action::Load;
                t_.Do(Command::Load);
                break;
            }
            case 2:
                t_.Do(Command::FirstMove);
                break;
            case 3:
                t_.Do(Command::InvertBoard);
                break;
            case 4:
                t_.platform.Answer(Chance(50));
                t_.Do(Command::Numbering);
                break;
            case 5:
                if (s_.IsCommandEnabled(Command::Level)) {
                    t_.platform.Answer(Chance(50));
                    t_.Do(Command::Level);
                }
                break;
            case 6:
                if (allowModes && computerPlays) t_.Do(Command::AgainstComputer);
                break;
            case 7:
                if (allowModes) t_.Do(Command::TwoPlayers);
                break;
            case 8:
                if (Chance(20)) {
                    t_.platform.Answer(Chance(50));
                    t_.Do(Command::LayoutVariant);
                }
                break;
            case 9:
                if (hintsAnswered) t_.Do(Command::ExpertLevel);
                break;
            case 10:
                // Half as often as the other commands: a record saved is written through.
                if (t_.state() == Interaction::Select && Chance(50)) SaveAndOpenRecord();
                break;
            default:
                break;
        }
    }

    // The moves listed, each as its line, its captures sorted (a computer's move names its
    // captures in its own order, a move replayed from a record in the order they are taken).
    std::vector<std::string> ListedMoves() const {
        std::vector<std::string> lines;
        for (RecordedMove m : s_.Moves().played) {
            std::sort(m.move.captured.begin(), m.move.captured.end());
            lines.push_back(GameLog::MoveLine(m.move, m.notation));
        }
        return lines;
    }

    // What a game record keeps of the game: the position by label and the side to move, the
    // moves, the match, the mode, the level and the layout variant.
    std::vector<std::string> RecordedState() const {
        std::vector<std::string> state{ByLabel(s_.position()),
                                       std::string(1, Letter(s_.position().sideToMove))};
        for (const std::string& line : ListedMoves()) state.push_back(line);
        const Match& match = s_.play().match();
        state.push_back(std::to_string(match.velaMatch) + " " +
                        (match.velaSide ? std::string(1, Letter(*match.velaSide)) : "-") + " " +
                        std::to_string(match.velaLosses) + " " +
                        std::to_string(s_.game().velaRestriction()));
        state.push_back(std::to_string(static_cast<int>(s_.mode())) + " " +
                        std::to_string(static_cast<int>(s_.level())) + " " +
                        std::to_string(s_.game().middleRowVariant()));
        return state;
    }

    // "Enregistrer la partie…" then "Ouvrir une partie…": the same game comes back, in a new log
    // that begins with the record's start and moves (their positions are checked with the log).
    void SaveAndOpenRecord() {
        const std::string path = scratch_ + "/soak.mvlg";
        if (s_.FinishedGameKept()) {
            // The record is the game that ended last: opened, it ends again (its message is not
            // another game ended) and is kept again, with the same moves.
            const std::vector<std::string> before = ListedMoves();
            t_.platform.ChooseNext(path);
            t_.Do(Command::SaveRecord);
            t_.platform.ChooseNext(path);
            t_.Do(Command::OpenRecord);
            t_.platform.TakeMessages();
            ++figures_.recordsOpened;
            ASSERT_TRUE(s_.FinishedGameKept());
            ASSERT_EQ(ListedMoves(), before);
            return;
        }
        const std::vector<std::string> before = RecordedState();
        t_.platform.ChooseNext(path);
        t_.Do(Command::SaveRecord);
        const auto read = ReadGameRecordFile(path);
        ASSERT_TRUE(std::holds_alternative<ReadRecord>(read)) << std::get<RecordError>(read).reason;
        const std::vector<Position>& positions = std::get<ReadRecord>(read).positions;
        t_.platform.ChooseNext(path);
        t_.Do(Command::OpenRecord);
        ++figures_.recordsOpened;
        ASSERT_EQ(RecordedState(), before);
        openedRecord_.emplace();
        for (std::size_t k = 1; k < positions.size(); ++k)
            openedRecord_->push_back(ByLabel(positions[k]));
        // The pieces on record count from the record's start.
        basePath_ = t_.LogPath();
        base_ = positions.front().CountPieces().Total();
    }

    void CheckInvariants() {
        const Interaction st = t_.state();
        ASSERT_NE(st, Interaction::ComputerThinking);
        // The computer's move is shown exactly while it waits for its confirmation.
        ASSERT_EQ(s_.CurrentShownMove().has_value(), st == Interaction::MoveShown);
        const Position& position = s_.position();
        // A hint only at the start of a person's turn, a piece of the side to move to an
        // empty point.
        if (s_.HintSearching() || s_.CurrentHint()) {
            ASSERT_EQ(st, Interaction::Select);
        }
        if (const std::optional<ShownMove> hint = s_.CurrentHint()) {
            ASSERT_TRUE(Holds(position.At(hint->origin), position.sideToMove));
            ASSERT_TRUE(position.IsEmptyAt(hint->destination));
        }
        const std::vector<Point> marks = s_.MarkedPoints();
        const int pieces = position.CountPieces().Total();
        if (st == Interaction::Select || st == Interaction::MoveShown) {
            ASSERT_EQ(s_.selected(), kNoPoint);
            ASSERT_TRUE(marks.empty()) << BoardString(position);
            ASSERT_TRUE(s_.game().turn().path.IsEmpty());
        }
        if (st == Interaction::Chain) {
            ASSERT_EQ(marks, std::vector<Point>{s_.selected()});
            ASSERT_EQ(position.At(s_.selected()), PieceOf(position.sideToMove));
        }
        if (st == Interaction::Choice) {
            ASSERT_EQ(marks.size(), 3u);
        }
        ASSERT_FALSE(s_.pieceHeld());
        // The board against the history: every piece captured in the game is on a record.
        int captured = 0;
        const auto& records = s_.game().history().Records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            captured += static_cast<int>(records[i].captured.size());
            const bool open =
                i + 1 == records.size() && (st == Interaction::Chain || st == Interaction::Choice);
            ASSERT_TRUE(open || records[i].end.has_value());
            ASSERT_NE(records[i].end, std::optional<int>(records[i].start));
        }
        if (t_.LogPath() != basePath_ || s_.game().history().IsEmpty()) {
            // A new game or a load sets the base: the pieces with nothing on record.
            if (t_.LogPath() != basePath_ || lastAction_ == Action::Load) base_ = pieces;
            basePath_ = t_.LogPath();
        }
        ASSERT_EQ(pieces + captured, base_) << BoardString(position);
    }

    // --- The log check ---
    enum class Action { Turn, Confirm, Undo, Load, Other };

    struct LogTrack {
        std::string path;
        int variant = 0;
        bool turned = false;  // the game began on a board turned half round
        std::vector<std::optional<std::string>> after;  // per line: the position after it
        bool faithful = true;
        bool sawUndo = false;
    };

    // The contents by label.
    static std::string ByLabel(const Position& position) {
        std::string labels;
        for (int label = 0; label < kPointCount; ++label)
            labels += Letter(position.At(position.PointLabelled(label)));
        return labels;
    }

    void StartTrack() {
        track_ = LogTrack{};
        track_.path = t_.LogPath();
        track_.variant = s_.game().middleRowVariant();
        track_.turned = s_.position().IsTurned();
        track_.after.assign(2, std::nullopt);  // header and level line
    }

    void TrackLog(const std::string& logBefore) {
        if (t_.LogPath() != logBefore) {
            // The game ended (or started over) during the action: the lines it added to the
            // old log cannot be seen any more.
            ReadNewLines([](std::size_t) {});
            EndTrack();
            StartTrack();
            computerLinePending_ = false;
            if (openedRecord_) {
                // Its move lines, in order, and whatever the computer began after them.
                std::size_t next = 0;
                ReadNewLines([&](std::size_t i) {
                    if (LogReplay::KindOf(lines_[i]) == LogReplay::LineKind::Move &&
                        next < openedRecord_->size())
                        track_.after[i] = (*openedRecord_)[next++];
                });
                openedRecord_.reset();
            }
            return;
        }
        if (lastAction_ == Action::Load) track_.faithful = false;
        const std::string now = ByLabel(s_.position());
        std::vector<std::size_t> fresh;
        ReadNewLines([&](std::size_t i) { fresh.push_back(i); });
        const auto& lines = lines_;
        auto isMove = [&](std::size_t i) {
            return LogReplay::KindOf(lines[i]) == LogReplay::LineKind::Move;
        };
        if (pendingComputerLine_ && lastAction_ == Action::Confirm && track_.faithful)
            track_.after[*pendingComputerLine_] = now;
        pendingComputerLine_.reset();
        const bool againstComputer = s_.mode() == Mode::AgainstComputer;
        for (std::size_t i : fresh) {
            const LogReplay::LineKind kind = LogReplay::KindOf(lines[i]);
            if (kind == LogReplay::LineKind::Undo) {
                const bool clean =
                    !track_.sawUndo && againstComputer &&
                    (undoState_ == Interaction::Select || undoState_ == Interaction::MoveShown) &&
                    undoRecords_ >= 2 && i >= 2 && isMove(i - 1) && isMove(i - 2) &&
                    fresh.size() == 1;
                track_.sawUndo = true;
                if (!clean) track_.faithful = false;
                if (track_.faithful) track_.after[i] = now;
            } else if (kind == LogReplay::LineKind::Move) {
                const bool byComputer = computerLinePending_ && lines[i][7] == 'a' &&
                                        i + 1 == lines.size() &&
                                        t_.state() == Interaction::MoveShown;
                if (byComputer) {
                    pendingComputerLine_ = i;
                } else if (track_.faithful && fresh.size() <= 2 &&
                           (lastAction_ == Action::Turn || lastAction_ == Action::Other) &&
                           (t_.state() != Interaction::MoveShown || i + 1 < lines.size())) {
                    track_.after[i] = now;
                }
            }
        }
        computerLinePending_ = false;
    }

    void ReadNewLines(const std::function<void(std::size_t)>& each) {
        s_.log().Flush();
        LogReplay reader;
        reader.Open(track_.path);
        lines_ = reader.Lines();
        while (track_.after.size() < lines_.size()) {
            track_.after.push_back(std::nullopt);
            each(track_.after.size() - 1);
        }
    }

    // Replays the tracked log line by line on a game of its own.
    void EndTrack() {
        if (track_.path.empty()) return;
        Position start;
        // The layout goes by place: a log begun on a turned board names the pieces by the
        // labels of the turned board.
        if (track_.turned) start.RotateHalfTurn();
        LogReplay replay;
        replay.Open(track_.path);
        const auto& lines = replay.Lines();
        ++figures_.logsChecked;
        for (std::size_t i = 0; i < lines.size() && i < track_.after.size(); ++i) {
            if (!track_.after[i]) continue;
            const ReplayView view = replay.Select(static_cast<int>(i), start, track_.variant);
            Position position = view.position;
            const ReplayedMove& shown = view.shown;
            if (LogReplay::KindOf(lines[i]) == LogReplay::LineKind::Move) {
                // The line's move played on the position before it.
                position.Set(position.PointLabelled(shown.origin.value()), Content::Empty);
                for (int label : shown.captured)
                    position.Set(position.PointLabelled(label), Content::Empty);
                position.Set(position.PointLabelled(shown.destination.value()),
                             PieceOf(*SideFromLetter(lines[i][7])));
            }
            EXPECT_EQ(ByLabel(position), *track_.after[i])
                << track_.path << " line " << i << ": " << lines[i];
            ++figures_.linesChecked;
        }
    }

    TestSession& t_;
    GameSession& s_;
    std::mt19937 rng_;
    std::string scratch_;
    Figures figures_;
    Action lastAction_ = Action::Other;
    int undoRecords_ = 0;
    Interaction undoState_ = Interaction::Select;
    bool computerLinePending_ = false;
    std::optional<std::size_t> pendingComputerLine_;
    // The positions after the moves of a record just opened, by label.
    std::optional<std::vector<std::string>> openedRecord_;
    LogTrack track_;
    std::vector<std::string> lines_;
    std::string basePath_;
    int base_ = 0;
};
