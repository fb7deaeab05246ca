#pragma once

// The game session: the menu commands with their enabling, files and questions, the log
// replay, and what the board view and the status line show, around the game at the board (the
// turn cycle, session/TurnCycle.h, which plays the game owned by Play with the board input and
// the computer's worker). It talks to the user only through the Platform; each entry point
// below ends by telling it once that what is shown has changed (and so does every message box
// or question before it opens). The desktop program forwards its events here and paints from
// BoardView and the queries below; the tests drive it with a scripted platform.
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
#include <vector>

#include "board/Play.h"
#include "computer/Computer.h"
#include "records/GameLog.h"
#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "session/GameReviewer.h"
#include "session/Platform.h"
#include "session/ResumeFile.h"
#include "session/Texts.h"
#include "session/TurnCycle.h"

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
    Hint,           // "Conseil": the Expert search suggests a move to the person to move
    SaveRecord,     // "Enregistrer la partie…": the whole game in a record (.mvlg)
    OpenRecord,     // "Ouvrir une partie…": a record in place of the game
    ResumeAtStart,  // "Reprendre la partie au démarrage", checkable: the window's own
    Review,         // "Analyser la partie": the Expert reviews the game's moves, or stops
};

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

// Everything the board view draws, at one moment.
struct BoardView {
    Position position;
    // The pieces drawn marked (BoardInput::MarkedPoints); the shown move's origin and captured
    // pieces are drawn marked as well.
    std::vector<Point> marked;
    // The pieces that may move and the chosen piece's destinations (drawn when asked for), and
    // whether the pieces that must capture are shown (drawn whatever was asked).
    std::vector<Point> movable;
    std::vector<Point> destinations;
    bool mustCapture = false;
    std::optional<ShownMove> shownMove;
    std::optional<ShownMove> hint;
    bool numbering = false;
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
    std::vector<RecordedMove> played;
    std::optional<RecordedMove> shown;
};

// The options a session starts with (the desktop program remembers them across runs).
struct StartOptions {
    Level level = Level::Beginner;
    // When the level is Expert: the level the "Niveau" question chose, which unchecking
    // "Niveau expert" goes back to.
    Level fixedLevel = Level::Beginner;
    bool numbering = false;
    int middleRowVariant = 0;
    // The boxes the person may decline: the choice of victim told by a message box, and the
    // question before a new game throws away a game that has moves. The desktop program asks
    // by default; a session made without options (tools, tests) does not.
    bool choiceMessage = true;
    bool askBeforeAbandoning = false;
};

class GameSession {
  public:
    using ComputerFunction = ComputerWorker::ComputerFunction;
    // The time the Expert search is given, for the computer's turn and for a hint.
    static constexpr std::chrono::milliseconds kExpertBudget = TurnCycle::kExpertBudget;

    explicit GameSession(Platform& platform);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Before Start: where the logs go and how they are dated (tests), and the computer.
    GameLog& log() { return cycle_.log(); }
    void SetComputer(ComputerFunction computer) {
        cycle_.worker().SetComputer(std::move(computer));
    }
    void SetExpertBudget(std::chrono::milliseconds budget) { cycle_.SetExpertBudget(budget); }
    // The endgame tables the Expert plays with (the computer's turn and the hint), once they
    // are loaded or built; read-only, so every search may share them. With an error (a damaged
    // file replaced, or tables that could not be saved), the user is told once.
    void SetEndgameTables(const computer_detail::EndgameLoad& load);

    // Opens the first log and lays out the first game: side b to move, against the computer,
    // with the level, numbering and middle row of the options.
    void Start(const StartOptions& options = StartOptions{});

    // The game kept between runs (session/ResumeFile.h). With a file this program owns, the game
    // as it stands is written there as a game record (all or nothing) whenever it has changed:
    // at the end of each entry point after SetResumeFile, and by KeepForResume (at start and at
    // exit); an empty path keeps nothing (the default). A failed write is told once. Resume
    // puts the game kept in that file in place of the one begun (true when it did), in a log
    // made only when the game goes on (a resumed game left at once leaves no log); a file that
    // cannot be read, or is refused as a record, is told and the game begun goes on, a missing
    // one silently. A file another copy owns is neither read nor written, and that is told once.
    void SetResumeFile(const std::string& path,
                       ResumeFile::Owner owner = ResumeFile::Owner::ThisProgram);
    bool Resume();
    void KeepForResume();

    // A file given on the command line: a saved game (.mvl) is loaded as "Charger" loads it,
    // anything else is opened as a game record (.mvlg). It takes the place of a game with moves
    // only once the person has said so, as for "Nouveau jeu" (ConfirmAbandon). A file refused
    // is told.
    void OpenFile(const std::string& path);

    // Mouse and keys: a press or release on a point (kNoPoint when off the board). A piece moves by
    // dragging it onto its destination, or by a click on it and then a click on its destination.
    void OnPress(Point p);
    void OnRelease(Point p);
    void OnKeyRelease(Key key);
    // A key going down clears the hint (its release then does what it does anyway).
    void OnKeyPress(Key key);

    // Commands; each does nothing when IsCommandEnabled says no. Quit, About and
    // PossibleMoves are the window's own.
    void Execute(Command command);
    bool IsCommandEnabled(Command command) const;
    // The items of "Options" whose value the questions of Level, Numbering and LayoutVariant
    // ask for: each does what that answer does (the same log lines), enabled as its command.
    void ChooseLevel(Level level);  // Beginner or Advanced; it leaves Expert
    void ChooseNumbering(bool on);
    void ChooseLayout(int middleRowVariant);

    // The boxes the person may decline (StartOptions), as the person left them.
    bool choiceMessageShown() const { return cycle_.choiceMessage(); }
    bool asksBeforeAbandoning() const { return askBeforeAbandoning_; }

    // The move list's navigation. The board may show the position after a past move of the
    // game, read-only, with that move drawn, while no turn is in progress and no replay is open.
    // Moves are counted as in Moves().played, oldest first; the position after the last one is
    // the present. A press or a key that plays only brings the present back, so that nothing is
    // played on a position the person did not see; every command but the window's own and the
    // numbering brings it back first, then runs.
    bool CanShowPastMoves() const;
    // An index from the last move on shows the present. A step to the next or the previous
    // move gives a motion (TakeMotion); a jump gives none.
    void ShowPastMove(int index);
    void ShowPresent();
    std::optional<int> pastMoveShown() const;
    // "Reprendre d'ici": the game taken back to the position after a past move, by as many uses
    // of "Annuler coup" as that takes (their undo lines logged). Against the computer, where
    // one use takes back its move and the person's, only after the computer's moves, when the
    // person is to move.
    bool CanResumeFrom(int index) const;
    void ResumeFrom(int index);

    // The log replay. OnReplay asks for a log file and opens it (false when cancelled or
    // unreadable, which is reported); the window then shows ReplayLines and forwards the
    // selection and the numbering box; EndReplay closes it: the numbering in force before the
    // replay comes back, and the game that was running goes on as it was, in its own log.
    bool OnReplay();
    bool BeginReplay(const std::string& path);
    bool IsReplayOpen() const { return replay_ != nullptr; }
    const std::vector<std::string>& ReplayLines() const;
    void SelectReplayLine(int line);
    void SetReplayNumbering(bool on);
    void EndReplay();

    // The computer's worker: waits for a started turn's or hint's thread (tests); Shutdown
    // stops a running search and joins its thread, and its result is then ignored.
    void JoinWorker() { cycle_.worker().Join(); }
    void Shutdown() {
        cycle_.worker().Shutdown();
        reviewer_.Shutdown();
    }
    // The computer searches its move or a hint: the guidance counts its positions.
    bool IsSearching() const { return cycle_.IsSearching(); }
    // The nodes the running search has made so far (0 when none runs).
    std::uint64_t ComputerNodes() const;
    // The whole seconds since the running search began (0 when none runs).
    int ComputerSeconds() const;
    // The root candidates the running search of a fixed level has done, and their number (0
    // when none runs, and at "Expert").
    int ComputerCandidatesDone() const;
    // The threads of every search the session starts, the computer's turn and the hint (1 at
    // first; "Processeurs utilisés" sets it).
    void SetThreads(int threads) { cycle_.SetThreads(std::max(1, threads)); }
    int threads() const { return cycle_.threads(); }
    int ComputerCandidatesTotal() const;

    // What is shown.
    // The position the board shows: the game's, a past move's, or during the replay the
    // selected line's.
    const Position& position() const {
        if (replay_ && replayView_) return replayView_->position;
        if (const PastView* past = Past()) return past->position;
        return cycle_.play().position();
    }
    const Game& game() const { return cycle_.play().game(); }
    const Play& play() const { return cycle_.play(); }
    // What the board expects: during the replay, a shown move or nothing.
    Interaction interaction() const;
    Mode mode() const { return cycle_.mode(); }
    Level level() const { return cycle_.level(); }
    // "Débutant" or "Avancé": the level the "Niveau" question chose last.
    Level fixedLevel() const { return fixedLevel_; }
    bool numbering() const { return numbering_; }
    Point selected() const { return cycle_.input().selected(); }
    // The pieces drawn highlighted (marked), by place (BoardInput::MarkedPoints); none during
    // the replay. A saved game writes them in upper case.
    std::vector<Point> MarkedPoints() const;
    bool pieceHeld() const { return cycle_.input().pieceHeld(); }
    // What the board view draws now.
    BoardView View() const;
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
    // The last change of the board to be shown moving (session/Motion.h), given once: the
    // computer's move when it is played, the moves an undo takes back, and a step of the move
    // list's navigation to the next move (played) or the one before (the move left taken back).
    std::optional<Motion> TakeMotion();
    GameMoves Moves() const;
    // The hint: searched on the worker, then drawn (its path from the origin, its victims)
    // until a press, a key or a command that changes the game clears it. Never played.
    bool HintSearching() const { return cycle_.hintSearching(); }
    std::optional<ShownMove> CurrentHint() const;

    // The Expert's review of the game's finished moves (session/GameReviewer.h), started and
    // stopped by Command::Review or Échap; the board answers meanwhile, and a move played, taken
    // back or a new game stops it. The guidance then ends with its progress.
    bool IsReviewing() const { return reviewer_.Running(); }
    int ReviewPositionsDone() const { return reviewer_.PositionsDone(); }
    int ReviewPositions() const { return reviewer_.Positions(); }
    // The review of the game's first moves (as Moves().played lists them), while they are the
    // moves it reviewed; none before a review, while it runs, or once they are not.
    const std::vector<ReviewedMove>* ReviewedMoves() const {
        return reviewer_.result() ? &reviewer_.result()->moves : nullptr;
    }
    // The Expert's better move in place of the reviewed move `index` when it is a mistake, by
    // places on the board as it is turned now, to draw as a hint is drawn; none otherwise.
    std::optional<ShownMove> BetterMove(int index) const;
    // Tests: the review as a function, and waiting for its thread.
    void SetReviewFunction(GameReviewer::ReviewFunction review) {
        reviewer_.SetReviewFunction(std::move(review));
    }
    void JoinReviewer() { reviewer_.Join(); }

    // For tests and tools that set up a game, without the commands' side effects: replaces the
    // position (and side to move) and begins that side's turn, keeping the history; sets the
    // match (and whether this game is played under the Vela restriction), the mode or the level.
    void SetPosition(const Position& position);
    void SetMatch(const Match& match, bool velaRestriction);
    void SetMode(Mode mode) { cycle_.SetMode(mode); }
    void SetLevel(Level level);

  private:
    // Tells the platform that what is shown has changed; every entry point ends with it. The
    // game kept for the next start follows, and a review of moves the game no longer has is
    // stopped or dropped.
    void Changed() {
        cycle_.KeepLogGoing();
        WriteResumeFile();
        reviewer_.Follow(PlayedMoves());
        platform_.Changed();
    }
    void WriteResumeFile();
    std::vector<Move> PlayedMoves() const;
    void OnReview();
    // A message box or a question over an up-to-date screen.
    void Tell(const std::string& text, const std::string& caption) { cycle_.Tell(text, caption); }
    bool Ask(const std::string& text, const std::string& title);

    // A command: enabled, the present shown unless it keeps the past, the hint dropped when it
    // changes the game, then the action; the platform told.
    void Run(Command command, const std::function<void()>& action);
    void ExecuteNow(Command command);
    // Before a new game throws a game with moves away: true to go on (asked unless declined).
    bool ConfirmAbandon();

    // Commands.
    void OnSave();
    void OnLoad();
    // Loads a saved game as "Charger" does; dialog: the file choice that named the file, if any.
    void LoadSavedGame(const std::string& path, std::optional<Platform::FileChoice> dialog);
    void OnSaveRecord();
    void OnOpenRecord();
    // Reads a record and opens it; false, the reason told, when it is refused.
    bool OpenRecordFile(const std::string& path, std::optional<Platform::FileChoice> dialog);
    void OnLevel();
    void OnExpertLevel();
    void OnNumbering();
    void OnLayoutVariant();
    void SetFixedLevel(Level level);
    void StartLayout(int middleRowVariant);

    // A past move on show, and what the board shows for it.
    struct PastView {
        int index = 0;
        // The moves of the game when it was shown.
        int moves = 0;
        Position position;
        ShownMove move;
        RecordedMove recorded;
    };
    // The past move shown, while the game's moves are those it was shown among.
    const PastView* Past() const;

    Platform& platform_;
    TurnCycle cycle_;
    Level fixedLevel_ = Level::Beginner;
    bool numbering_ = false;

    // The game kept for the next start.
    ResumeFile resume_;

    std::unique_ptr<LogReplay> replay_;
    // What the selected line shows, in place of the game's position; none before the first
    // selection (the board keeps showing the game).
    std::optional<ReplayView> replayView_;
    // What the board expects while the replay shows a line: its move, or nothing.
    Interaction replayInteraction_ = Interaction::Select;
    // The selected line is a move line that cannot be read.
    bool replayLineUnreadable_ = false;
    // The numbering before the replay, which its box may change meanwhile.
    bool numberingBeforeReplay_ = false;

    std::optional<PastView> past_;
    // The last step of the navigation, to be shown moving.
    std::optional<Motion> pastMotion_;
    // The press that brought the present back: its release does nothing either.
    bool releaseIgnored_ = false;
    bool askBeforeAbandoning_ = false;

    GameReviewer reviewer_{platform_};
};
