#pragma once

// A change of the board to be shown moving: from the position the board showed before it, one
// or more whole moves, each played (Forward) or taken back (Backward), in the order they are
// shown. A move taken back goes from its destination back along its path to its origin, and its
// captured pieces come back. The game has changed already: a motion only tells how to show it.
//
// The game says which change to show (GameSession::TakeMotion): the computer's move once played,
// and the moves an undo takes back. Any other sequence of moves from a position (a walk along
// the list of moves, for example) is shown the same way.

#include <cstddef>
#include <vector>

#include "board/Move.h"
#include "board/Position.h"

struct Motion {
    enum class Direction { Forward, Backward };

    Position before;
    std::vector<Move> moves;
    Direction direction = Direction::Forward;

    // The position after the first `count` moves (all of them: the position the change left).
    Position After(std::size_t count) const;
    // The steps the piece of each move makes: one less than the points of its path, at least one.
    static int StepsOf(const Move& move);
};

// One move played or taken back on a position, by labels; the side to move follows (the other
// side after a move played, the mover after a move taken back).
Position MovedBy(const Position& position, const Move& move, Motion::Direction direction);

// For each captured piece of a move played on `before`, in order, the step of the path (0 for
// the first) that took it: the first step, not earlier than the one of the piece before, that
// approached the line it stood on or withdrew from it.
std::vector<int> CaptureSteps(const Position& before, const Move& move);
