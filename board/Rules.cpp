#include "board/Rules.h"

#include <cstdint>
#include <utility>

namespace {

// A point seen from the side to move, two bits: empty, own or enemy.
enum : unsigned char { kClassEmpty = 0, kClassOwn = 1, kClassEnemy = 2 };

struct ClassTable {
    unsigned char of[256];
};
constexpr ClassTable MakeClassTable(char ownUpper) {
    ClassTable table{};
    for (int c = 0; c < 256; ++c) {
        const char content = static_cast<char>(c);
        table.of[c] = content == kEmpty            ? kClassEmpty
                      : Upper(content) == ownUpper ? kClassOwn
                                                   : kClassEnemy;
    }
    return table;
}
constexpr ClassTable kClassesForA = MakeClassTable('A');
constexpr ClassTable kClassesForB = MakeClassTable('B');

const ClassTable& ClassesFor(char side) {
    return Upper(side) == 'A' ? kClassesForA : kClassesForB;
}

// The triple test by the classes of x, y and z (x in the low bits): one own, one empty and
// one enemy point, the enemy not in the middle. 0 no capture, 1 x, 2 y, 3 z is the capturer.
struct CapturerTable {
    unsigned char of[64];
};
constexpr CapturerTable MakeCapturerTable() {
    CapturerTable table{};
    for (unsigned code = 0; code < 64; ++code) {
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

inline BoardPoint* CapturerOf(BoardPoint* x, BoardPoint* y, BoardPoint* z,
                              const ClassTable& classes) {
    const unsigned code = classes.of[static_cast<unsigned char>(x->content)] |
                          classes.of[static_cast<unsigned char>(y->content)] << 2 |
                          classes.of[static_cast<unsigned char>(z->content)] << 4;
    switch (kCapturerOf.of[code]) {
        case 0:
            return nullptr;
        case 1:
            return x;
        case 2:
            return y;
        default:
            return z;
    }
}

template <BoardPoint* BoardPoint::*kLink>
BoardPoint* TripleCapturer(BoardPoint* x, const ClassTable& classes) {
    BoardPoint* y = x->*kLink;
    if (y == nullptr) return nullptr;
    BoardPoint* z = y->*kLink;
    return z == nullptr ? nullptr : CapturerOf(x, y, z, classes);
}

// The same test for the scan, which knows x's class: most triples are settled by x and y (an
// enemy in the middle, or two points of one class) without reading z.
template <BoardPoint* BoardPoint::*kLink>
BoardPoint* ScanTriple(BoardPoint* x, unsigned classX, const ClassTable& classes) {
    BoardPoint* y = x->*kLink;
    if (y == nullptr) return nullptr;
    const unsigned classY = classes.of[static_cast<unsigned char>(y->content)];
    if (classY == kClassEnemy || classY == classX) return nullptr;
    BoardPoint* z = y->*kLink;
    return z == nullptr ? nullptr : CapturerOf(x, y, z, classes);
}

// The pieces of the side to move in board order, and every point's rank in that order (by
// label).
struct OwnPieces {
    BoardPoint* pieces[kPointCount];
    int count = 0;
    std::uint8_t rank[kPointCount];
    int ranked = 0;
};

// With few pieces of its own the side to move finds its captures faster from those pieces: a
// capturing triple holds exactly one of them, as its first, middle or last point.
constexpr int kFewOwnPieces = 12;
constexpr int kTriplesPerPiece = 12;

struct FoundCapture {
    int order;  // the first point's rank, then the axis
    BoardPoint* capturer;
};

template <BoardPoint* BoardPoint::*kForward, BoardPoint* BoardPoint::*kBackward>
void TriplesThrough(BoardPoint* piece, int axis, const OwnPieces& own, const ClassTable& classes,
                    FoundCapture* found, int& n) {
    BoardPoint* x = piece;
    for (int k = 0; k < 3 && x != nullptr; ++k, x = x->*kBackward)
        if (BoardPoint* c = TripleCapturer<kForward>(x, classes))
            found[n++] = {own.rank[x->index] * 4 + axis, c};
}

void ScanAroundOwnPieces(const OwnPieces& own, const ClassTable& classes, PointList& movable) {
    FoundCapture found[kFewOwnPieces * kTriplesPerPiece];
    int n = 0;
    for (int i = 0; i < own.count; ++i) {
        BoardPoint* p = own.pieces[i];
        TriplesThrough<&BoardPoint::east, &BoardPoint::west>(p, 0, own, classes, found, n);
        TriplesThrough<&BoardPoint::south, &BoardPoint::north>(p, 1, own, classes, found, n);
        TriplesThrough<&BoardPoint::southEast, &BoardPoint::northWest>(p, 2, own, classes, found,
                                                                       n);
        TriplesThrough<&BoardPoint::southWest, &BoardPoint::northEast>(p, 3, own, classes, found,
                                                                       n);
    }
    // Into the order of the full scan (few entries: insertion sort).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && found[j - 1].order > found[j].order; --j)
            std::swap(found[j - 1], found[j]);
    for (int i = 0; i < n; ++i) movable.Append(found[i].capturer);
}

}  // namespace

BoardPoint* Rules::FindTripleCapturer(BoardPoint* x, Direction axis) const {
    const ClassTable& own = ClassesFor(game.sideToMove);
    switch (axis) {
        case kEast:
            return TripleCapturer<&BoardPoint::east>(x, own);
        case kSouth:
            return TripleCapturer<&BoardPoint::south>(x, own);
        case kSouthEast:
            return TripleCapturer<&BoardPoint::southEast>(x, own);
        case kSouthWest:
            return TripleCapturer<&BoardPoint::southWest>(x, own);
        default: {
            BoardPoint* y = x->Neighbour(axis);
            BoardPoint* z = y != nullptr ? y->Neighbour(axis) : nullptr;
            return z == nullptr ? nullptr : CapturerOf(x, y, z, own);
        }
    }
}

bool Rules::HasEmptyNeighbour(const BoardPoint* p) const {
    for (BoardPoint* n : {p->east, p->north, p->south, p->west, p->northEast, p->northWest,
                          p->southWest, p->southEast})
        if (n != nullptr && n->IsEmpty()) return true;
    return false;
}

void Rules::ComputeMovable() {
    movable.Clear();
    plainMoves = false;
    singleCapturer = false;
    const bool restriction = game.velaRestriction != 0;
    const bool velaSideToMove = Upper(game.sideToMove) == Upper(game.velaSide);
    const ClassTable& classes = ClassesFor(game.sideToMove);

    // One walk by place: the own pieces in board order, and each point's rank in that order.
    OwnPieces own;
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
        own.rank[p->index] = static_cast<std::uint8_t>(own.ranked++);
        if (classes.of[static_cast<unsigned char>(p->content)] == kClassOwn)
            own.pieces[own.count++] = p;
    });

    if (!restriction || velaSideToMove) {
        if (own.count <= kFewOwnPieces) {
            ScanAroundOwnPieces(own, classes, movable);
        } else {
            // Every triple by its first point, in board order, then by axis in the order of
            // kScanAxes.
            Board::ForEachByPlace(board.root, [&](BoardPoint* x) {
                const unsigned cx = classes.of[static_cast<unsigned char>(x->content)];
                if (BoardPoint* c = ScanTriple<&BoardPoint::east>(x, cx, classes))
                    movable.Append(c);
                if (BoardPoint* c = ScanTriple<&BoardPoint::south>(x, cx, classes))
                    movable.Append(c);
                if (BoardPoint* c = ScanTriple<&BoardPoint::southEast>(x, cx, classes))
                    movable.Append(c);
                if (BoardPoint* c = ScanTriple<&BoardPoint::southWest>(x, cx, classes))
                    movable.Append(c);
            });
        }
    }

    if (!movable.IsEmpty()) {
        singleCapturer = true;
        const int first = movable[0]->index;
        for (BoardPoint* p : movable)
            if (p->index != first) singleCapturer = false;
    }

    bool scanPlain = !restriction && movable.IsEmpty();
    if (restriction && !velaSideToMove) scanPlain = own.count > 5;
    if (scanPlain) {
        plainMoves = true;
        for (int i = 0; i < own.count; ++i)
            if (HasEmptyNeighbour(own.pieces[i])) movable.Append(own.pieces[i]);
    }
}

bool Rules::IsSelectable(BoardPoint* p, bool restriction, char velaSide) {
    if (restriction) {
        if (!VelaSideToMove(restriction, velaSide)) return IsOwn(p) && HasEmptyNeighbour(p);
        return movable.Contains(p);
    }
    if (plainMoves) return IsOwn(p) && HasEmptyNeighbour(p);
    if (singleCapturer) return IsOwn(p) && !movable.IsEmpty() && movable[0] == p;
    return movable.Contains(p);
}

void Rules::CountPieces(BoardPoint* root, int& countA, int& countB) {
    Board::ForEachByPlace(root, [&](BoardPoint* p) {
        const char c = Upper(p->content);
        if (c == 'A') ++countA;
        if (c == 'B') ++countB;
    });
}

void Rules::CountPiecesByPlace(BoardPoint* root, int& a, int& b, int& aDiagonal, int& bDiagonal,
                               int& aInterior, int& bInterior) {
    Board::ForEachByPlace(root, [&](BoardPoint* p) {
        const char c = Upper(p->content);
        if (c != 'A' && c != 'B') return;
        const bool sideA = c == 'A';
        ++(sideA ? a : b);
        if (p->southWest != nullptr && p->northEast != nullptr)
            ++(sideA ? aDiagonal : bDiagonal);
        else if (p->north && p->south && p->west && p->east)
            ++(sideA ? aInterior : bInterior);
    });
}

bool Rules::CanStep(BoardPoint* c, Direction d, bool restriction, char velaSide) {
    if (!IsStepDirection(d)) return false;
    BoardPoint* n = c->Neighbour(d);
    BoardPoint* behind = c->Neighbour(Opposite(d));
    if (plainMoves && !VelaSideToMove(restriction, velaSide)) {
        turnEnds = true;
        return n != nullptr && n->IsEmpty();
    }
    if (n == nullptr || !n->IsEmpty() || IsOnPath(n)) return false;
    BoardPoint* beyond = n->Neighbour(d);
    const bool approach = beyond != nullptr && IsEnemy(beyond) &&
                          (behind == nullptr || behind != PreviousPathPoint());
    const bool withdrawal = behind != nullptr && IsEnemy(behind);
    return approach || withdrawal;
}

bool Rules::ApplyCaptures(BoardPoint* n, Direction d, bool restriction) {
    BoardPoint* left = n->Neighbour(Opposite(d));
    BoardPoint* approachVictim = n->Neighbour(d);
    BoardPoint* withdrawalVictim = left != nullptr ? left->Neighbour(Opposite(d)) : nullptr;
    const bool approach = approachVictim != nullptr && IsEnemy(approachVictim);
    const bool withdrawal = withdrawalVictim != nullptr && IsEnemy(withdrawalVictim);
    if (approach && withdrawal) {
        approachVictim->Mark();
        withdrawalVictim->Mark();
        return true;
    }
    if (withdrawal)
        CaptureLine(game.history, Opposite(d), withdrawalVictim, restriction);
    else
        CaptureLine(game.history, d, approachVictim, restriction);
    return false;
}

void Rules::CaptureLine(MoveHistory& records, Direction k, BoardPoint* first, bool singleOnly) {
    if (first == nullptr || !IsEnemy(first)) return;
    if (!singleOnly) CaptureLine(records, k, first->Neighbour(k), singleOnly);
    records.AddCaptured(first);
    first->content = kEmpty;
}

bool Rules::IsChainOver(BoardPoint* n, bool restriction, char velaSide) {
    turnEnds = false;
    if (VelaSideToMove(restriction, velaSide)) {
        turnEnds = true;
        return true;
    }
    for (Direction d : kStepDirections)
        if (CanStep(n, d, restriction, velaSide)) return false;
    return true;
}

void Rules::LayOutPieces() {
    game.velaRestriction = game.velaMatch ? 1 : 0;
    board.LayOut(game.middleRowVariant);
}
