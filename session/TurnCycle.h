#pragma once

// The game at the board: the game (Play) as the person and the computer play it. It turns the
// board input's presses and releases into steps, chains and choices, hands side a to the
// computer against it, shows and plays the computer's move, searches the hint, ends games and
// lays out the next, logs every move, and carries out the game's operations that the commands
// ask for (a new game, a loaded position, undo, the first move handed over, the half turn).
//
// The commands, their enabling, files and questions, the replay and what the screen shows are
// the session's (session/GameSession.h). Messages go through the platform, each over an
// up-to-date screen; the session tells the platform of the change once its entry point is done,
// and the turn cycle does so itself when the computer's worker hands a result over.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/Play.h"
#include "computer/Computer.h"
#include "records/GameLog.h"
#include "records/GameRecord.h"
#include "session/BoardInput.h"
#include "session/ComputerWorker.h"
#include "session/Motion.h"
#include "session/Platform.h"

enum class Mode { AgainstComputer, TwoPlayers };

// The keys the board reacts to (released).
enum class Key { Escape, Space, Other };

class TurnCycle {
  public:
    // The time the Expert search is given, for the computer's turn and for a hint.
    static constexpr std::chrono::milliseconds kExpertBudget{1000};

    explicit TurnCycle(Platform& platform);

    GameLog& log() { return log_; }
    const GameLog& log() const { return log_; }
    ComputerWorker& worker() { return worker_; }
    const ComputerWorker& worker() const { return worker_; }

    // Who plays, and the level the computer plays at (its searches and the log's level line).
    void SetMode(Mode mode) { mode_ = mode; }
    void SetLevel(Level level) { level_ = level; }
    Mode mode() const { return mode_; }
    Level level() const { return level_; }
    // What every search is given.
    void SetExpertBudget(std::chrono::milliseconds budget) { expertBudget_ = budget; }
    void SetEndgameTables(std::shared_ptr<const computer_detail::EndgameTables> tables) {
        endgameTables_ = std::move(tables);
    }
    void SetThreads(int threads) { threads_ = threads; }
    int threads() const { return threads_; }
    // Whether a person's choice of victim is also told by a message box, whose check box turns
    // it off.
    void SetChoiceMessage(bool shown) { choiceMessage_ = shown; }
    bool choiceMessage() const { return choiceMessage_; }

    // The board.
    void OnPress(Point p);
    void OnRelease(Point p);
    void OnKeyRelease(Key key);
    // A key going down clears the hint; true when there was one.
    bool OnKeyPress();
    // A command ends the showing of the pieces that must capture.
    void HideMustCapture() { input_.HideMustCapture(); }

    // The game's operations.
    // How a game read back is logged: in a new log at once, or in one whose file is made only
    // when a line of its own comes (a game resumed, which has a log already).
    enum class LogStart { Now, Later };
    // The first game of a session: a fresh match, its log opened.
    void Begin(int middleRowVariant);
    // A new game of the variant: a new log, the match kept, a turn in progress abandoned.
    void NewGame(int middleRowVariant);
    // A saved position in place of the game, with the marks it brought (places), in a new log
    // that begins with its position line; a position already over ends at once (its message
    // names that log) and a new game follows.
    void Load(const Position& position, const std::vector<Point>& marks);
    // A game read back in place of this one: its mode, level, match, layout and moves, in a new
    // log that holds its start (its position line when it did not start from the layout) and its
    // moves, so that the log replays to the same positions. A game already over ends at once
    // (its message names that log) and the next follows; against the computer, the computer
    // takes its turn when it is to move.
    void OpenRecord(const ReadRecord& read, LogStart logStart = LogStart::Now);
    // The record of the game as it stands: its start and its finished moves (records/GameRecord.h).
    GameRecord Record() const;
    // "Charger" cancelled: undo will not reach behind this point.
    void ForgetHistory();
    // The computer takes side a over (the mode has just become against the computer).
    void TakeComputerSide();
    // "Annuler coup".
    void Undo();
    // "Premier coup à l'ordinateur".
    void PassFirstMove();
    // "Inverser l'Akalana".
    void TurnBoard();
    // "Conseil": the Expert searches the person's move, drawn when found.
    void StartHint();
    // Gives up a hint being searched and clears a shown one; true when there was one.
    bool DropHint();
    // A position in place of the game's, keeping the history (tests and tools).
    void SetPosition(const Position& position);
    void SetMatch(const Match& match, bool velaRestriction) {
        play_.SetMatch(match, velaRestriction);
    }
    // Whenever the computer's answer or a log failure is reported, and before each message.
    void Tell(const std::string& text, const std::string& caption,
              Platform::Owner owner = Platform::Owner::None);
    // A log write, checked. The first failure is reported: the log has stopped (or could not be
    // made) and the game goes on without one, until a new log works: the next game's, or one
    // that KeepLogGoing begins; that is reported too.
    void CheckLog(bool written);
    // Once an entry point is done: when lines were lost since the log stopped and no turn is
    // under way (no chain, choice, search or shown move), the game goes on in a new log that
    // begins with its position now, so that every log is whole from its first line to its
    // last.
    void KeepLogGoing();

    // What there is.
    const Play& play() const { return play_; }
    const BoardInput& input() const { return input_; }
    Interaction state() const { return state_; }
    bool hintSearching() const { return hintSearching_; }
    // The game-end message is up: the board shows the finished game, no one is to move.
    bool announcingGameEnd() const { return announcingGameEnd_; }
    const std::optional<Move>& hint() const { return hint_; }
    // The computer searches its move or a hint.
    bool IsSearching() const { return state_ == Interaction::ComputerThinking || hintSearching_; }
    // The change of the board to show moving, once: the computer's move when it is played, the
    // moves an undo takes back; none since it was last taken.
    std::optional<Motion> TakeMotion() { return std::exchange(motion_, std::nullopt); }
    // The search request for the game as it stands.
    SearchRequest RequestAt(Level level) const;

  private:
    void ChooseVictim(Point p);
    void StepTo(const BoardInput::Step& step);
    void AfterTurnPassed();
    void EndChainByKey();
    void AbandonOpenTurn();
    // Game ends: the message, then the next game with its log; when the person is to play
    // the computer's side first in it, a message says so (unless a new game follows at once).
    enum class NextGame { Announced, Replaced };
    void EndGame(const GameEnd& end, NextGame next = NextGame::Announced);
    void StartNextGame();
    // A game-end message: the finished game's log is complete on disk while it is up.
    void AnnounceGameEnd(const std::string& text, const std::string& caption);
    void HandOverToComputer();
    void OnComputerFinished(const ComputerChoice& choice);
    void OnHintFinished(const ComputerChoice& choice);
    void ConfirmComputerMove();
    // A new log for a new game: its first lines after the header and the level line, made at
    // once or later.
    void OpenLog(const std::vector<std::string>& lines = {}, LogStart start = LogStart::Now);
    // A person's move, step by step.
    void LogMove(const Move& move);
    // The finished moves at the top of the history, the last first, at most `count`.
    std::vector<Move> TopMoves(int count) const;

    Platform& platform_;
    GameLog log_;
    Play play_;
    BoardInput input_;
    ComputerWorker worker_;
    Mode mode_ = Mode::AgainstComputer;
    Level level_ = Level::Beginner;
    std::chrono::milliseconds expertBudget_ = kExpertBudget;
    std::shared_ptr<const computer_detail::EndgameTables> endgameTables_;
    int threads_ = 1;
    Interaction state_ = Interaction::Select;
    // The game goes on without a log (told), and lines were lost meanwhile.
    bool logLost_ = false;
    bool logLinesLost_ = false;
    // When the game began, as a record's date line; the log of a game opened from a record
    // is new, the game's date is the record's.
    std::string gameDate_;
    bool choiceMessage_ = true;
    bool hintSearching_ = false;
    bool announcingGameEnd_ = false;
    std::optional<Move> hint_;
    std::optional<Motion> motion_;
};
