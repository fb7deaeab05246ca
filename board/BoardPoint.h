#pragma once

#include <cstdint>

#include "board/Direction.h"

// Contents of a point: 'a' and 'b' are pieces of each side, 'V' is empty. A marked piece
// (selected, moving, a capture candidate, the computer's shown move) carries its letter in
// upper case; every side test compares case-insensitively.
constexpr char kEmpty = 'V';

constexpr char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
constexpr char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
constexpr char OtherSide(char side) {
    return Upper(side) == 'A' ? 'b' : 'a';
}

struct BoardPoint {
    char content = kEmpty;
    std::int16_t index = 0;
    BoardPoint* north = nullptr;
    BoardPoint* south = nullptr;
    BoardPoint* west = nullptr;
    BoardPoint* east = nullptr;
    BoardPoint* northWest = nullptr;
    BoardPoint* northEast = nullptr;
    BoardPoint* southWest = nullptr;
    BoardPoint* southEast = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;

    // Neighbour in direction d, or null (also for 0 and 5).
    BoardPoint* Neighbour(Direction d) const {
        switch (d) {
            case kSouthWest:
                return southWest;
            case kSouth:
                return south;
            case kSouthEast:
                return southEast;
            case kWest:
                return west;
            case kEast:
                return east;
            case kNorthWest:
                return northWest;
            case kNorth:
                return north;
            case kNorthEast:
                return northEast;
            default:
                return nullptr;
        }
    }

    bool IsEmpty() const { return content == kEmpty; }
    bool HoldsSide(char side) const { return !IsEmpty() && Upper(content) == Upper(side); }
    void Mark() { content = Upper(content); }
    void Unmark() { content = IsEmpty() ? kEmpty : Lower(content); }
};
