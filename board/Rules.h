#pragma once

// The rules as plain questions about a position: which pieces the side to move may pick up,
// the capture test on three consecutive points of a line, whether a step is legal, which line
// a capture removes, and when a capture chain is over.
//
// Own, enemy and empty are relative to the side to move. Captures are compulsory: while the
// side to move has a capture, only capturing pieces may move. A piece captures by approach (it
// steps toward an enemy piece: the line beyond the point it reaches goes) or by withdrawal (it
// steps away from one: the line behind the point it left goes). The capturing piece may go on
// capturing in the same turn: every further step must capture, may not end on a point the piece has
// stood on in this turn, and an approach may not go on in the direction of the step just made.
//
// The Vela handicap: in a game under the restriction, the side that lost the Riatra (the Vela
// side) only captures, takes only the first piece of a line and makes one capture per turn;
// the other side never captures and moves one piece one step per turn while it has 6 pieces
// or more, and cannot move with 5 or fewer.

#include <array>
#include <optional>

#include "board/Position.h"

// The Vela handicap's floor: the restricted side is freed of the handicap when it is down to this
// many pieces (the other side then no longer moves under it), the side that never captures
// cannot move with this many or fewer, and in the Vela phase a side without a move is freed only
// while it keeps more.
constexpr int kHandicapFloor = 5;

struct Handicap {
    // The running game is played under the Vela restriction.
    bool restriction = false;
    // The side that must free itself of the Vela; none once freed.
    std::optional<Side> velaSide;

    bool VelaSideToMove(Side toMove) const { return restriction && velaSide == toMove; }
};

// The pieces the side to move may pick up at the start of its turn.
struct Movable {
    // More than enough: each triple of the scan gives at most one capturer.
    static constexpr int kCapacity = 4 * kPointCount;

    // Capturers in the order of the scan (the triples' first points by place, then the axes
    // east, south, south-east, south-west), a piece once per way it can capture; or, in a turn
    // of plain moves, every own piece with an empty neighbour, once, by place.
    std::array<Point, kCapacity> pieces{};
    int count = 0;
    // The turn is a single step that captures nothing.
    bool plainMoves = false;
    // Every capture of this turn belongs to one and the same piece.
    bool singleCapturer = false;

    bool IsEmpty() const { return count == 0; }
    const Point* begin() const { return pieces.data(); }
    const Point* end() const { return pieces.data() + count; }
    bool Contains(Point p) const;
    void Append(Point p) { pieces[static_cast<std::size_t>(count++)] = p; }
};

// The capturer among x and its next two points along axis (one of kScanAxes, or any step
// direction), or kNoPoint. There is a capture exactly when, of the three points, one is own,
// one is empty and one is enemy, and the enemy is not the middle one.
Point FindTripleCapturer(const Position& position, Point x, Direction axis);

Movable ComputeMovable(const Position& position, const Handicap& handicap);

bool HasEmptyNeighbour(const Position& position, Point p);

// May the piece on p be picked up now? handicap as it stands, which may have been lifted since
// the movable pieces were found.
bool IsSelectable(const Position& position, const Movable& movable, const Handicap& handicap,
                  Point p);

// Pieces standing on interior points, per side: with diagonals (rows 1 to 3, columns 1 to 7,
// even place) and without.
struct PlaceCounts {
    PieceCounts total;
    PieceCounts diagonal;
    PieceCounts interior;
};
PlaceCounts CountPiecesByPlace(const Position& position);

// The points the moving piece has stood on in this turn, the latest on top.
class ChainPath {
  public:
    // Two entries a step, with room to spare: every step takes at least one piece.
    static constexpr int kCapacity = 4 * kPointCount;

    void Push(Point p);
    void Pop();
    void Clear() { count_ = 0; }
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    Point Top() const;
    // The point the piece came from (the entry below the top), or kNoPoint.
    Point Previous() const { return count_ >= 2 ? points_[count_ - 2] : kNoPoint; }
    bool Contains(Point p) const;
    // Oldest first.
    const Point* begin() const { return points_.data(); }
    const Point* end() const { return points_.data() + count_; }

  private:
    std::array<Point, kCapacity> points_{};
    int count_ = 0;
};

// Is the step of the piece on c in direction d legal now? In a turn of plain moves any step to
// an empty neighbour is; otherwise the step must capture under the chain rules.
bool CanStep(const Position& position, const Handicap& handicap, bool plainMoves,
             const ChainPath& path, Point c, Direction d);

// Is the turn over once the moving piece stands on n? A plain step always ends it; the Vela
// side makes one capture per turn; otherwise it is over when no capturing step is left.
bool IsChainOver(const Position& position, const Handicap& handicap, bool plainMoves,
                 const ChainPath& path, Point n);

// A line of enemy pieces removed by a capture, farthest from the capturer first.
struct CapturedLine {
    std::array<Point, kColumns> points{};
    int count = 0;
};
// Removes the enemy line that starts at first and runs in direction k (only first when
// singleOnly), measured before any of its pieces is removed. Nothing when first is kNoPoint or
// not an enemy piece.
CapturedLine CaptureLine(Position& position, Direction k, Point first, bool singleOnly);
