#pragma once

// The running game and its match, as plain data: the position, the Vela handicap of this game,
// the moves made so far and the state of the turn in progress. Anyone may read a Game and copy
// it; only its owner, Play (board/Play.h), and the turn it plays through change it.

#include "board/Match.h"
#include "board/MoveHistory.h"
#include "board/Position.h"
#include "board/Rules.h"

// The state of the turn in progress, which the turn keeps.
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
    const Position& position() const { return position_; }
    const Match& match() const { return match_; }
    // The match as this game began: the game's end moves match() on, not this.
    const Match& matchAtStart() const { return matchAtStart_; }
    // This game is played under the Vela restriction: armed from the match when a game is laid
    // out, lifted during the game once the restricted side is down to 5 pieces.
    bool velaRestriction() const { return velaRestriction_; }
    // Which middle row the initial position has (Position::LayOut).
    int middleRowVariant() const { return middleRowVariant_; }
    const MoveHistory& history() const { return history_; }
    const TurnState& turn() const { return turn_; }
    Handicap handicap() const { return {velaRestriction_, match_.velaSide}; }

  private:
    friend class Play;
    friend class Turn;

    Position position_;
    Match match_;
    Match matchAtStart_;
    bool velaRestriction_ = false;
    int middleRowVariant_ = 0;
    MoveHistory history_;
    TurnState turn_;
};
