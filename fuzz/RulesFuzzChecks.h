#pragma once

// The checks of the rules fuzz target (RulesFuzz.cpp). They are built without the coverage
// that guides the fuzzer: the core's coverage is what counts, and tracing every comparison
// of the checks would slow each run down. A failed check names its line on stderr and aborts,
// which the fuzzer reports as a finding.

#include <array>

#include "board/Play.h"

void Require(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The pieces the side to move may pick up, the turn's flags included, agree with a plain walk
// of the board.
void CheckMovableAgainstWalk(const Movable& movable, const Position& position,
                             const Handicap& handicap);

// The first empty neighbour of p, or kNoPoint.
Point EmptyNeighbour(const Position& position, Point p);
// An own piece with an empty neighbour that `movable` does not list, or kNoPoint.
Point UnmovablePieceWithRoom(const Position& position, const Movable& movable);
// An own piece other than c with an empty neighbour, or kNoPoint.
Point OtherPieceWithRoom(const Position& position, Point c);

// The directions the piece on c may step in now.
struct Steps {
    std::array<Direction, 8> directions{};
    int count = 0;

    bool Contains(Direction d) const {
        for (int i = 0; i < count; ++i)
            if (directions[static_cast<std::size_t>(i)] == d) return true;
        return false;
    }
};

bool HasLegalStep(const Game& game, Point c);
Steps LegalSteps(const Game& game, Point c);

// The computer's candidates at the root: each moves a movable piece of the side to move to an
// empty point (or one its chain emptied) and takes enemy pieces only, each once.
void CheckCandidates(const Game& game);

// The points the turn names hold what it says: the moving piece `mover`'s, the two candidates
// of a waiting choice the other side's.
void CheckTurnPieces(const Position& position, Side mover, Point moving, const StepResult* choice);

// After a move is taken back: every point as it was, and the same side to move.
void RequireRestored(const Position& position, const Position& before);

// The step from `from` to `to` by `side`, against the position before it: the piece left
// `from` for `to`, and every other change emptied an enemy point recorded in the history's
// top record after its first capturedBefore entries. Gives the number of pieces taken.
int CheckStepChanges(const Position& before, const Position& after, Side side, Point from, Point to,
                     const MoveHistory& history, std::size_t capturedBefore);
