#pragma once

// The game session: the running game and match (side to move, Riatra/Vela state, mode, level,
// layout, numbering, the selected piece, the move history), the rules bound to it, the open
// game log and the platform it talks to. It ends games, starts the next one and closes a
// person's turn; the board view's logic drives it.

#include <string>

#include "board/Board.h"
#include "board/Match.h"
#include "board/Platform.h"
#include "board/Rules.h"
#include "board/SessionState.h"
#include "records/GameLog.h"
#include "session/ComputerTurn.h"

class GameSession : public SessionState {
  public:
    GameSession(Board& board, Platform& platform);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The values at creation, and the first log with its header and level lines.
    void Initialise();
    // Window creation: builds both graphs, lays out the pieces, assigns the screen positions
    // and finds the movable pieces of the side to move.
    void PrepareBoard();

    // Counts the pieces; when a side has none, announces the result, starts the next game and
    // returns true. Otherwise lifts the handicap when the restricted side is down to 5.
    bool CheckNoPieces(int& countA, int& countB);
    // When the side to move has no movable piece, ends the game as the match says.
    bool CheckNoMoves();
    // The common close of every finished game: a fresh layout, no history, no path, the
    // movable pieces, a new log, no selected piece.
    void StartNextGame();
    // The new game of the menu: a new log, the layout, no history, side b to move, a fresh
    // path and movable list.
    void NewGame();

    // End of a person's move: its log line, the record's end point, the mark removed, and the
    // handicap lifted by the counts of the last CheckNoPieces (22, 22 when there are none).
    void FinishTurn(int countA, int countB);
    // Hands the move to the other side: 'S' when a person plays next; 'M' when the computer
    // does (the snapshot is taken for the view).
    char PassTurn();

    // The labels of the chain path, oldest first, and of the top record's captures.
    std::vector<int> PathLabels() const;
    static std::vector<int> Labels(const PointList& points);

    Board& board;
    Rules rules;
    Platform& platform;
    GameLog logFile;
    // The computer player, set once it exists (none in a session without one).
    ComputerTurn* computer = nullptr;

  private:
    void ShowGameEnd(const std::string& firstSentence);
};
