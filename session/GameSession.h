#pragma once

// The game session: a running game and match played through the game core, with everything
// around it that is not drawing: the interaction state that turns presses, releases and keys
// into steps, the computer's turn and the person's hint on a worker thread, the menu commands
// with their enabling, undo, saved games, the log replay, the game log, and what the status
// line and the board view show. It talks to the user only through the Platform (message boxes,
// questions, file choices, repaint); the desktop program forwards its events here and paints
// from the queries below; the tests drive it with a scripted platform.
//
// Points are named by place (board/Points.h): the board widget turns a mouse position into a
// point. Everything runs on the user-interface thread, except the computer's search, which
// works on a copy of the position and hands its choice back through the platform.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/Turn.h"
#include "computer/Computer.h"
#include "records/GameLog.h"
#include "records/LogReplay.h"
#include "session/Platform.h"
#include "session/Texts.h"

enum class Mode { AgainstComputer, TwoPlayers };

// What the board expects of the person.
enum class Interaction {
    Select,            // the side to move may press on one of its pieces
    Chain,             // the moving piece may capture again; Esc ends the turn
    Choice,            // the person presses one of the two marked first victims
    ComputerThinking,  // the computer searches on its worker thread; the board ignores input
    MoveShown,         // the computer's (or the replay's) move is drawn; a press, Esc or Space
                       // plays the computer's move
};

enum class Command {
    NewGame,
    Save,
    Load,
    Quit,
    TwoPlayers,
    AgainstComputer,
    UndoMove,
    FirstMove,
    Level,
    ExpertLevel,  // "Niveau expert", checked while the computer plays at Expert
    InvertBoard,
    Numbering,
    PossibleMoves,  // the board shows the pieces that may move and their destinations
    LayoutVariant,
    Replay,
    About,
    Help,
    Hint,  // "Conseil": the Expert search suggests a move to the person to move
};

// The keys the board reacts to (released).
enum class Key { Escape, Space, Other };

// Busy: a hint is searched while the board still answers.
enum class Cursor { Default, Wait, Busy, HandYellowPiece, HandBrownPiece };

// A move drawn over the board, by place: the computer's chosen move or the replay's selected
// line. The origin and the captured points are drawn as marked pieces.
struct ShownMove {
    Point origin = kNoPoint;
    Point destination = kNoPoint;
    std::vector<Point> captured;
    // The points the piece goes through, in order (drawn as lines between neighbours).
    std::vector<Point> path;
};

// What the status line shows after its free text: "TOUR :", the side to move (shown as its
// piece icon), the level and the match phase.
struct StatusLine {
    std::string turnLabel;
    Side sideToMove;
    std::string level;
    std::string matchPhase;
};

// The moves of the running game as the log writes them, oldest first: the finished ones (a
// turn in progress is not among them), and the computer's chosen move while it is shown and
// not yet played.
struct GameMoves {
    std::vector<FinishedMove> played;
    std::optional<FinishedMove> shown;
};

// The options a session starts with (the desktop program remembers them across runs).
struct StartOptions {
    Level level = Level::Beginner;
    // When the level is Expert: the level the "Niveau" question chose, which unchecking
    // "Niveau expert" goes back to.
    Level fixedLevel = Level::Beginner;
    bool numbering = false;
    int middleRowVariant = 0;
};

class GameSession {
  public:
    // The computer's choice, as a function: the real search by default; tests give a script.
    using ComputerFunction = std::function<ComputerChoice(const SearchRequest&, SearchControl*)>;
    // The time the Expert search is given, for the computer's turn and for a hint.
    static constexpr std::chrono::milliseconds kExpertBudget{1000};

    explicit GameSession(Platform& platform);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Before Start: where the logs go and how they are dated (tests), and the computer.
    GameLog& log() { return log_; }
    void SetComputer(ComputerFunction computer) { computer_ = std::move(computer); }
    void SetExpertBudget(std::chrono::milliseconds budget) { expertBudget_ = budget; }
    // The endgame tables the Expert plays with (the computer's turn and the hint), once they
    // are loaded or built; read-only, so every search may share them. With an error (a damaged
    // file replaced, or tables that could not be saved), the user is told once.
    void SetEndgameTables(std::shared_ptr<const computer_detail::EndgameTables> tables,
                          const std::string& error = std::string());

    // Opens the first log and lays out the first game: side b to move, against the computer,
    // with the level, numbering and middle row of the options.
    void Start(const StartOptions& options = StartOptions{});

    // Mouse and keys: a press or release on a point (kNoPoint when off the board); each ends
    // with a status line refresh. A piece moves by dragging it onto its destination, or by a
    // click on it and then a click on its destination.
    void OnPress(Point p);
    void OnRelease(Point p);
    void OnKeyRelease(Key key);
    // A key going down clears the hint (its release then does what it does anyway).
    void OnKeyPress(Key key);

    // Commands; each does nothing when IsCommandEnabled says no. Quit, About and
    // PossibleMoves are the window's own.
    void Execute(Command command);
    bool IsCommandEnabled(Command command) const;

    // The log replay. OnReplay asks for a log file and opens it (false when cancelled or
    // unreadable, which is reported); the window then shows ReplayLines and forwards the
    // selection and the numbering box; EndReplay closes it: the numbering in force before the
    // replay comes back and a new game begins.
    bool OnReplay();
    bool BeginReplay(const std::string& path);
    bool IsReplayOpen() const { return replay_ != nullptr; }
    const std::vector<std::string>& ReplayLines() const;
    void SelectReplayLine(int line);
    void SetReplayNumbering(bool on);
    void EndReplay();

    // The computer's worker: waits for a started turn's or hint's thread (tests); Shutdown
    // stops a running search and joins its thread, and its result is then ignored.
    void JoinWorker();
    void Shutdown();
    // The computer searches its move or a hint: the guidance counts its positions.
    bool IsSearching() const { return state_ == Interaction::ComputerThinking || hintSearching_; }
    // The nodes the running search has made so far (0 when none runs).
    std::uint64_t ComputerNodes() const;
    // The whole seconds since the running search began (0 when none runs).
    int ComputerSeconds() const;
    // The root candidates the running search of a fixed level has done, and their number (0
    // when none runs, and at "Expert").
    int ComputerCandidatesDone() const;
    // The threads of every search the session starts, the computer's turn and the hint (1 at
    // first; "Processeurs utilisés" sets it).
    void SetThreads(int threads) { threads_ = std::max(1, threads); }
    int threads() const { return threads_; }
    int ComputerCandidatesTotal() const;

    // What is shown.
    // The position the board shows: the game's, or during the replay the selected line's.
    const Position& position() const {
        return replay_ && replayView_ ? replayView_->position : game_.position;
    }
    const Game& game() const { return game_; }
    Interaction interaction() const { return state_; }
    Mode mode() const { return mode_; }
    Level level() const { return level_; }
    // "Débutant" or "Avancé": the level the "Niveau" question chose last.
    Level fixedLevel() const { return fixedLevel_; }
    bool numbering() const { return numbering_; }
    Point selected() const { return selected_; }
    // The pieces drawn highlighted (marked), by place: the selected piece, the moving piece of
    // an open chain, the two victims of a waiting choice, and the pieces a loaded saved game
    // brought marked (until they are picked up, move or go). A saved game writes them in upper
    // case.
    std::vector<Point> MarkedPoints() const;
    bool pieceHeld() const { return pieceHeld_; }
    Cursor CurrentCursor() const;
    StatusLine StatusLineContents() const;
    // What the player is to do now (the first part of the status line); while the computer
    // searches it counts the positions examined, so the window reads it a few times a second.
    std::string GuidanceText() const;
    text::GuidanceFacts Guidance() const;
    // The pieces that may be picked up now (each once), or the moving piece of an open chain;
    // none when no person is to move.
    std::vector<Point> MovablePieces() const;
    // The points the selected piece may step to now (none when it is no piece of the side to
    // move, as after the first move was passed).
    std::vector<Point> Destinations() const;
    // A press on a piece that may not move, because another must capture: the pieces that
    // must capture are to be shown, until the next action.
    bool MustCaptureShown() const;
    std::optional<ShownMove> CurrentShownMove() const;
    GameMoves Moves() const;
    // The hint: searched on the worker, then drawn (its path from the origin, its victims)
    // until a press, a key or a command that changes the game clears it. Never played.
    bool HintSearching() const { return hintSearching_; }
    std::optional<ShownMove> CurrentHint() const;

    // For tests and tools that set up a game, without the commands' side effects: replaces the
    // position (and side to move) and begins that side's turn, keeping the history; sets the
    // mode or the level; gives the game itself (match, handicap, history).
    void SetPosition(const Position& position);
    void SetMode(Mode mode) { mode_ = mode; }
    void SetLevel(Level level);
    Game& mutableGame() { return game_; }

  private:
    // Turn cycle.
    void PressWhilePlaying(Point p);
    void ChooseVictim(Point p);
    void AfterTurnPassed();
    void EndChainByKey();
    void DropSelection();
    void Select(Point p);
    // A loaded mark goes when its point is picked up or emptied.
    void ForgetLoadedMark(Point p);
    void PruneLoadedMarks();
    void AbandonOpenTurn();
    // Game ends: the message, then the next game with its log; when the person is to play
    // the computer's side first in it, a message says so (unless a new game follows at once).
    enum class NextGame { Announced, Replaced };
    void EndGame(const GameEnd& end, NextGame next = NextGame::Announced);
    void StartNextGame();
    // A game-end message: the finished game's log is complete on disk while it is up.
    void AnnounceGameEnd(const std::string& text, const std::string& caption);
    // The selected piece when it belongs to the side to move, else kNoPoint.
    Point ChosenPiece() const;
    bool IsDestination(Point p) const;
    // The computer: its searches run one at a time on the worker; `finished` takes the choice
    // back on the user-interface thread unless the search was given up meanwhile.
    SearchRequest RequestAt(Level level) const;
    using SearchFinished = void (GameSession::*)(std::uint64_t, const ComputerChoice&);
    void StartSearch(const SearchRequest& request, SearchFinished finished);
    void HandOverToComputer();
    void OnComputerFinished(std::uint64_t turn, const ComputerChoice& choice);
    void OnHintFinished(std::uint64_t turn, const ComputerChoice& choice);
    // Gives up a hint being searched and clears a shown one; true when there was one.
    bool DropHint();
    void ConfirmComputerMove();
    void ReleaseShownComputerMove();
    // Commands.
    void NewGame();
    void StartNewGame();
    void OnSave();
    void OnLoad();
    void OnTwoPlayers();
    void OnAgainstComputer();
    void OnUndoMove();
    void OnFirstMove();
    void OnLevel();
    void OnExpertLevel();
    void OnHint();
    void OnInvertBoard();
    void OnNumbering();
    void OnLayoutVariant();
    // The log: each write is checked, and the first failure is reported.
    void OpenLog();
    void LogMove(const FinishedMove& move);
    void CheckLog(bool written);

    Turn turn() { return Turn(game_); }

    Platform& platform_;
    GameLog log_;
    Game game_;
    Mode mode_ = Mode::AgainstComputer;
    Level level_ = Level::Beginner;
    Level fixedLevel_ = Level::Beginner;
    std::chrono::milliseconds expertBudget_ = kExpertBudget;
    std::shared_ptr<const computer_detail::EndgameTables> endgameTables_;
    int threads_ = 1;
    bool numbering_ = false;
    Point selected_ = kNoPoint;
    Interaction state_ = Interaction::Select;
    bool pieceHeld_ = false;
    // The selected piece is drawn marked; "Premier coup à l'ordinateur" keeps the selection
    // without its mark.
    bool selectionMarked_ = false;
    // The labels of the pieces a loaded saved game marked.
    std::vector<int> loadedMarks_;
    // A press on a destination of the selected piece, whose release makes the step.
    Point clickTarget_ = kNoPoint;
    bool mustCaptureShown_ = false;
    bool logFailureReported_ = false;

    ComputerFunction computer_;
    std::thread worker_;
    std::shared_ptr<SearchControl> control_;
    // Numbers the computer's turns, so that a result handed over after its turn was given up
    // is ignored.
    std::uint64_t computerTurn_ = 0;
    std::chrono::steady_clock::time_point computerStarted_;
    // The computer's chosen move while it is shown.
    std::optional<ComputerMove> chosen_;
    bool hintSearching_ = false;
    std::optional<ComputerMove> hint_;

    std::unique_ptr<LogReplay> replay_;
    // What the selected line shows, in place of the game's position; none before the first
    // selection (the board keeps showing the game).
    std::optional<ReplayView> replayView_;
    // The selected line is a move line that cannot be read.
    bool replayLineUnreadable_ = false;
    // The numbering before the replay, which its box may change meanwhile.
    bool numberingBeforeReplay_ = false;
};
