#pragma once

// The board view's logic, free of any window system: the interaction state machine that turns
// presses, releases and key releases into moves, the computer's turn on its worker thread, the
// menu commands with their enabling and texts, the undo command, saved games, the log replay,
// and what the status line and the painting show. The desktop widget forwards its events here
// and paints from the queries below; the tests drive it with a scripted platform.

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/Direction.h"
#include "board/ShownMove.h"
#include "session/GameSession.h"

class LogReplay;

// Menu command identifiers.
namespace command_id {
constexpr int kNewGame = 32772;
constexpr int kSave = 32773;
constexpr int kLoad = 32774;
constexpr int kTwoPlayers = 32775;
constexpr int kAgainstComputer = 32776;
constexpr int kUndoMove = 32780;
constexpr int kLevel = 32782;
constexpr int kInvertBoard = 32784;
constexpr int kNumbering = 32785;
constexpr int kFirstMove = 32786;
constexpr int kLayoutVariant = 32791;
constexpr int kReplay = 32792;
constexpr int kAbout = 57664;
constexpr int kQuit = 57665;
constexpr int kHelp = 57670;
}  // namespace command_id

// Keys the view reacts to (released).
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;

// The neighbour code of `to` seen from `from` (links tried 7 8 9 4 6 1 2 3), 0 if not adjacent.
Direction DirectionBetween(const BoardPoint* from, const BoardPoint* to);
// Empties the point under piece, moves piece to its neighbour in d (stays for 0 and 5) and
// puts the side's marked letter there.
void StepPiece(BoardPoint*& piece, char side, Direction d);

class BoardView {
  public:
    enum class Cursor { Default, Wait, HandYellowPiece, HandBrownPiece };

    // What the status line shows after its free text: "TOUR :", the side to move ('a' or 'b',
    // the shell shows its piece icon), the level text and the match phase.
    struct StatusLine {
        std::string turnLabel;
        char sideToMove;
        std::string level;
        std::string matchPhase;
    };

    // The session must outlive the view; its computer (may be null) plays side a.
    explicit BoardView(GameSession& session);
    ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Window creation: builds and lays out the board, finds the movable pieces, state 'S'.
    void PrepareBoard();

    // Mouse and keys, in client pixels; each ends with a status line refresh.
    void OnLeftButtonDown(int x, int y);
    void OnLeftButtonUp(int x, int y);
    void OnKeyUp(int key);
    Cursor CurrentCursor() const;

    // The worker's report, on the user-interface thread: the next state ('O' or 'S').
    void OnComputerReport(char letter);
    // Starts the computer's turn on a worker thread (joining the previous, finished one).
    void StartComputerTurn();
    // Waits for a started turn's thread to end (its report is then queued or delivered).
    void JoinWorker();
    // Closing: asks a running turn to stop and joins its thread.
    void Shutdown();

    // Menu commands. Each does nothing when IsCommandEnabled says no.
    void OnNewGame();
    void OnSave();
    void OnLoad();
    void OnTwoPlayers();
    void OnAgainstComputer();
    void OnUndoMove();
    void OnFirstMove();
    void OnLevel();
    void OnInvertBoard();
    void OnNumbering();
    void OnLayoutVariant();
    void OnHelp();

    // Enabling and text of a menu item; nullopt text keeps the item's own.
    bool IsCommandEnabled(int id) const;
    std::optional<std::string> CommandText(int id) const;

    // The log replay. OnReplay asks for a log file and opens it (false when cancelled); the
    // shell then shows ReplayLines and forwards the selection and the numbering box; EndReplay
    // closes it (numbering off, new game). BeginReplay opens a given path.
    bool OnReplay();
    void BeginReplay(const std::string& path);
    bool IsReplayOpen() const;
    const std::vector<std::string>& ReplayLines() const;
    void SelectReplayLine(int line);
    void SetReplayNumbering(bool on);
    void EndReplay();

    StatusLine StatusLineContents() const;

    // Painting: the graph to draw (the snapshot in 'M'), whether to number the points, and the
    // move to draw in 'O' (nothing when the replay's selected line is not a move). Its origin
    // and captured points are marked on entering 'O', so they are drawn with the marked
    // pictures; PrepareShownMove marks them again (harmless) and returns the move.
    BoardPoint* PaintRoot() const;
    bool NumberingShown() const;
    std::optional<ShownMove> PrepareShownMove();

    GameSession& session;
    // 'S' select, 'C' capture chain, 'A' choice of the pieces to remove, 'M' the computer is
    // computing, 'O' the computer's (or the replay's) move is shown.
    char state = 'S';
    // Set while a press holds the selected piece (the hand cursor).
    bool pieceHeld = false;
    // The direction of the last step; kept while the choice is pending.
    Direction stepDirection = kNoDirection;

  private:
    // Turn cycle.
    void PressWhilePlaying(int x, int y);
    void ChooseVictim(BoardPoint* p);
    void ConfirmComputerMove();
    void EndChainByKey();
    void HandOverToComputer();
    StatusLine StatusFromSession() const;
    void DropSelection();
    // Undo and its clean-up of a turn in progress.
    void UnmarkCandidates();
    void AbandonOpenTurn();
    // Commands.
    bool TouchesGame(int id) const;
    void StartNewGame();
    void ReleaseShownComputerMove();
    void LoadPosition(const std::string& path);
    void MarkShownMove(const ShownMove& move);
    std::optional<ShownMove> CurrentShownMove() const;

    std::thread worker_;
    // The status line as it was when the computer's turn began; the worker owns the session
    // until its report, so the status line is not read from it meanwhile.
    StatusLine statusDuringTurn_;
    std::unique_ptr<LogReplay> replay_;
    ShownMove replayShown_;
    bool replayDrawsMove_ = false;
};
