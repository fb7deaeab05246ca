#pragma once

// A neighbour code laid out like a numeric keypad, north at the top of the picture:
//   7 8 9
//   4 . 6
//   1 2 3
// 0 and 5 name no neighbour. The opposite of d is 10 - d.
using Direction = int;

constexpr Direction kNoDirection = 0;
constexpr Direction kSouthWest = 1;
constexpr Direction kSouth = 2;
constexpr Direction kSouthEast = 3;
constexpr Direction kWest = 4;
constexpr Direction kEast = 6;
constexpr Direction kNorthWest = 7;
constexpr Direction kNorth = 8;
constexpr Direction kNorthEast = 9;

constexpr Direction Opposite(Direction d) {
    return 10 - d;
}

constexpr bool IsStepDirection(Direction d) {
    return d >= 1 && d <= 9 && d != 5;
}

// The eight step directions in ascending order, the order the rules try them in.
constexpr Direction kStepDirections[8] = {1, 2, 3, 4, 6, 7, 8, 9};
