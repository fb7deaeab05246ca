#pragma once

// A turn of the side to move, step by step, as a person plays it: the operations say what
// happened.
//
// A turn begins with the movable pieces of the side to move. Its first step picks a movable
// piece; a step that captures nothing ends the turn at once. A capturing step removes the
// captured line, or, when it captures both by approach and by withdrawal, names the two first
// victims and waits for the choice. While the moving piece can capture again the chain goes on
// (each further step must capture); the person may also end it. When the turn is over its
// record is completed and the turn passes to the other side. When
// a step takes the last piece of the other side the game is over before the move is finished:
// the position stays as it ended, the move's record is completed (and the move given, to be
// logged as every move is) and the match has moved on; Play lays out the next game.
//
// The turn's state (Game::turn()) names the moving piece from its first step to the end of the
// turn, and the two first victims while a choice waits. A step's record is
// opened in the game's history at the turn's first step and completed when the turn ends, so
// that Undo (MoveHistory::UndoLast) can take the whole move back.
//
// A Turn is Play's way of changing its game (board/Play.h): only Play makes one.

#include <optional>
#include <vector>

#include "board/Game.h"
#include "board/StepResult.h"

class Turn {
  public:
    // Could a person play this whole move at the start of the game's turn, step by step? The
    // path holds the labels the moving piece stands on, each once, oldest first (two or more);
    // the captures may come in any order. Each step is tried, both victims where a step could
    // take two lines, and a chain that could go on may end where the path ends. True when the
    // rules accept every step and leave the pieces as the whole move played at once
    // (ApplyWholeMove) leaves them. For checking a move that was not made step by step, such as
    // the computer's.
    static bool PlaysStepByStep(const Game& game, int originLabel, int destinationLabel,
                                const std::vector<int>& path,
                                const std::vector<int>& capturedLabels);

    // Begins the side to move's turn afresh: no path, no moving piece, its movable pieces.
    void Begin();

    const Movable& movable() const { return game_.turn_.movable; }
    // May the piece on p start this turn's move now?
    bool IsSelectable(Point p) const;
    // A step has been made in this turn.
    bool InProgress() const { return !game_.turn_.path.IsEmpty(); }

    // The piece on `from` (the moving piece once the turn has begun) steps to its empty
    // neighbour `to`.
    StepResult Step(Point from, Point to);
    // After ChooseVictim: captures the line of the chosen candidate.
    // Illegal for any other point.
    StepResult ChooseVictim(Point victim);
    // The person ends the open chain: the move is finished where it stands (this never lifts
    // the handicap) and the turn passes.
    Move EndChain();
    // Finishes the open turn where it stands without passing it: a pending choice is given up
    // (nothing more captured). For the commands that cut a turn short
    // and take it back.
    Move FinishHere();
    // Takes the open turn back as if it had not begun. Nothing is recorded; the turn is to be
    // begun again.
    void Abandon();
    // Hands the move to the other side and begins its turn.
    void Pass();

    // A whole move played at once (the computer's move, once confirmed): the origin is emptied,
    // then the captured points, and the destination gets the mover's piece; it is recorded
    // and the turn passes. GameOver when the other side has no piece left; otherwise TurnOver,
    // whose move has no path (the computer's line is written when it is chosen).
    StepResult PlayWholeMove(int originLabel, int destinationLabel,
                             const std::vector<int>& capturedLabels);
    // The same move put on the board and recorded, the other side to move, without looking at
    // the game's end nor beginning the next turn (undo takes it back at once).
    void ApplyWholeMove(int originLabel, int destinationLabel,
                        const std::vector<int>& capturedLabels);

  private:
    friend class Play;
    explicit Turn(Game& game) : game_(game) {}

    // Plays path[step - 1] -> path[step] and the steps after it on a copy of the game.
    static bool StepsReplay(Game game, const std::vector<int>& path, std::size_t step,
                            const Position& expected);
    // Completes the record of a move that has taken the other side's last piece; the move.
    Move RecordWinningMove();
    // Counts the pieces; ends the game when a side has none. Otherwise lifts the restriction
    // when the restricted side is down to exactly 5.
    std::optional<GameEnd> CheckNoPieces(PieceCounts& counts);
    // After a capture: the game's end, the turn's end or the chain going on.
    StepResult AfterCapture(bool countFirst);
    // Completes the record and lifts the restriction when the
    // restricted side is down to 5 or fewer by the given counts.
    Move FinishTurn(const PieceCounts& counts);
    void GiveUpChoice();

    Game& game_;
};
