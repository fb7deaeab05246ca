#pragma once

// A whole move by labels, as it is chosen, shown, played and logged: the side that made it, the
// points its piece stood on (origin first, destination last, each once: a plain step names
// two), and the captured points in the order of removal. Labels, not places, so that a move
// keeps naming the same points when the board is turned half round.

#include <cassert>
#include <vector>

#include "board/Side.h"

struct Move {
    Side side = Side::B;
    std::vector<int> path;
    std::vector<int> captured;

    int origin() const {
        assert(!path.empty());
        return path.front();
    }
    int destination() const {
        assert(!path.empty());
        return path.back();
    }
};

// How a move line names the points the piece stood on. A person's move is written as it was
// played, step by step: each step names the point it left and the point it reached, so a chain
// names every point between its origin and its destination twice ("40->31->31->32"). The
// computer's move names each point once ("40->31->32").
enum class MoveNotation { Steps, Whole };
