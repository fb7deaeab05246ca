#pragma once

// The 45 points of the board and the lines that join them.
//
// A point is named by its place: 0 to 44, row by row from the top-left corner of the picture,
// each row west to east (row = place / 9, column = place % 9). Orthogonal lines join every
// point to its neighbours; diagonal lines join the points of even place, so a point of odd
// place has only its four orthogonal neighbours. The rules walk the board by place and follow
// links; they never do arithmetic on a point's label (the number shown to the player, see
// Position), which equals its place until the board is turned half round.

#include <array>
#include <cstdint>

#include "board/Direction.h"

using Point = int;
constexpr Point kNoPoint = -1;

constexpr int kRows = 5;
constexpr int kColumns = 9;
constexpr int kPointCount = kRows * kColumns;
constexpr Point kCentre = 22;
constexpr int kPiecesPerSide = 22;
// Every piece on the board: the start of a game, before any capture.
constexpr int kFullBoard = 2 * kPiecesPerSide;

constexpr int RowOf(Point p) {
    return p / kColumns;
}
constexpr int ColumnOf(Point p) {
    return p % kColumns;
}
constexpr bool IsOnBoard(Point p) {
    return p >= 0 && p < kPointCount;
}
constexpr bool HasDiagonals(Point p) {
    return p % 2 == 0;
}

namespace points_detail {
// Row and column steps of each direction code.
constexpr int kRowStep[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
constexpr int kColumnStep[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};

constexpr Point ComputeNeighbour(Point p, Direction d) {
    if (!IsStepDirection(d)) return kNoPoint;
    const bool diagonal = kRowStep[d] != 0 && kColumnStep[d] != 0;
    if (diagonal && !HasDiagonals(p)) return kNoPoint;
    const int row = RowOf(p) + kRowStep[d];
    const int column = ColumnOf(p) + kColumnStep[d];
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return kNoPoint;
    return row * kColumns + column;
}

struct LinkTable {
    std::int8_t to[kPointCount][10];
};
constexpr LinkTable MakeLinkTable() {
    LinkTable table{};
    for (Point p = 0; p < kPointCount; ++p)
        for (Direction d = 0; d < 10; ++d)
            table.to[p][d] = static_cast<std::int8_t>(ComputeNeighbour(p, d));
    return table;
}
inline constexpr LinkTable kLinks = MakeLinkTable();
}  // namespace points_detail

// The neighbour of p in direction d, or kNoPoint (also for d = 0 and 5).
constexpr Point Neighbour(Point p, Direction d) {
    return static_cast<unsigned>(d) < 10 ? points_detail::kLinks.to[p][d] : kNoPoint;
}

// The direction from `from` to its neighbour `to`, the links tried in the order 7 8 9 4 6 1 2 3;
// kNoDirection when `to` is not a neighbour.
constexpr Direction DirectionBetween(Point from, Point to) {
    for (Direction d :
         {kNorthWest, kNorth, kNorthEast, kWest, kEast, kSouthWest, kSouth, kSouthEast})
        if (Neighbour(from, d) == to) return d;
    return kNoDirection;
}

// The four axes of the capture scan, each a link followed twice; with their opposites they
// cover every line of the board.
constexpr Direction kScanAxes[4] = {kEast, kSouth, kSouthEast, kSouthWest};
