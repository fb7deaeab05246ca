/*
 * Answers the rule questions with two tables built at compile time. One sorts each content letter
 * into empty, own or enemy for a given side; the other maps the three classes of a triple to its
 * capturer. ComputeMovable first lists the own pieces. It then finds capturers, either by scanning
 * every triple or, with few own pieces, only the triples around them, and falls back to plain
 * moves as the handicap allows. IsSelectable, CanStep, IsChainOver and CaptureLine then work step
 * by step from that list and from the ChainPath of the moving piece.
 */
#include "board/Rules.h"

#include <cassert>
#include <utility>

namespace {

// A point seen from the side to move, two bits: empty, own or enemy.
enum : unsigned char { kClassEmpty = 0, kClassOwn = 1, kClassEnemy = 2 };

struct ClassTable {
    unsigned char of[256];
};
// Any letter that is not a content letter counts as empty, so class 3 is never produced. There is
// one table per side because own and enemy swap with the side to move.
constexpr ClassTable MakeClassTable(Side own) {
    ClassTable table{};
    for (int c = 0; c < 256; ++c) {
        const std::optional<Content> content = ContentFromLetter(static_cast<char>(c));
        table.of[c] = !content || IsEmpty(*content) ? kClassEmpty
                      : Holds(*content, own)        ? kClassOwn
                                                    : kClassEnemy;
    }
    return table;
}
constexpr ClassTable kClassesForA = MakeClassTable(Side::A);
constexpr ClassTable kClassesForB = MakeClassTable(Side::B);

const ClassTable& ClassesFor(Side side) {
    return side == Side::A ? kClassesForA : kClassesForB;
}

unsigned ClassAt(const Position& position, Point p, const ClassTable& classes) {
    // The content's letter is the index, cast to unsigned char so that every byte is a valid
    // entry.
    return classes.of[static_cast<unsigned char>(Letter(position.At(p)))];
}

// The triple test by the classes of x, y and z (x in the low bits): one own, one empty and
// one enemy point, the enemy not in the middle. 0 no capture, 1 x, 2 y, 3 z is the capturer.
struct CapturerTable {
    unsigned char of[64];
};
constexpr CapturerTable MakeCapturerTable() {
    CapturerTable table{};
    for (unsigned code = 0; code < 64; ++code) {
        // Example: x own, y empty, z enemy gives code 1 | 0 << 2 | 2 << 4 = 33. That is one of
        // each class with y not enemy, so entry 33 is 1 and x captures by approach. A code holding
        // class 3 fails the counts and stays 0.
        const unsigned cls[3] = {code & 3, (code >> 2) & 3, (code >> 4) & 3};
        int own = 0, empty = 0, enemy = 0;
        for (unsigned c : cls) {
            own += c == kClassOwn;
            empty += c == kClassEmpty;
            enemy += c == kClassEnemy;
        }
        if (own != 1 || empty != 1 || enemy != 1 || cls[1] == kClassEnemy) continue;
        table.of[code] = cls[0] == kClassOwn ? 1 : cls[1] == kClassOwn ? 2 : 3;
    }
    return table;
}
constexpr CapturerTable kCapturerOf = MakeCapturerTable();

Point CapturerOf(Point x, Point y, Point z, unsigned classX, unsigned classY, unsigned classZ) {
    switch (kCapturerOf.of[classX | classY << 2 | classZ << 4]) {
        case 0:
            return kNoPoint;
        case 1:
            return x;
        case 2:
            return y;
        default:
            return z;
    }
}

Point TripleCapturer(const Position& position, Point x, Direction axis, const ClassTable& classes) {
    const Point y = Neighbour(x, axis);
    // A triple that runs off the board has no capturer.
    if (y == kNoPoint) return kNoPoint;
    const Point z = Neighbour(y, axis);
    if (z == kNoPoint) return kNoPoint;
    return CapturerOf(x, y, z, ClassAt(position, x, classes), ClassAt(position, y, classes),
                      ClassAt(position, z, classes));
}

// The same test for the full scan, which knows x's class: most triples are settled by x and y
// (an enemy in the middle, or two points of one class) without reading z.
Point ScanTriple(const Position& position, Point x, unsigned classX, Direction axis,
                 const ClassTable& classes) {
    const Point y = Neighbour(x, axis);
    if (y == kNoPoint) return kNoPoint;
    const unsigned classY = ClassAt(position, y, classes);
    // An enemy in the middle never captures, and two points of one class cannot be one of each, so
    // z is not read.
    if (classY == kClassEnemy || classY == classX) return kNoPoint;
    const Point z = Neighbour(y, axis);
    if (z == kNoPoint) return kNoPoint;
    return CapturerOf(x, y, z, classX, classY, ClassAt(position, z, classes));
}

// With few pieces of its own the side to move finds its captures faster from those pieces: a
// capturing triple holds exactly one of them, as its first, middle or last point.
constexpr int kFewOwnPieces = 12;
// Along one axis a piece is the first, middle or last point of at most 3 triples. With 4 axes that
// is 12, so found holds every hit for up to kFewOwnPieces pieces.
constexpr int kTriplesPerPiece = 12;

void ScanAroundOwnPieces(const Position& position, const Point* own, int ownCount,
                         const ClassTable& classes, Movable& movable) {
    struct Found {
        int order;  // the first point's place, then the axis
        Point capturer;
    };
    Found found[kFewOwnPieces * kTriplesPerPiece];
    int n = 0;
    for (int i = 0; i < ownCount; ++i) {
        for (int axis = 0; axis < 4; ++axis) {
            const Direction forward = kScanAxes[axis];
            Point x = own[i];
            // x walks back from the piece (k = 0, 1, 2), so the piece is in turn the first, middle
            // and last point of the triple starting at x. A capturing triple holds only one own
            // piece, so each one is found once.
            for (int k = 0; k < 3 && x != kNoPoint; ++k, x = Neighbour(x, Opposite(forward))) {
                const Point c = TripleCapturer(position, x, forward, classes);
                // The order x * 4 + axis is this triple's place in the full scan, which goes by
                // first point and then by axis in kScanAxes order. Sorting on it reproduces the
                // full scan's list.
                if (c != kNoPoint) found[n++] = {x * 4 + axis, c};
            }
        }
    }
    // Into the order of the full scan (few entries: insertion sort).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && found[j - 1].order > found[j].order; --j)
            std::swap(found[j - 1], found[j]);
    for (int i = 0; i < n; ++i) movable.Append(found[i].capturer);
}

}  // namespace

bool Movable::Contains(Point p) const {
    for (Point q : *this)
        if (q == p) return true;
    return false;
}

Point FindTripleCapturer(const Position& position, Point x, Direction axis) {
    return TripleCapturer(position, x, axis, ClassesFor(position.sideToMove));
}

bool HasEmptyNeighbour(const Position& position, Point p) {
    for (Direction d : kStepDirections) {
        const Point n = Neighbour(p, d);
        if (n != kNoPoint && position.IsEmptyAt(n)) return true;
    }
    return false;
}

Movable ComputeMovable(const Position& position, const Handicap& handicap) {
    Movable movable;
    const ClassTable& classes = ClassesFor(position.sideToMove);
    const bool velaSideToMove = handicap.velaSide == position.sideToMove;

    Point own[kPointCount];
    int ownCount = 0;
    for (Point p = 0; p < kPointCount; ++p)
        if (ClassAt(position, p, classes) == kClassOwn) own[ownCount++] = p;

    // Captures are scanned for either side without the restriction. Under it they are scanned only
    // for the Vela side, since the other side never captures.
    if (!handicap.restriction || velaSideToMove) {
        if (ownCount <= kFewOwnPieces) {
            ScanAroundOwnPieces(position, own, ownCount, classes, movable);
        } else {
            for (Point x = 0; x < kPointCount; ++x) {
                const unsigned cx = ClassAt(position, x, classes);
                for (Direction axis : kScanAxes) {
                    const Point c = ScanTriple(position, x, cx, axis, classes);
                    if (c != kNoPoint) movable.Append(c);
                }
            }
        }
    }

    // singleCapturer holds when every listed capturer is the first one, even if that piece
    // captures in several ways.
    if (!movable.IsEmpty()) {
        movable.singleCapturer = true;
        for (Point p : movable)
            if (p != movable.pieces[0]) movable.singleCapturer = false;
    }

    // Without the restriction, plain moves come only when there is no capture. Under it, the
    // non-Vela side moves plainly only while it keeps more than kHandicapFloor pieces. The Vela
    // side never does, so its list may end up empty.
    bool scanPlain = !handicap.restriction && movable.IsEmpty();
    if (handicap.restriction && !velaSideToMove) scanPlain = ownCount > kHandicapFloor;
    if (scanPlain) {
        movable.plainMoves = true;
        for (int i = 0; i < ownCount; ++i)
            if (HasEmptyNeighbour(position, own[i])) movable.Append(own[i]);
    }
    return movable;
}

bool IsSelectable(const Position& position, const Movable& movable, const Handicap& handicap,
                  Point p) {
    const bool ownWithRoom = position.IsOwn(p) && HasEmptyNeighbour(position, p);
    // Under the restriction, the side without the Vela may pick up any own piece with an empty
    // neighbour, and the Vela side only a listed capturer. Otherwise a single capturer is the only
    // choice, and only while its point still holds an own piece.
    if (handicap.restriction) {
        if (!handicap.VelaSideToMove(position.sideToMove)) return ownWithRoom;
        return movable.Contains(p);
    }
    if (movable.plainMoves) return ownWithRoom;
    if (movable.singleCapturer) return position.IsOwn(p) && movable.pieces[0] == p;
    return movable.Contains(p);
}

PlaceCounts CountPiecesByPlace(const Position& position) {
    PlaceCounts counts;
    for (Point p = 0; p < kPointCount; ++p) {
        const std::optional<Side> owner = Owner(position.At(p));
        if (!owner) continue;
        const bool a = *owner == Side::A;
        ++(a ? counts.total.a : counts.total.b);
        // A point with both a south-west and a north-east neighbour counts as diagonal. Only
        // points lacking that pair but having all four orthogonal neighbours count as interior, so
        // no piece is counted twice.
        if (Neighbour(p, kSouthWest) != kNoPoint && Neighbour(p, kNorthEast) != kNoPoint)
            ++(a ? counts.diagonal.a : counts.diagonal.b);
        else if (Neighbour(p, kNorth) != kNoPoint && Neighbour(p, kSouth) != kNoPoint &&
                 Neighbour(p, kWest) != kNoPoint && Neighbour(p, kEast) != kNoPoint)
            ++(a ? counts.interior.a : counts.interior.b);
    }
    return counts;
}

void ChainPath::Push(Point p) {
    assert(count_ < kCapacity);
    points_[static_cast<std::size_t>(count_++)] = p;
}

void ChainPath::Pop() {
    assert(count_ > 0);
    --count_;
}

Point ChainPath::Top() const {
    assert(count_ > 0);
    return points_[static_cast<std::size_t>(count_ - 1)];
}

bool ChainPath::Contains(Point p) const {
    for (Point q : *this)
        if (q == p) return true;
    return false;
}

bool CanStep(const Position& position, const Handicap& handicap, bool plainMoves,
             const ChainPath& path, Point c, Direction d) {
    // Only the step directions move a piece; any other direction is illegal.
    if (!IsStepDirection(d)) return false;
    const Point n = Neighbour(c, d);
    // A plain step needs only an empty point on the board; the Vela side never takes this branch.
    if (plainMoves && !handicap.VelaSideToMove(position.sideToMove))
        return n != kNoPoint && position.IsEmptyAt(n);
    // The target must be on the board, empty and not yet on the path. The path test assumes c is
    // the path's top.
    if (n == kNoPoint || !position.IsEmptyAt(n) || path.Contains(n)) return false;
    const Point behind = Neighbour(c, Opposite(d));
    const Point beyond = Neighbour(n, d);
    // Approach is barred when behind is the point the piece just came from, that is, when it would
    // keep approaching in its last step's direction. behind is tested first because Previous is
    // kNoPoint at the first step and would otherwise match an off-board behind.
    const bool approach = beyond != kNoPoint && position.IsEnemy(beyond) &&
                          (behind == kNoPoint || behind != path.Previous());
    const bool withdrawal = behind != kNoPoint && position.IsEnemy(behind);
    return approach || withdrawal;
}

bool IsChainOver(const Position& position, const Handicap& handicap, bool plainMoves,
                 const ChainPath& path, Point n) {
    // The Vela side stops after its one capture, and a plain move after its one step, without
    // looking for more.
    if (handicap.VelaSideToMove(position.sideToMove) || plainMoves) return true;
    for (Direction d : kStepDirections)
        if (CanStep(position, handicap, plainMoves, path, n, d)) return false;
    return true;
}

CapturedLine CaptureLine(Position& position, Direction k, Point first, bool singleOnly) {
    CapturedLine line;
    Point nearest[kColumns];
    int n = 0;
    // The line runs from first along k while the points are on the board and enemy, and it holds
    // at most kColumns points. Example: enemies at first and the next two points, then an empty
    // one, give n = 3.
    for (Point p = first; p != kNoPoint && position.IsEnemy(p); p = Neighbour(p, k)) {
        nearest[n++] = p;
        if (singleOnly) break;
    }
    // The pieces are emptied only after the whole line is measured, and they are listed from the
    // far end.
    for (int i = n - 1; i >= 0; --i) {
        line.points[static_cast<std::size_t>(line.count++)] = nearest[i];
        position.Set(nearest[i], Content::Empty);
    }
    return line;
}
