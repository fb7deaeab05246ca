// The movable pieces on bit sets: who can capture, and the rules' list of capturers in order.

#include "computer/Moves.h"

#include "board/Rules.h"

namespace computer_detail {

namespace {

// The capturing triples of the rules' scan along one axis, by their first point x (then y and
// z follow along the axis), split by where the capturer stands: on x (own, empty, enemy), on z
// (enemy, empty, own), or on y (empty, own, enemy or enemy, own, empty).
struct AxisTriples {
    Bits capturerFirst;
    Bits capturerLast;
    Bits capturerMiddle;
    Bits Any() const { return capturerFirst | capturerLast | capturerMiddle; }
};

AxisTriples TriplesAlong(Direction axis, Bits own, Bits enemy, Bits empty) {
    return {own & Toward(empty & Toward(enemy, axis), axis),
            enemy & Toward(empty & Toward(own, axis), axis),
            (empty & Toward(own & Toward(enemy, axis), axis)) |
                (enemy & Toward(own & Toward(empty, axis), axis))};
}

// For one step direction d, known when compiling: the pieces that can capture stepping that
// way, by approach (the empty neighbour has an enemy piece beyond it) or by withdrawal (an
// enemy piece stands behind: the point whose neighbour the other way is enemy), and the own
// pieces that can step that way.
template <Direction d>
Bits LookOneWay(Bits empty, Bits enemy, const Bits (&towardEnemy)[10], Bits& capturers) {
    const Bits toEmpty = Toward<d>(empty);
    capturers |= toEmpty & (Toward<d, 2>(enemy) | towardEnemy[Opposite(d)]);
    return toEmpty;
}

// The plain moves along one axis, both ways: an own piece and an empty point side by side.
// The pieces with an empty point after them and the empty points with a piece after them are
// disjoint sets, so one count serves both directions.
template <Direction d>
Bits StepsAlong(Bits own, Bits empty, Bits toEmpty) {
    return (own & toEmpty) | (empty & Toward<d>(own));
}

}  // namespace

Movers FindMovers(Bits own, Bits enemy, const TreeRules& rules, Side toMove) {
    const Bits empty = kAllPoints & ~(own | enemy);
    Bits towardEnemy[10];
    towardEnemy[kSouthWest] = Toward<kSouthWest>(enemy);
    towardEnemy[kSouth] = Toward<kSouth>(enemy);
    towardEnemy[kSouthEast] = Toward<kSouthEast>(enemy);
    towardEnemy[kWest] = Toward<kWest>(enemy);
    towardEnemy[kEast] = Toward<kEast>(enemy);
    towardEnemy[kNorthWest] = Toward<kNorthWest>(enemy);
    towardEnemy[kNorth] = Toward<kNorth>(enemy);
    towardEnemy[kNorthEast] = Toward<kNorthEast>(enemy);
    Bits capturers = 0;
    const Bits southWest = LookOneWay<kSouthWest>(empty, enemy, towardEnemy, capturers);
    const Bits south = LookOneWay<kSouth>(empty, enemy, towardEnemy, capturers);
    const Bits southEast = LookOneWay<kSouthEast>(empty, enemy, towardEnemy, capturers);
    const Bits east = LookOneWay<kEast>(empty, enemy, towardEnemy, capturers);
    const Bits roomBehind = LookOneWay<kWest>(empty, enemy, towardEnemy, capturers) |
                            LookOneWay<kNorthWest>(empty, enemy, towardEnemy, capturers) |
                            LookOneWay<kNorth>(empty, enemy, towardEnemy, capturers) |
                            LookOneWay<kNorthEast>(empty, enemy, towardEnemy, capturers);
    capturers &= own;
    if (capturers != 0 && rules.CapturesAllowed(toMove)) return {TurnKind::Captures, capturers, 0};
    const bool plain =
        rules.restriction ? rules.velaSide != toMove && CountOf(own) > kHandicapFloor : true;
    if (!plain) return {};
    const Bits withRoom = own & (southWest | south | southEast | east | roomBehind);
    if (withRoom == 0) return {};
    const Bits steps[4] = {
        StepsAlong<kSouthWest>(own, empty, southWest), StepsAlong<kSouth>(own, empty, south),
        StepsAlong<kSouthEast>(own, empty, southEast), StepsAlong<kEast>(own, empty, east)};
    return {TurnKind::PlainMoves, withRoom, CountOfAll(steps)};
}

int ListCapturers(Bits own, Bits enemy, Point* out) {
    const Bits empty = kAllPoints & ~(own | enemy);
    AxisTriples triples[4];
    Bits firstPoints = 0;
    for (int i = 0; i < 4; ++i) {
        triples[i] = TriplesAlong(kScanAxes[i], own, enemy, empty);
        firstPoints |= triples[i].Any();
    }
    int count = 0;
    for (; firstPoints != 0; firstPoints &= firstPoints - 1) {
        const Point x = LowestOf(firstPoints);
        for (int i = 0; i < 4; ++i) {
            const int step = kOffset[kScanAxes[i]];
            if (Has(triples[i].capturerFirst, x))
                out[count++] = x;
            else if (Has(triples[i].capturerLast, x))
                out[count++] = x + 2 * step;
            else if (Has(triples[i].capturerMiddle, x))
                out[count++] = x + step;
        }
    }
    return count;
}

}  // namespace computer_detail
