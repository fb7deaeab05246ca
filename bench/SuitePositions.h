#pragma once

// What the suite makers share: positions of pieces scattered at random, side a to move as the
// fixed levels play, and the saved-game bytes they are written with.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/Position.h"
#include "records/SavedGame.h"

// a pieces of side a and b of side b on points drawn at random, side a to move.
inline Position Scatter(std::mt19937& random, int a, int b) {
    std::vector<Content> contents(kPointCount, Content::Empty);
    std::fill_n(contents.begin(), a, Content::A);
    std::fill_n(contents.begin() + a, b, Content::B);
    std::shuffle(contents.begin(), contents.end(), random);
    Position position;
    for (Point p = 0; p < kPointCount; ++p) position.Set(p, contents[std::size_t(p)]);
    position.sideToMove = Side::A;
    return position;
}

// The saved game's 46 bytes of a suite position: side a to move, then the contents.
inline std::string SuiteBytes(Position position) {
    position.sideToMove = Side::A;
    return EncodeSavedGame(position);
}
