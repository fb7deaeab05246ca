#pragma once

// The rules of the game: which pieces the side to move may pick up (compulsory capture and the
// Vela handicap), the capture test on three consecutive points of a line, whether a step is
// legal, what it captures, and when a capture chain is over. Own, enemy and empty are always
// relative to the side to move; side tests ignore the letter case of marks.

#include "board/Board.h"
#include "board/MoveHistory.h"
#include "board/PointList.h"
#include "board/SessionState.h"

// The four axes of the capture scan, each a link followed twice.
constexpr Direction kScanAxes[4] = {kEast, kSouth, kSouthEast, kSouthWest};

class Rules {
  public:
    Rules(Board& board, SessionState& game) : board(board), game(game) {}
    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    bool IsOwn(const BoardPoint* p) const { return p->HoldsSide(game.sideToMove); }
    bool IsEnemy(const BoardPoint* p) const { return !p->IsEmpty() && !IsOwn(p); }

    // The capturer on x and its next two points along axis (one of kScanAxes), or null.
    BoardPoint* FindTripleCapturer(BoardPoint* x, Direction axis) const;
    // Refills movable for the side to move and sets plainMoves and singleCapturer.
    void ComputeMovable();
    bool IsSelectable(BoardPoint* p, bool restriction, char velaSide);

    // Add to the counters; callers set them to zero first.
    static void CountPieces(BoardPoint* root, int& countA, int& countB);
    static void CountPiecesByPlace(BoardPoint* root, int& a, int& b, int& aDiagonal, int& bDiagonal,
                                   int& aInterior, int& bInterior);

    // Is the step of the piece on c in direction d legal now; sets turnEnds for a plain step.
    bool CanStep(BoardPoint* c, Direction d, bool restriction, char velaSide);
    // After a capturing step onto n in direction d: captures, or marks both first victims and
    // returns true when the player must choose between approach and withdrawal.
    bool ApplyCaptures(BoardPoint* n, Direction d, bool restriction);
    // Removes the enemy line that starts at first and runs in direction k (only first when
    // singleOnly), recording each point in the top record of records, farthest first.
    void CaptureLine(MoveHistory& records, Direction k, BoardPoint* first, bool singleOnly);
    // The moving piece on n cannot or may not step again this turn.
    bool IsChainOver(BoardPoint* n, bool restriction, char velaSide);

    void PushPath(BoardPoint* p) { chainPath.Push(p); }
    void ClearPath() { chainPath.Clear(); }
    bool IsOnPath(const BoardPoint* p) { return chainPath.Contains(p); }
    // The point the moving piece came from, or null with fewer than two path entries.
    BoardPoint* PreviousPathPoint() const { return chainPath.Second(); }

    // The initial position for the game's middle-row variant; re-arms the Vela restriction.
    void LayOutPieces();

    Board& board;
    SessionState& game;
    PointList movable;
    bool plainMoves = false;
    bool singleCapturer = false;
    PointStack chainPath;
    bool turnEnds = false;

  private:
    bool HasEmptyNeighbour(const BoardPoint* p) const;
    bool VelaSideToMove(bool restriction, char velaSide) const {
        return restriction && Upper(game.sideToMove) == Upper(velaSide);
    }
};
