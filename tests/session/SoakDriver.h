#pragma once

// A seeded player that drives the board view's logic through whole games with presses,
// releases, keys, undos and menu commands, checks the invariants after every action, and
// checks that every log it leaves replays, line by line, to the positions the game had.

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "records/LogReplay.h"
#include "tests/session/ViewTesting.h"

class SoakDriver {
  public:
    struct Figures {
        int gamesEnded = 0;
        int actions = 0;
        int undos = 0;
        int commands = 0;
        int computerTurns = 0;
        int logsChecked = 0;
        int linesChecked = 0;
    };

    SoakDriver(BoardView& view, FakePlatform& platform, unsigned seed, std::string scratch)
        : view_(view),
          s_(view.session),
          platform_(platform),
          rng_(seed),
          scratch_(std::move(scratch)) {
        StartTrack();
        basePath_ = s_.logFile.Path();
        Board::ForEachByPlace(s_.board.root, [&](BoardPoint* p) { base_ += !p->IsEmpty(); });
    }

    // Plays until `games` games have ended by the rules (a game that drags on is abandoned
    // with "Nouveau jeu"); every log is checked at the end.
    Figures Play(int games) {
        int actionsThisGame = 0;
        while (figures_.gamesEnded < games) {
            const std::string log = s_.logFile.Path();
            if (++actionsThisGame > kActionsPerGame) {
                lastAction_ = Action::Other;
                view_.OnNewGame();
            } else {
                Act();
            }
            ++figures_.actions;
            if (view_.state == 'M') FinishComputerTurn();
            for (const auto& m : platform_.TakeMessages())
                if (m.caption == "Fin du jeu" || m.text.rfind("Plus aucun", 0) == 0)
                    ++figures_.gamesEnded;
            CheckInvariants();
            TrackLog(log);
            if (s_.logFile.Path() != log) actionsThisGame = 0;
            if (HasFailure()) return figures_;
        }
        EndTrack();
        return figures_;
    }

  private:
    static constexpr int kActionsPerGame = 2000;
    static constexpr int kOffBoard = 2000;

    static bool HasFailure() { return ::testing::Test::HasFailure(); }
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
    template <typename T>
    T Pick(const std::vector<T>& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng_)];
    }

    void Press(BoardPoint* p) { view_.OnLeftButtonDown(p->x, p->y); }
    void Release(BoardPoint* p) { view_.OnLeftButtonUp(p->x, p->y); }

    void FinishComputerTurn() {
        view_.JoinWorker();
        for (char letter : platform_.TakeReports()) view_.OnComputerReport(letter);
        ++figures_.computerTurns;
        computerLinePending_ = true;
    }

    std::vector<BoardPoint*> EmptyNeighbours(BoardPoint* p) {
        std::vector<BoardPoint*> empty;
        for (Direction d : kStepDirections)
            if (BoardPoint* n = p->Neighbour(d); n != nullptr && n->IsEmpty()) empty.push_back(n);
        std::shuffle(empty.begin(), empty.end(), rng_);
        return empty;
    }

    // Tries the steps of the selected piece until one is made.
    void StepSelected(bool pressFirst) {
        BoardPoint* piece = s_.selected;
        for (BoardPoint* n : EmptyNeighbours(piece)) {
            if (pressFirst) Press(n);
            Release(n);
            // In 'M' the session is the worker's: nothing more is read from it.
            if (view_.state != 'S' || s_.selected != piece || piece->IsEmpty()) return;
        }
    }

    void Act() {
        lastAction_ = Action::Other;
        switch (view_.state) {
            case 'S':
                if (Chance(4)) return Command();
                if (Chance(2)) return Undo();
                return StartTurn();
            case 'C':
                if (Chance(10)) {
                    lastAction_ = Action::Turn;
                    return view_.OnKeyUp(kKeyEscape);
                }
                if (Chance(4)) return Undo();
                if (Chance(2)) return Command();
                lastAction_ = Action::Turn;
                return StepSelected(true);
            case 'A': {
                if (Chance(8)) return Undo();
                std::vector<BoardPoint*> marked;
                Board::ForEachByPlace(s_.board.root, [&](BoardPoint* p) {
                    if (p->content == Upper(OtherSide(s_.sideToMove))) marked.push_back(p);
                });
                lastAction_ = Action::Turn;
                Press(Pick(marked));
                return view_.OnLeftButtonUp(kOffBoard, kOffBoard);
            }
            case 'O':
                if (Chance(5)) return Undo();
                if (Chance(2)) return Command();
                lastAction_ = Action::Confirm;
                switch (std::uniform_int_distribution<int>(0, 2)(rng_)) {
                    case 0:
                        return view_.OnLeftButtonDown(kOffBoard, kOffBoard);
                    case 1:
                        return view_.OnKeyUp(kKeyEscape);
                    default:
                        return view_.OnKeyUp(kKeySpace);
                }
            default:
                ADD_FAILURE() << "state " << view_.state;
        }
    }

    void StartTurn() {
        lastAction_ = Action::Turn;
        std::vector<BoardPoint*> movable(s_.rules.movable.begin(), s_.rules.movable.end());
        if (movable.empty()) return;
        Press(Pick(movable));
        if (s_.selected != nullptr) StepSelected(false);
        // A click off the board drops a selection left by refused steps.
        if (view_.pieceHeld || (view_.state == 'S' && s_.selected != nullptr)) {
            view_.OnLeftButtonDown(kOffBoard, kOffBoard);
            view_.OnLeftButtonUp(kOffBoard, kOffBoard);
        }
    }

    void Undo() {
        ++figures_.undos;
        lastAction_ = Action::Undo;
        undoRecords_ = s_.history.Count() + (view_.state == 'O' ? 1 : 0);
        undoState_ = view_.state;
        view_.OnUndoMove();
    }

    void Command() {
        ++figures_.commands;
        lastAction_ = Action::Other;
        switch (std::uniform_int_distribution<int>(0, 9)(rng_)) {
            case 0:
                if (Chance(20)) view_.OnNewGame();
                break;
            case 1: {
                if (view_.state != 'S') break;
                const std::string path = scratch_ + "/soak.mvl";
                platform_.ChooseNext(path);
                view_.OnSave();
                platform_.ChooseNext(path);
                lastAction_ = Action::Load;
                view_.OnLoad();
                break;
            }
            case 2:
                if (view_.IsCommandEnabled(command_id::kFirstMove)) view_.OnFirstMove();
                break;
            case 3:
                view_.OnInvertBoard();
                break;
            case 4:
                platform_.Answer(Chance(50));
                view_.OnNumbering();
                break;
            case 5:
                if (view_.IsCommandEnabled(command_id::kLevel)) {
                    platform_.Answer(Chance(50));
                    view_.OnLevel();
                }
                break;
            case 6:
                if (allowModes_ && s_.computer != nullptr) view_.OnAgainstComputer();
                break;
            case 7:
                if (allowModes_) view_.OnTwoPlayers();
                break;
            case 8:
                if (Chance(20)) {
                    platform_.Answer(Chance(50));
                    view_.OnLayoutVariant();
                }
                break;
            default:
                break;
        }
    }

  public:
    // Whether the mode commands may be used (the computer soak keeps its mode).
    bool allowModes_ = true;

  private:
    void CheckInvariants() {
        const char st = view_.state;
        ASSERT_TRUE(st == 'S' || st == 'C' || st == 'A' || st == 'O') << st;
        if (s_.computer != nullptr) {
            ASSERT_EQ(s_.computer->HasChosenMove(), st == 'O');
        }
        std::vector<BoardPoint*> marks;
        int pieces = 0;
        Board::ForEachByPlace(s_.board.root, [&](BoardPoint* p) {
            if (p->content == 'A' || p->content == 'B') marks.push_back(p);
            if (!p->IsEmpty()) ++pieces;
        });
        if (st == 'S') {
            ASSERT_EQ(s_.selected, nullptr);
            ASSERT_TRUE(marks.empty()) << BoardString(s_.board.root);
            ASSERT_TRUE(s_.rules.chainPath.IsEmpty());
        }
        if (st == 'C') {
            ASSERT_EQ(marks, std::vector<BoardPoint*>{s_.selected});
            ASSERT_EQ(s_.selected->content, Upper(s_.sideToMove));
        }
        if (st == 'A') {
            ASSERT_EQ(marks.size(), 3u);
        }
        ASSERT_FALSE(view_.pieceHeld);
        // The board against the history: every piece captured in the game is on a record.
        int captured = 0;
        const auto& records = s_.history.Records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            captured += records[i].captured.Count();
            const bool open = i + 1 == records.size() && (st == 'C' || st == 'A');
            ASSERT_TRUE(open || records[i].end != nullptr);
            ASSERT_NE(records[i].start, records[i].end);
        }
        if (s_.logFile.Path() != basePath_ || s_.history.IsEmpty()) {
            // A new game or a load sets the base: the pieces with nothing on record.
            if (s_.logFile.Path() != basePath_ || lastAction_ == Action::Load) base_ = pieces;
            basePath_ = s_.logFile.Path();
        }
        ASSERT_EQ(pieces + captured, base_) << BoardString(s_.board.root);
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

    std::string Position() const {
        std::string labels;
        for (BoardPoint* p : s_.board.byIndex) labels += Lower(p->content);
        return labels;
    }

    void StartTrack() {
        track_ = LogTrack{};
        track_.path = s_.logFile.Path();
        track_.variant = s_.middleRowVariant;
        track_.turned = s_.board.root->index != 0;
        track_.after.assign(2, std::nullopt);  // header and level line
    }

    void TrackLog(const std::string& logBefore) {
        if (s_.logFile.Path() != logBefore) {
            // The game ended (or started over) during the action: the lines it added to the
            // old log cannot be seen any more.
            ReadNewLines([](std::size_t) {});
            EndTrack();
            StartTrack();
            computerLinePending_ = false;
            return;
        }
        if (lastAction_ == Action::Load) track_.faithful = false;
        const std::string now = Position();
        std::vector<std::size_t> fresh;
        ReadNewLines([&](std::size_t i) { fresh.push_back(i); });
        const auto& lines = lines_;
        auto isMove = [&](std::size_t i) {
            return LogReplay::KindOf(lines[i]) == LogReplay::LineKind::Move;
        };
        if (pendingComputerLine_ && lastAction_ == Action::Confirm && track_.faithful)
            track_.after[*pendingComputerLine_] = now;
        pendingComputerLine_.reset();
        for (std::size_t i : fresh) {
            const LogReplay::LineKind kind = LogReplay::KindOf(lines[i]);
            if (kind == LogReplay::LineKind::Undo) {
                const bool clean = !track_.sawUndo && s_.mode == 'M' &&
                                   (undoState_ == 'S' || undoState_ == 'O') && undoRecords_ >= 2 &&
                                   i >= 2 && isMove(i - 1) && isMove(i - 2) && fresh.size() == 1;
                track_.sawUndo = true;
                if (!clean) track_.faithful = false;
                if (track_.faithful) track_.after[i] = now;
            } else if (kind == LogReplay::LineKind::Move) {
                const bool byComputer = computerLinePending_ && lines[i][7] == 'a' &&
                                        i + 1 == lines.size() && view_.state == 'O';
                if (byComputer) {
                    pendingComputerLine_ = i;
                } else if (track_.faithful && fresh.size() <= 2 &&
                           (lastAction_ == Action::Turn || lastAction_ == Action::Other) &&
                           (view_.state != 'O' || i + 1 < lines.size())) {
                    track_.after[i] = now;
                }
            }
        }
        computerLinePending_ = false;
    }

    void ReadNewLines(const std::function<void(std::size_t)>& each) {
        s_.logFile.Flush();
        LogReplay reader;
        reader.Open(track_.path);
        lines_ = reader.Lines();
        while (track_.after.size() < lines_.size()) {
            track_.after.push_back(std::nullopt);
            each(track_.after.size() - 1);
        }
    }

    // Replays the tracked log line by line on a board of its own.
    void EndTrack() {
        if (track_.path.empty()) return;
        Board board;
        board.Build();
        SessionState game;
        // The layout goes by place: a log begun on a turned board names the pieces by the
        // labels of the turned board.
        if (track_.turned) board.RotateHalfTurn(game.history);
        game.middleRowVariant = static_cast<std::uint8_t>(track_.variant);
        Rules rules(board, game);
        LogReplay replay;
        replay.Open(track_.path);
        const auto& lines = replay.Lines();
        ++figures_.logsChecked;
        for (std::size_t i = 0; i < lines.size() && i < track_.after.size(); ++i) {
            if (!track_.after[i]) continue;
            ShownMove shown;
            replay.Select(static_cast<int>(i), rules, shown);
            if (LogReplay::KindOf(lines[i]) == LogReplay::LineKind::Move) {
                shown.origin->content = kEmpty;
                for (BoardPoint* p : shown.captured) p->content = kEmpty;
                shown.destination->content = lines[i][7];
            }
            std::string labels;
            for (BoardPoint* p : board.byIndex) labels += Lower(p->content);
            EXPECT_EQ(labels, *track_.after[i]) << track_.path << " line " << i << ": " << lines[i];
            ++figures_.linesChecked;
        }
    }

    BoardView& view_;
    GameSession& s_;
    FakePlatform& platform_;
    std::mt19937 rng_;
    std::string scratch_;
    Figures figures_;
    Action lastAction_ = Action::Other;
    int undoRecords_ = 0;
    char undoState_ = 'S';
    bool computerLinePending_ = false;
    std::optional<std::size_t> pendingComputerLine_;
    LogTrack track_;
    std::vector<std::string> lines_;
    std::string basePath_;
    int base_ = 0;
};
