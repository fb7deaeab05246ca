#pragma once

// The running game and its match, as plain data: the position, the Vela handicap of this game,
// the moves made so far and the state of the turn in progress. The operations of a turn are
// Turn's (Turn.h); a Game can be copied freely.

#include <vector>

#include "board/Match.h"
#include "board/MoveHistory.h"
#include "board/Position.h"
#include "board/Rules.h"

// How a game ended and what it did to the match.
struct GameEnd {
    enum class Kind {
        // The loser has no piece left, or no movable piece in the Riatra phase.
        Lost,
        // No movable piece in the Vela phase while the Vela side keeps more than 5 pieces: it is
        // freed, whoever was to move.
        VelaFreed,
        // No movable piece in the Vela phase while the Vela side has 5 pieces or fewer: no
        // result, the match and the side to move stay, the game is laid out again.
        NoResult,
        // The computer's side cannot move: in the Riatra the person has won the game, in the
        // Vela phase the phase is over; the match moves on no further, and the person moves
        // first in the next game.
        ComputerStuckRiatra,
        ComputerStuckVela,
    };
    Kind kind = Kind::Lost;
    // For Lost and VelaFreed: the loser and the winner, and the match's news.
    MatchNews news;
};

// The state of the turn in progress, which Turn keeps.
struct TurnState {
    // The pieces the side to move could pick up when the turn began.
    Movable movable;
    // The points the moving piece has stood on; empty until the turn's first step.
    ChainPath path;
    // The piece that has moved in this turn, or kNoPoint before the first step.
    Point moving = kNoPoint;
    // The last step captures both by approach and by withdrawal: its two first victims
    // wait for the person's choice, approach first.
    bool choosing = false;
    Point approachVictim = kNoPoint;
    Point withdrawalVictim = kNoPoint;
    Direction stepDirection = kNoDirection;
};

class Game {
  public:
    Position position;
    Match match;
    // This game is played under the Vela restriction: armed from the match when a game is laid
    // out, lifted during the game once the restricted side is down to 5 pieces.
    bool velaRestriction = false;
    // Which middle row the initial position has (Position::LayOut).
    int middleRowVariant = 0;
    MoveHistory history;

    Handicap handicap() const { return {velaRestriction, match.velaSide}; }

    // The initial position of the middle-row variant, with the restriction re-armed from the
    // match. The side to move and the orientation stay.
    void LayOutPieces();
    // A game begins: the initial position, no history, and the turn of the side to move.
    void StartGame();

    const TurnState& turn() const { return turn_; }

  private:
    friend class Turn;
    TurnState turn_;
};

// The positions the game went through since its last capture, before the present one, oldest
// first, each with its side to move and turned as the board is now: the moves at the
// top of the history that took nothing, taken back one by one. None while a turn is in
// progress; none before the first move after the history was emptied (a new game, a load).
std::vector<Position> EarlierPositions(const Game& game);

// The side to move has no legal move, so the game is over: the one rule for both players. For
// a person's side the match decides: in the Riatra the side loses; in the Vela phase the Vela
// side is freed while it keeps more than 5 pieces (whoever is to move), else the game has no
// result. The computer's side ends its game without a result in the match: in the Riatra the
// person has won the game, in the Vela phase the phase ends. The side to move of the next
// game is set.
GameEnd EndWithoutMoves(Game& game, bool computersSide);
