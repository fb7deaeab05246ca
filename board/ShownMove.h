#pragma once

#include <vector>

#include "board/BoardPoint.h"

// A move drawn over the board in state 'O': the computer's chosen move, or the line selected
// in the log replay.
struct ShownMove {
    BoardPoint* origin = nullptr;
    BoardPoint* destination = nullptr;
    std::vector<BoardPoint*> captured;  // in the move's capture order
    std::vector<BoardPoint*> path;      // latest first: destination first, origin last
};
