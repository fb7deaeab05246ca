// The Expert search's evaluation of a quiet position (the side to move has no capture), from
// the side to move:
//   material     the piece difference, each piece worth kExpertPiece plus endgamePiece in
//                proportion to the pieces gone from the full board;
//   mobility     the difference in plain steps (a piece and an empty neighbour);
//   threatened   the pieces of the side to move that the other side could take with its next
//                move (whole lines of a first capturing step; under the handicap one piece);
//   centre       who holds the centre point;
//   strongPoint  the difference in pieces on interior points with diagonals;
//   edge         the difference in pieces on the edge;
//   tempo        a bonus for the side to move;
//   proximity    the steps from each piece of the side behind in material to the nearest piece
//                of the side ahead, in proportion to the pieces gone: the side ahead closes
//                in, the side behind keeps away.
//
// The weights were tuned by self-play (bench/tune.sh): a coordinate search from hand-set
// values, each weight in turn moved up and down by a step and kept where the changed engine
// scored at least 55% against the current one over 100 games (50 balanced openings of
// `morvelan-cli match`, each with both colours, 20 000 nodes a move for both so the games
// replay exactly), the steps halved after a round without a change. One round moved
// endgamePiece from 50 to 75 (55%); no other change scored 55%, and the proximity term is worth
// the most (39.5% without it, 43.5% at twice its weight).

#include "computer/Expert.h"

namespace computer_detail {

const EvalWeights kExpertWeights = {
    /*endgamePiece=*/75, /*mobility=*/3, /*threatened=*/30, /*centre=*/20,
    /*strongPoint=*/5,   /*edge=*/-5,    /*tempo=*/10,      /*proximity=*/10,
};

namespace {

constexpr Bits kEdge = kAllPoints & ~(kDiagonalInterior | kPlainInterior);

// A side's plain steps: its pieces with an empty neighbour, counted once per neighbour.
int StepsOf(Bits own, Bits empty) {
    const Bits sets[8] = {own & Toward<kSouthWest>(empty), own & Toward<kSouth>(empty),
                          own & Toward<kSouthEast>(empty), own & Toward<kWest>(empty),
                          own & Toward<kEast>(empty),      own & Toward<kNorthWest>(empty),
                          own & Toward<kNorth>(empty),     own & Toward<kNorthEast>(empty)};
    return CountOfAll(sets);
}

// The pieces of target that capturer could take with one capturing step: for each direction k
// a capture may run in, the first victims of an approach in k (an empty point, then capturer,
// behind them) and of a withdrawal against k (capturer, then an empty point, behind them), and
// when whole lines go, the pieces of target that follow them in k.
Bits Capturable(Bits target, Bits capturer, Bits empty, bool firstOnly) {
    Bits taken = 0;
    for (Direction k : kStepDirections) {
        const Direction back = Opposite(k);
        Bits line = target & (Toward(empty & Toward(capturer, back), back) |
                              Toward(capturer & Toward(empty, back), back));
        if (!firstOnly) {
            for (Bits next = target & Toward(line, back) & ~line; next != 0;
                 next = target & Toward(line, back) & ~line)
                line |= next;
        }
        taken |= line;
    }
    return taken;
}

// The neighbours of a set of points.
Bits Around(Bits points) {
    return Toward<kSouthWest>(points) | Toward<kSouth>(points) | Toward<kSouthEast>(points) |
           Toward<kWest>(points) | Toward<kEast>(points) | Toward<kNorthWest>(points) |
           Toward<kNorth>(points) | Toward<kNorthEast>(points);
}

// The steps along the lines from each of targets to the nearest of sources, summed (a target
// beyond kFarthest steps counts kFarthest).
constexpr int kFarthest = 8;
int Distances(Bits targets, Bits sources) {
    int sum = 0;
    Bits reached = sources;
    for (int k = 0; k < kFarthest; ++k) {
        const Bits left = targets & ~reached;
        if (left == 0) break;
        sum += CountOf(left);
        reached |= Around(reached);
    }
    return sum;
}

}  // namespace

int Evaluate(const ExpertNode& node, const GameRules& rules, const EvalWeights& weights) {
    const Side toMove = node.toMove;
    const Bits own = node.board.Of(toMove);
    const Bits other = node.board.Of(Other(toMove));
    const Bits empty = node.board.Empty();
    const int ownCount = CountOf(own);
    const int otherCount = CountOf(other);
    const int gone = kFullBoard - ownCount - otherCount;

    int score = (ownCount - otherCount) *
                (kExpertPiece + weights.endgamePiece * (gone > 0 ? gone : 0) / kFullBoard);
    score += (StepsOf(own, empty) - StepsOf(other, empty)) * weights.mobility;
    // The other side captures under the handicap only as the Vela side, one piece a turn.
    if (!node.restriction || rules.velaSide == Other(toMove)) {
        const int threatened = CountOf(Capturable(own, other, empty, node.restriction));
        score -= weights.threatened * (node.restriction && threatened > 1 ? 1 : threatened);
    }
    score += (Has(own, kCentre) - Has(other, kCentre)) * weights.centre;
    score += (CountOf(own & kDiagonalInterior) - CountOf(other & kDiagonalInterior)) *
             weights.strongPoint;
    score += (CountOf(own & kEdge) - CountOf(other & kEdge)) * weights.edge;
    score += weights.tempo;
    if (ownCount != otherCount && gone > 0) {
        const bool ahead = ownCount > otherCount;
        const int steps = ahead ? Distances(other, own) : Distances(own, other);
        score += (ahead ? -steps : steps) * weights.proximity * gone / kFullBoard;
    }
    if (score >= kExpertWonBound) return kExpertWonBound - 1;
    if (score <= -kExpertWonBound) return -kExpertWonBound + 1;
    return score;
}

}  // namespace computer_detail
