// The movable pieces on bit sets: who can capture, and the rules' list of capturers in order.

#include "computer/Moves.h"

namespace computer_detail {

namespace {

// More than this many own pieces: the side may still move one step under the restriction.
constexpr int kRestrictedMoverFloor = 5;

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

}  // namespace

Movers FindMovers(Bits own, Bits enemy, const TreeRules& rules, Side toMove) {
    // Step direction i in the order of kStepDirections; the opposite of direction i is 7 - i.
    const Bits empty = kAllPoints & ~(own | enemy);
    Bits towardEmpty[8];
    for (int i = 0; i < 8; ++i) towardEmpty[i] = Toward(empty, kStepDirections[i]);
    if (rules.CapturesAllowed(toMove)) {
        Bits towardEnemy[8];
        for (int i = 0; i < 8; ++i) towardEnemy[i] = Toward(enemy, kStepDirections[i]);
        Bits capturers = 0;
        for (int i = 0; i < 8; ++i) {
            // Approach: an empty neighbour in direction i with an enemy piece beyond it;
            // withdrawal: an empty neighbour in direction i and an enemy piece behind.
            capturers |= Toward(empty & towardEnemy[i], kStepDirections[i]);
            capturers |= towardEmpty[i] & towardEnemy[7 - i];
        }
        capturers &= own;
        if (capturers != 0) return {TurnKind::Captures, capturers, 0};
    }
    const bool plain =
        rules.restriction ? rules.velaSide != toMove && CountOf(own) > kRestrictedMoverFloor : true;
    if (!plain) return {};
    Bits steps[8];
    Bits withRoom = 0;
    for (int i = 0; i < 8; ++i) {
        steps[i] = own & towardEmpty[i];
        withRoom |= steps[i];
    }
    if (withRoom == 0) return {};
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
