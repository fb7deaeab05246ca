#include "fuzz/RulesFuzzChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "computer/Computer.h"

void Require(bool condition, const char* file, int line) {
    if (condition) return;
    std::fprintf(stderr, "%s:%d: check failed\n", file, line);
    std::abort();
}

namespace {

// The restricted side that is not the Vela side moves while it has more than this many pieces.
constexpr int kPlainMovesAbove = 5;

// The checks read a position's contents once, into an array of their own.
using Contents = std::array<Content, kPointCount>;

Contents ContentsOf(const Position& position) {
    Contents contents;
    for (Point p = 0; p < kPointCount; ++p) contents[static_cast<std::size_t>(p)] = position.At(p);
    return contents;
}

Content ContentAt(const Contents& contents, Point p) {
    return contents[static_cast<std::size_t>(p)];
}

// The neighbour of p one row and one column step away, from the picture alone: rows and
// columns of the 5 x 9 grid, diagonals only from even places.
Point WalkNeighbour(Point p, int rowStep, int columnStep) {
    if (rowStep != 0 && columnStep != 0 && p % 2 != 0) return kNoPoint;
    const int row = p / kColumns + rowStep;
    const int column = p % kColumns + columnStep;
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return kNoPoint;
    return row * kColumns + column;
}

// The scan axes east, south, south-east, south-west as row and column steps.
constexpr int kAxisSteps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};

// Capturers of the triples by place of their first point, then by axis: one own point, one
// empty point and one enemy point, the enemy not in the middle. The side under the handicap's
// restriction that is not the Vela side never captures and moves while it has more than 5
// pieces; without the restriction plain moves come only when there is no capture.
Movable WalkMovable(const Position& position, const Handicap& handicap) {
    enum Holder { kNobody, kOwn, kEnemy };
    const Side own = position.sideToMove;
    Holder holder[kPointCount];
    int ownCount = 0;
    for (Point p = 0; p < kPointCount; ++p) {
        const Content c = position.At(p);
        holder[p] = IsEmpty(c) ? kNobody : Holds(c, own) ? kOwn : kEnemy;
        ownCount += holder[p] == kOwn;
    }

    Movable walk;
    const bool velaSideToMove = handicap.velaSide == own;
    if (!handicap.restriction || velaSideToMove) {
        for (Point x = 0; x < kPointCount; ++x) {
            for (const auto& step : kAxisSteps) {
                const Point y = WalkNeighbour(x, step[0], step[1]);
                const Point z = y == kNoPoint ? kNoPoint : WalkNeighbour(y, step[0], step[1]);
                if (z == kNoPoint) continue;
                int owns = 0, empties = 0;
                for (Point p : {x, y, z}) {
                    owns += holder[p] == kOwn;
                    empties += holder[p] == kNobody;
                }
                if (owns == 1 && empties == 1 && holder[y] != kEnemy)
                    walk.Append(holder[x] == kOwn ? x : holder[y] == kOwn ? y : z);
            }
        }
    }
    if (!walk.IsEmpty()) {
        walk.singleCapturer = true;
        for (Point p : walk) walk.singleCapturer = walk.singleCapturer && p == walk.pieces[0];
    }
    const bool plain =
        handicap.restriction ? !velaSideToMove && ownCount > kPlainMovesAbove : walk.IsEmpty();
    if (plain) {
        walk.plainMoves = true;
        for (Point p = 0; p < kPointCount; ++p) {
            if (holder[p] != kOwn) continue;
            bool room = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const Point n = (dr || dc) ? WalkNeighbour(p, dr, dc) : kNoPoint;
                    room = room || (n != kNoPoint && holder[n] == kNobody);
                }
            if (room) walk.Append(p);
        }
    }
    return walk;
}

// --- Checks ---------------------------------------------------------------------------------

}  // namespace

bool SamePieces(const Movable& a, const Movable& b) {
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; ++i)
        if (a.pieces[static_cast<std::size_t>(i)] != b.pieces[static_cast<std::size_t>(i)])
            return false;
    return true;
}

void CheckMovableAgainstWalk(const Movable& movable, const Position& position,
                             const Handicap& handicap) {
    const Movable walk = WalkMovable(position, handicap);
    Require(SamePieces(movable, walk));
    Require(movable.plainMoves == walk.plainMoves);
    Require(movable.singleCapturer == walk.singleCapturer);
}

Point EmptyNeighbour(const Position& position, Point p) {
    for (Direction d : kStepDirections) {
        const Point n = Neighbour(p, d);
        if (n != kNoPoint && IsEmpty(position.At(n))) return n;
    }
    return kNoPoint;
}

// An own piece with an empty neighbour that the plain walk does not find movable.
Point OtherPieceWithRoom(const Position& position, Point c) {
    for (Point p = 0; p < kPointCount; ++p)
        if (p != c && Holds(position.At(p), position.sideToMove) &&
            EmptyNeighbour(position, p) != kNoPoint)
            return p;
    return kNoPoint;
}

Point UnmovablePieceWithRoom(const Position& position, const Movable& movable) {
    for (Point p = 0; p < kPointCount; ++p) {
        if (!Holds(position.At(p), position.sideToMove) || EmptyNeighbour(position, p) == kNoPoint)
            continue;
        bool listed = false;
        for (Point q : movable) listed = listed || q == p;
        if (!listed) return p;
    }
    return kNoPoint;
}

bool HasLegalStep(const Game& game, Point c) {
    for (Direction d : kStepDirections)
        if (CanStep(game.position(), game.handicap(), game.turn().movable.plainMoves,
                    game.turn().path, c, d))
            return true;
    return false;
}

Steps LegalSteps(const Game& game, Point c) {
    Steps legal;
    for (Direction d : kStepDirections)
        if (CanStep(game.position(), game.handicap(), game.turn().movable.plainMoves,
                    game.turn().path, c, d))
            legal.directions[static_cast<std::size_t>(legal.count++)] = d;
    return legal;
}

// The computer's candidates at the root: each moves a movable piece of the side to move to an
// empty point (or one its chain emptied) and takes enemy pieces only, each once.
void CheckCandidates(const Game& game) {
    const Position& position = game.position();
    SearchRequest request;
    request.position = position;
    request.velaMatch = game.match().velaMatch;
    request.handicap = game.handicap();
    const Movable& movable = game.turn().movable;
    const bool oneCapture =
        game.match().velaMatch && game.handicap().VelaSideToMove(position.sideToMove);
    for (const Move& c : RootCandidates(request)) {
        Require(c.side == position.sideToMove && c.path.size() >= 2);
        for (int label : c.path) Require(label >= 0 && label < kPointCount);
        const Point origin = position.PointLabelled(c.origin());
        const Point destination = position.PointLabelled(c.destination());
        Require(position.IsOwn(origin) && movable.Contains(origin));
        // A chain may end on a point one of its own captures emptied, never where it began.
        const bool emptiedOnTheWay =
            std::find(c.captured.begin(), c.captured.end(), c.destination()) != c.captured.end();
        Require(destination != origin && (position.IsEmptyAt(destination) || emptiedOnTheWay));
        if (movable.plainMoves) {
            Require(c.captured.empty() && c.path.size() == 2);
            Require(DirectionBetween(origin, destination) != kNoDirection);
            continue;
        }
        Require(!c.captured.empty());
        if (oneCapture) Require(c.captured.size() == 1 && c.path.size() == 2);
        std::uint64_t seen = 0;
        for (int label : c.captured) {
            Require(label >= 0 && label < kPointCount);
            Require(position.IsEnemy(position.PointLabelled(label)));
            Require((seen & (std::uint64_t{1} << label)) == 0);
            seen |= std::uint64_t{1} << label;
        }
    }
}

// The points the turn names hold what it says: the moving piece the mover's, the two
// candidates of a waiting choice the other side's.
void CheckTurnPieces(const Position& position, Side mover, Point moving, const StepResult* choice) {
    if (moving != kNoPoint) Require(position.At(moving) == PieceOf(mover));
    if (choice) {
        Require(position.At(choice->approachVictim) == PieceOf(Other(mover)));
        Require(position.At(choice->withdrawalVictim) == PieceOf(Other(mover)));
    }
}

// After a move is taken back: every point as it was.
void RequireRestored(const Position& position, const Position& before) {
    for (Point p = 0; p < kPointCount; ++p) Require(position.At(p) == before.At(p));
    Require(position.sideToMove == before.sideToMove);
}

// The step from `from` to `to` by `side`, against the position before it: the piece left
// `from` for `to`, and every other change emptied an enemy point recorded as captured since.
// Gives the number of pieces taken.
int CheckStepChanges(const Position& before, const Position& after, Side side, Point from, Point to,
                     const MoveHistory& history, std::size_t capturedBefore) {
    const std::vector<int>& captured = history.Top().captured;
    const Contents was = ContentsOf(before);
    const Contents is = ContentsOf(after);
    Require(Holds(ContentAt(was, from), side) && IsEmpty(ContentAt(is, from)));
    Require(IsEmpty(ContentAt(was, to)) && Holds(ContentAt(is, to), side));
    int taken = 0;
    for (Point p = 0; p < kPointCount; ++p) {
        if (p == from || p == to || Owner(ContentAt(was, p)) == Owner(ContentAt(is, p))) continue;
        Require(Holds(ContentAt(was, p), Other(side)) && IsEmpty(ContentAt(is, p)));
        ++taken;
    }
    Require(taken == static_cast<int>(captured.size() - capturedBefore));
    std::uint64_t seen = 0;
    for (std::size_t i = capturedBefore; i < captured.size(); ++i) {
        const int label = captured[i];
        const Point p = after.PointLabelled(label);
        Require(Holds(ContentAt(was, p), Other(side)) && IsEmpty(ContentAt(is, p)));
        Require((seen & (std::uint64_t{1} << label)) == 0);
        seen |= std::uint64_t{1} << label;
    }
    return taken;
}
