#pragma once

// The candidate moves of the side to move on a BitBoard, in the computer's order.
//
// The order is part of the behaviour. The movable pieces come as the rules list them (board/
// Rules.h: a capturer once per capturing triple of the scan, so a piece that can capture in
// two ways is listed twice; or, in a turn of plain moves, every own piece with an empty
// neighbour, by place). A capturer's candidates are every prefix of every chain, made depth
// first as each step is played: step directions 1, 2, 3, 4, 6, 7, 8, 9, approach before
// withdrawal; a piece listed twice yields its candidates twice. A plain mover steps east, west,
// north, south, south-east, south-west, north-east, north-west.
//
// A chain never stands twice on one point, the start included, and an approach never goes on in
// the direction of the step before it. Under the Vela restriction a capture takes only the
// first piece of its line, and when the match is in its Vela phase as well the Vela side's
// candidates are single steps.

#include <cstdint>
#include <optional>

#include "computer/Bits.h"

namespace computer_detail {

// What the tree's rules take from the match.
struct TreeRules {
    // The running game is under the Vela restriction: lines are cut to their first piece, and
    // only the Vela side may capture.
    bool restriction = false;
    std::optional<Side> velaSide;
    // The match is in its Vela phase.
    bool velaMatch = false;

    bool CapturesAllowed(Side toMove) const { return !restriction || velaSide == toMove; }
    bool SingleStepChains(Side toMove) const {
        return velaMatch && restriction && velaSide == toMove;
    }
};

// A candidate below the root: enough to play it and to score it.
struct Move {
    Bits captured = 0;
    std::uint8_t origin = 0;
    std::uint8_t destination = 0;
    std::uint8_t victims = 0;
};

// Puts a candidate of mover on the board; taking it back is playing it again.
inline void Play(BitBoard& board, const Move& move, Side mover) {
    board.Of(mover) ^= BitOf(move.origin) ^ BitOf(move.destination);
    board.Of(Other(mover)) ^= move.captured;
}

enum class TurnKind { None, Captures, PlainMoves };
struct Movers {
    TurnKind kind = TurnKind::None;
    // The capturers (each listed by the rules once per first step it has), or the own pieces
    // with an empty neighbour.
    Bits pieces = 0;
    // In a turn of plain moves, their number: one per piece and empty neighbour.
    int plainMoves = 0;
};
// The turn of the side to move by the rules: captures are compulsory; under the restriction
// the Vela side only captures and the other side moves while it keeps more than 5 pieces.
Movers FindMovers(Bits own, Bits enemy, const TreeRules& rules, Side toMove);

// The movable pieces in the rules' order, duplicates included: out receives them, the count is
// returned (at most kMaxListed).
constexpr int kMaxListed = 4 * kPointCount;
int ListCapturers(Bits own, Bits enemy, Point* out);

// A chain being explored: the board as the steps so far left it.
struct ChainState {
    Bits own;
    Bits enemy;
    Bits visited;    // the points the piece has stood on in this move
    Bits captured;   // every piece taken so far
    int victims;     // their number
    Direction last;  // the direction of the step before, kNoDirection at the start
};

// One capturing step of a chain: the line from firstVictim in direction capture goes (the
// capture direction is the step's own for an approach, its opposite for a withdrawal).
struct ChainStep {
    Point from;
    Point to;
    Direction direction;
    Point firstVictim;
    Direction capture;
};

// Explores every chain of the piece on origin, depth first, and calls sink.Candidate(origin,
// step, state after the step) for each candidate as its last step is played; sink.Enter(step)
// and sink.Leave() bracket the exploration that goes on from a candidate. The candidates come
// in their order when Sink::kInOrder, else in any order (for sums). From returns the number of
// first steps: the times the rules list the piece.

template <typename Sink>
class ChainWalk {
  public:
    ChainWalk(bool singleOnly, bool singleStep, Sink& sink)
        : singleOnly_(singleOnly), singleStep_(singleStep), sink_(sink) {}

    int From(Point origin, Bits own, Bits enemy) {
        return Walk(origin, origin, ChainState{own, enemy, 0, 0, 0, kNoDirection});
    }
    // Goes on with a chain that began on origin and stands on current as state left it (for a
    // chain whose rules change in the middle of the move: the handicap lifted).
    int Continue(Point origin, Point current, const ChainState& state) {
        return Walk(origin, current, state);
    }

  private:
    int Walk(Point origin, Point current, const ChainState& state) {
        const Bits free = kNeighbours.of[current] & ~(state.own | state.enemy | state.visited);
        if (free == 0) return 0;
        int steps = 0;
        if constexpr (Sink::kInOrder) {
            const std::int8_t* neighbours = kNeighboursInOrder.of[current];
            for (int i = 0; i < kNeighboursInOrder.count[current]; ++i)
                if (Has(free, neighbours[i]))
                    steps += TrySteps(origin, state, current, neighbours[i]);
        } else {
            for (Bits left = free; left != 0; left &= left - 1)
                steps += TrySteps(origin, state, current, LowestOf(left));
        }
        return steps;
    }

    // The approach and the withdrawal of the step from current to next (free); returns how
    // many of them capture.
    int TrySteps(Point origin, const ChainState& state, Point current, Point next) {
        const StepLink link = kSteps.of[current][next];
        int steps = 0;
        if (link.direction != state.last && Has(state.enemy, link.beyond)) {
            Step(origin, state, {current, next, link.direction, link.beyond, link.direction});
            ++steps;
        }
        if (Has(state.enemy, link.behind)) {
            Step(origin, state,
                 {current, next, link.direction, link.behind, Opposite(link.direction)});
            ++steps;
        }
        return steps;
    }

    void Step(Point origin, const ChainState& state, const ChainStep& step) {
        const Line line = singleOnly_ ? Line{BitOf(step.firstVictim), 1}
                                      : CapturedLine(step.firstVictim, step.capture, state.enemy);
        const ChainState after{state.own ^ BitOf(step.from) ^ BitOf(step.to),
                               state.enemy & ~line.points,
                               state.visited | BitOf(step.from) | BitOf(step.to),
                               state.captured | line.points,
                               state.victims + line.count,
                               step.direction};
        sink_.Candidate(origin, step, after);
        if (singleStep_) return;
        sink_.Enter(step);
        Walk(origin, step.to, after);
        sink_.Leave();
    }

    const bool singleOnly_;
    const bool singleStep_;
    Sink& sink_;
};

}  // namespace computer_detail
