#pragma once

// The game that ended last, kept after its end until the first move of the next game, so that
// the player can still save it as a record, have the Expert review it and look through it on
// the board. It is what the finished game is: how it began and its moves, as a record holds
// them (records/GameRecord.h), and the positions it went through. Read-only: nothing is played
// on it, and "Annuler coup" belongs to the next game.
//
// The turn cycle keeps it (TurnCycle::finished) and lets it go at the next game's first move;
// the session lists its moves, shows the position after each, saves and reviews it while it is
// kept.

#include <vector>

#include "board/Position.h"
#include "computer/Review.h"
#include "records/GameRecord.h"

class Play;

class FinishedGame {
  public:
    // The game as it ended, before the next is laid out; header: its date, mode and level.
    FinishedGame(const Play& ended, const RecordStart& header);

    const GameRecord& Record() const { return record_; }
    const std::vector<RecordedMove>& Moves() const { return record_.moves; }
    int MoveCount() const { return static_cast<int>(record_.moves.size()); }
    // The position after the move at index (0 to MoveCount() - 1; -1: the game's start), its
    // side to move the other side's, on a board turned half round or not (the labels stay).
    Position PositionAfter(int index, bool turned) const;
    // The game as the Expert reviews it: its start, its match as it began and its moves.
    ReviewedGame Reviewed() const;

  private:
    GameRecord record_;
    // By label, on a board that is not turned: after each move.
    std::vector<Position> after_;
};
