/*
 * Turns a change of the game into what showing it needs. Motion::After replays the first moves
 * from the position before, one MovedBy each. CaptureSteps matches each captured piece of a move
 * with the step of its path that took it, trying the steps in order with CapturableBy.
 */
#include "session/Motion.h"

#include <algorithm>

namespace {
// Is `place` on the line that a step from `from` to `to` approaches (beyond `to`) or withdraws
// from (behind `from`)?
bool CapturableBy(Point from, Point to, Point place) {
    const int rowStep = RowOf(to) - RowOf(from);
    const int columnStep = ColumnOf(to) - ColumnOf(from);
    const auto onRay = [&](Point start, int sign) {
        const int rows = RowOf(place) - RowOf(start);
        const int columns = ColumnOf(place) - ColumnOf(start);
        // k runs from 1 to one less than the larger board size. For a step from row 2, column 2 to
        // row 3, column 3, row 5, column 5 matches with k = 2 beyond `to`, and row 1, column 1
        // matches with k = 1 behind `from`.
        for (int k = 1; k < std::max(kRows, kColumns); ++k) {
            if (rows == sign * k * rowStep && columns == sign * k * columnStep) return true;
        }
        return false;
    };
    return onRay(to, 1) || onRay(from, -1);
}
}  // namespace

Position Motion::After(std::size_t count) const {
    Position position = before;
    for (std::size_t i = 0; i < std::min(count, moves.size()); ++i)
        position = MovedBy(position, moves[i], direction);
    return position;
}

int Motion::StepsOf(const Move& move) {
    // A three-point path gives two steps; an empty or one-point path still counts as one.
    return std::max(1, static_cast<int>(move.path.size()) - 1);
}

Position MovedBy(const Position& position, const Move& move, Motion::Direction direction) {
    Position after = position;
    const auto place = [&](int label) { return position.PointLabelled(label); };
    if (direction == Motion::Direction::Forward) {
        after.Set(place(move.origin()), Content::Empty);
        for (int label : move.captured) after.Set(place(label), Content::Empty);
        after.Set(place(move.destination()), PieceOf(move.side));
        after.sideToMove = Other(move.side);
    } else {
        after.Set(place(move.destination()), Content::Empty);
        for (int label : move.captured) after.Set(place(label), PieceOf(Other(move.side)));
        after.Set(place(move.origin()), PieceOf(move.side));
        after.sideToMove = move.side;
    }
    return after;
}

std::vector<int> CaptureSteps(const Position& before, const Move& move) {
    std::vector<int> steps;
    // The step index never passes `last`, which is the final step's index. It carries over between
    // victims, so their steps never decrease, and a victim that no earlier step reaches gets the
    // final step. With fewer than two points, `last` is negative, no step is tried, and max gives
    // 0.
    const int last = static_cast<int>(move.path.size()) - 2;
    int step = 0;
    for (int label : move.captured) {
        const Point victim = before.PointLabelled(label);
        while (step < last &&
               !CapturableBy(before.PointLabelled(move.path[static_cast<std::size_t>(step)]),
                             before.PointLabelled(move.path[static_cast<std::size_t>(step) + 1]),
                             victim))
            ++step;
        steps.push_back(std::max(0, step));
    }
    return steps;
}
