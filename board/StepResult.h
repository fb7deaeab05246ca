#pragma once

// What a step of a turn, a whole move or a side without moves did: the answers of Play.

#include <vector>

#include "board/Match.h"
#include "board/Move.h"
#include "board/Points.h"
#include "board/Side.h"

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

enum class StepOutcome {
    Illegal,       // nothing happened
    ChooseVictim,  // the two first victims are named; ChooseVictim decides
    ChainGoesOn,   // the moving piece may capture again (or the person ends the chain)
    TurnOver,      // the move is finished and the other side is to move
    GameOver,      // the other side has no piece left
};

struct StepResult {
    StepOutcome outcome = StepOutcome::Illegal;
    // ChooseVictim: the first victims by approach and by withdrawal.
    Point approachVictim = kNoPoint;
    Point withdrawalVictim = kNoPoint;
    // TurnOver: the finished move; GameOver after a person's step: the winning move.
    Move move;
    // GameOver: how the game ended. The loser is to move in the next game.
    GameEnd end;
};
