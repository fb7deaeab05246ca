#pragma once

// The board as sets of points in 64-bit words, for the computer's search.
//
// Encoding: bit p of a word stands for the point at place p (0 to 44, row by row from the
// top-left corner, see board/Points.h); bits 45 to 63 are always clear. A position is two such
// words, the pieces of side a and those of side b (marks dropped); the empty points are the
// others.
//
// A step in direction d moves place p to p + kOffset[d] whenever p has a neighbour in that
// direction, so a whole set steps at once by one shift; kFrom[d] holds the points that have a
// neighbour in direction d (it strips the row ends, and the odd places from the diagonals).
// kRay[p][d] is the line that starts at p and runs in direction d to the edge, p included: the
// points a capture in direction d may take when its first victim is on p.

#include <cstdint>

#include "board/Points.h"
#include "board/Position.h"

namespace computer_detail {

using Bits = std::uint64_t;

constexpr Bits kAllPoints = (Bits{1} << kPointCount) - 1;

constexpr Bits BitOf(Point p) {
    return Bits{1} << p;
}
constexpr bool Has(Bits set, Point p) {
    return (set >> p) & 1;
}
inline int CountOf(Bits set) {
    return __builtin_popcountll(set);
}
// The lowest place of a non-empty set.
inline Point LowestOf(Bits set) {
    return __builtin_ctzll(set);
}
inline Point HighestOf(Bits set) {
    return 63 - __builtin_clzll(set);
}

// Place difference of one step in each direction code (0 and 5 name no step).
constexpr int kOffset[10] = {0, 8, 9, 10, -1, 0, 1, -10, -9, -8};

namespace bits_detail {
struct DirectionSets {
    Bits of[10];
};
constexpr DirectionSets MakeFrom() {
    DirectionSets sets{};
    for (Direction d = 0; d < 10; ++d)
        for (Point p = 0; p < kPointCount; ++p)
            if (Neighbour(p, d) != kNoPoint) sets.of[d] |= BitOf(p);
    return sets;
}
struct RayTable {
    Bits of[kPointCount][10];
};
constexpr RayTable MakeRays() {
    RayTable rays{};
    for (Point p = 0; p < kPointCount; ++p)
        for (Direction d : kStepDirections)
            for (Point q = p; q != kNoPoint; q = Neighbour(q, d)) rays.of[p][d] |= BitOf(q);
    return rays;
}
// Interior points with diagonals (worth kDiagonalPlaceValue in the evaluation) and interior
// points without (kInteriorPlaceValue); edge points are worth nothing.
constexpr Bits MakeInterior(bool diagonal) {
    Bits set = 0;
    for (Point p = 0; p < kPointCount; ++p) {
        const bool hasDiagonals =
            Neighbour(p, kSouthWest) != kNoPoint && Neighbour(p, kNorthEast) != kNoPoint;
        const bool interior = Neighbour(p, kNorth) != kNoPoint &&
                              Neighbour(p, kSouth) != kNoPoint && Neighbour(p, kWest) != kNoPoint &&
                              Neighbour(p, kEast) != kNoPoint;
        if (diagonal ? hasDiagonals : interior && !hasDiagonals) set |= BitOf(p);
    }
    return set;
}
}  // namespace bits_detail

inline constexpr bits_detail::DirectionSets kFrom = bits_detail::MakeFrom();
inline constexpr bits_detail::RayTable kRay = bits_detail::MakeRays();
inline constexpr Bits kDiagonalInterior = bits_detail::MakeInterior(true);
inline constexpr Bits kPlainInterior = bits_detail::MakeInterior(false);

// The points whose neighbour in direction d is in set.
constexpr Bits Toward(Bits set, Direction d) {
    const int offset = kOffset[d];
    return (offset > 0 ? set >> offset : set << -offset) & kFrom.of[d];
}

// The enemy line a capture in direction k takes when its first victim is on first (an enemy
// piece): every enemy piece from first on, up to the first point that holds none.
inline Bits CapturedLine(Point first, Direction k, Bits enemy) {
    const Bits ray = kRay.of[first][k];
    const Bits stops = ray & ~enemy;
    if (stops == 0) return ray;
    // The ray runs toward higher places for a positive offset, toward lower ones otherwise.
    if (kOffset[k] > 0) return ray & (BitOf(LowestOf(stops)) - 1);
    return ray & ~((BitOf(HighestOf(stops)) << 1) - 1);
}

// A position as two sets of pieces, marks dropped.
struct BitBoard {
    Bits a = 0;
    Bits b = 0;

    Bits Of(Side side) const { return side == Side::A ? a : b; }
    Bits& Of(Side side) { return side == Side::A ? a : b; }
    Bits Empty() const { return kAllPoints & ~(a | b); }
};

inline BitBoard BitsOf(const Position& position) {
    BitBoard board;
    for (Point p = 0; p < kPointCount; ++p) {
        const std::optional<Side> owner = Owner(position.At(p));
        if (owner) board.Of(*owner) |= BitOf(p);
    }
    return board;
}

}  // namespace computer_detail
