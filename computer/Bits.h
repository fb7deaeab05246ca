#pragma once

// The board as sets of points in 64-bit words, for the computer's search.
//
// Encoding: bit p of a word stands for the point at place p (0 to 44, row by row from the
// top-left corner, see board/Points.h); bits 45 to 63 are always clear. A position is two such
// words, the pieces of side a and those of side b; the empty points are the others.
//
// A step in direction d moves place p to p + kOffset[d] whenever p has a neighbour in that
// direction, so a whole set steps at once by one shift; kFrom[d] holds the points that have a
// neighbour in direction d (it strips the row ends, and the odd places from the diagonals).
//
// Tables by place, for the walk of a capture chain: kNeighbours[p] holds p's neighbours, and
// kNeighboursInOrder lists them in the order of the step directions; kSteps[c][n] tells, for
// the step from c to its neighbour n, its direction and the first point an approach and a
// withdrawal would take; kRay[p][d] is the line that starts at p and runs in direction d to
// the edge, p included (the points a capture in direction d may take when its first victim is
// on p), with its length; kDistance[p][q] counts the steps from p to q along their line.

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
#ifdef __POPCNT__
    return __builtin_popcountll(set);
#else
    // Without the instruction the builtin is a library call: bits summed in pairs, nibbles,
    // then bytes.
    set -= (set >> 1) & 0x5555555555555555;
    set = (set & 0x3333333333333333) + ((set >> 2) & 0x3333333333333333);
    set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<int>((set * 0x0101010101010101) >> 56);
#endif
}
// The lowest place of a non-empty set.
inline Point LowestOf(Bits set) {
    return __builtin_ctzll(set);
}
inline Point HighestOf(Bits set) {
    return 63 - __builtin_clzll(set);
}

// The points of up to eight sets, counted together: each set's bits summed into bytes, the
// bytes of all the sets added, then the bytes summed (a byte holds at most 8 x 8).
template <int kSets>
inline int CountOfAll(const Bits (&sets)[kSets]) {
    static_assert(kSets <= 8, "a byte of the sum holds at most eight sets");
    Bits bytes = 0;
    for (Bits set : sets) {
        set -= (set >> 1) & 0x5555555555555555;
        set = (set & 0x3333333333333333) + ((set >> 2) & 0x3333333333333333);
        bytes += (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0F;
    }
    const Bits pairs = (bytes & 0x00FF00FF00FF00FF) + ((bytes >> 8) & 0x00FF00FF00FF00FF);
    return static_cast<int>((pairs * 0x0001000100010001) >> 48);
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
struct PointSets {
    Bits of[kPointCount];
};
constexpr PointSets MakeNeighbours() {
    PointSets sets{};
    for (Point p = 0; p < kPointCount; ++p)
        for (Direction d : kStepDirections)
            if (Neighbour(p, d) != kNoPoint) sets.of[p] |= BitOf(Neighbour(p, d));
    return sets;
}
// What a chain needs of a step from point c to its neighbour n: the direction, the point
// beyond n (an approach takes from there) and the point behind c (a withdrawal takes from
// there), kOffBoard when there is none.
constexpr Point kOffBoard = 63;  // a bit never set in a set of points
struct StepLink {
    std::int8_t direction;
    std::int8_t beyond;
    std::int8_t behind;
    std::int8_t unused;  // four bytes, and rows of 64, keep the look-up to shifts
};
struct StepTable {
    StepLink of[kPointCount][64];
};
constexpr StepTable MakeSteps() {
    StepTable table{};
    for (Point c = 0; c < kPointCount; ++c)
        for (Direction d : kStepDirections) {
            const Point n = Neighbour(c, d);
            if (n == kNoPoint) continue;
            const Point beyond = Neighbour(n, d);
            const Point behind = Neighbour(c, Opposite(d));
            table.of[c][n] = {static_cast<std::int8_t>(d),
                              static_cast<std::int8_t>(beyond == kNoPoint ? kOffBoard : beyond),
                              static_cast<std::int8_t>(behind == kNoPoint ? kOffBoard : behind), 0};
        }
    return table;
}
// The number of steps from p to q along the line that joins them (0 when there is none).
struct DistanceTable {
    std::int8_t of[kPointCount][kPointCount];
};
constexpr DistanceTable MakeDistances() {
    DistanceTable table{};
    for (Point p = 0; p < kPointCount; ++p)
        for (Direction d : kStepDirections) {
            std::int8_t steps = 0;
            for (Point q = Neighbour(p, d); q != kNoPoint; q = Neighbour(q, d))
                table.of[p][q] = ++steps;
        }
    return table;
}
// Each point's neighbours in the order of the step directions 1, 2, 3, 4, 6, 7, 8, 9.
struct NeighbourLists {
    std::int8_t count[kPointCount];
    std::int8_t of[kPointCount][8];
};
constexpr NeighbourLists MakeNeighbourLists() {
    NeighbourLists lists{};
    for (Point p = 0; p < kPointCount; ++p)
        for (Direction d : kStepDirections)
            if (Neighbour(p, d) != kNoPoint)
                lists.of[p][lists.count[p]++] = static_cast<std::int8_t>(Neighbour(p, d));
    return lists;
}
struct RayTable {
    Bits of[kPointCount][10];
    std::int8_t length[kPointCount][10];
};
constexpr RayTable MakeRays() {
    RayTable rays{};
    for (Point p = 0; p < kPointCount; ++p)
        for (Direction d : kStepDirections)
            for (Point q = p; q != kNoPoint; q = Neighbour(q, d)) {
                rays.of[p][d] |= BitOf(q);
                ++rays.length[p][d];
            }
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
inline constexpr bits_detail::PointSets kNeighbours = bits_detail::MakeNeighbours();
inline constexpr bits_detail::NeighbourLists kNeighboursInOrder = bits_detail::MakeNeighbourLists();
using bits_detail::StepLink;
inline constexpr bits_detail::StepTable kSteps = bits_detail::MakeSteps();
inline constexpr bits_detail::DistanceTable kDistance = bits_detail::MakeDistances();
inline constexpr bits_detail::RayTable kRay = bits_detail::MakeRays();
inline constexpr Bits kDiagonalInterior = bits_detail::MakeInterior(true);
inline constexpr Bits kPlainInterior = bits_detail::MakeInterior(false);

// The points whose neighbour in direction d is in set.
constexpr Bits Toward(Bits set, Direction d) {
    const int offset = kOffset[d];
    return (offset > 0 ? set >> offset : set << -offset) & kFrom.of[d];
}
// The same for a direction known when compiling, and for the point two steps away (kSteps
// along a line): one shift and one mask.
template <Direction d, int kSteps = 1>
constexpr Bits Toward(Bits set) {
    constexpr int kPlaces = kSteps * kOffset[d];
    constexpr Bits kMask = kSteps == 1 ? kFrom.of[d] : kFrom.of[d] & Toward(kFrom.of[d], d);
    if constexpr (kPlaces > 0)
        return (set >> kPlaces) & kMask;
    else
        return (set << -kPlaces) & kMask;
}

// The enemy line a capture in direction k takes when its first victim is on first (an enemy
// piece): every enemy piece from first on, up to the first point that holds none.
struct Line {
    Bits points;
    int count;
};
inline Line CapturedLine(Point first, Direction k, Bits enemy) {
    const Bits ray = kRay.of[first][k];
    const Bits stops = ray & ~enemy;
    if (stops == 0) return {ray, kRay.length[first][k]};
    // The ray runs toward higher places for a positive offset, toward lower ones otherwise.
    const Point stop = kOffset[k] > 0 ? LowestOf(stops) : HighestOf(stops);
    const Bits line = kOffset[k] > 0 ? ray & (BitOf(stop) - 1) : ray & ~((BitOf(stop) << 1) - 1);
    return {line, kDistance.of[first][stop]};
}

// A position as two sets of pieces.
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
