/*
 * Turns board presses and releases into selections and steps, and keeps the selection, the held
 * piece, the second-click target, the must-capture flag and the loaded marks between calls.
 * OnPress runs first and records whether the next OnRelease may return a step: a held piece (a
 * drag), a pressed destination (a second click), or any release in a chain. OnRelease clears both
 * records, so each press allows at most one step. The queries read this state together with the
 * Play and return sorted points, and loaded marks, stored as labels, are turned back into points
 * through the Position on every query.
 */
#include "session/BoardInput.h"

#include <algorithm>

BoardInput::Press BoardInput::OnPress(Point p, Interaction stage, const Play& play) {
    mustCaptureShown_ = false;
    clickTarget_ = kNoPoint;
    Press press;
    // Tested before anything else, so a press on an empty destination keeps the selection instead
    // of reaching DropSelection below; it returns an empty Press and the step waits for the
    // release on the same point.
    if (stage == Interaction::Select && ChosenPiece(play.position()) != kNoPoint &&
        IsDestination(p, stage, play)) {
        // The second click of a move by clicks: its release makes the step.
        clickTarget_ = p;
        return press;
    }
    bool held = false;
    if (p != kNoPoint) {
        const Position& position = play.position();
        const bool selectable = play.IsSelectable(p);
        // In a chain only a press on the moving piece picks it up again; a press elsewhere leaves
        // held false, and since the stage is not Select the selection stays, so OnRelease in Chain
        // can still step from it.
        if ((stage == Interaction::Select && position.IsOwn(p) && selectable) ||
            (stage == Interaction::Chain && p == selected_)) {
            Select(p, position);
            held = true;
        }
        const Movable& movable = play.turn().movable;
        // Selecting the single capturer also sets singleCapturer, which keeps the end of this
        // press from dropping that selection.
        if (stage == Interaction::Select && !selectable && movable.singleCapturer &&
            position.IsOwn(p)) {
            Select(movable.pieces[0], position);
            press.singleCapturer = true;
        }
        // An own piece that may not move while others must capture: they are shown.
        if (stage == Interaction::Select && !selectable && position.IsOwn(p) &&
            !movable.plainMoves && !movable.IsEmpty())
            mustCaptureShown_ = true;
        if (stage == Interaction::Choice) press.victim = p;
    }
    // For example, in Select a press on an empty point that is no destination leaves held false
    // and singleCapturer false, so the selection goes.
    if (held)
        pieceHeld_ = true;
    else if (stage == Interaction::Select && !press.singleCapturer)
        DropSelection();
    return press;
}

std::optional<BoardInput::Step> BoardInput::OnRelease(Point p, Interaction stage) {
    // In Select the step is the end of a drag, or of a move by clicks on its destination.
    const bool stepAllowed = stage == Interaction::Chain || pieceHeld_ ||
                             (clickTarget_ != kNoPoint && p == clickTarget_);
    // Both records are cleared before returning, whatever the result, so one press yields at most
    // one step.
    pieceHeld_ = false;
    clickTarget_ = kNoPoint;
    if ((stage == Interaction::Select || stage == Interaction::Chain) && selected_ != kNoPoint &&
        p != kNoPoint && stepAllowed)
        return Step{selected_, p};
    return std::nullopt;
}

void BoardInput::DropSelection() {
    clickTarget_ = kNoPoint;
    // clickTarget_ is cleared even when nothing is selected; the mark flag is touched only when
    // there was a selection.
    if (selected_ == kNoPoint) return;
    selectionMarked_ = false;
    selected_ = kNoPoint;
}

void BoardInput::Reset() {
    selected_ = kNoPoint;
    selectionMarked_ = false;
    pieceHeld_ = false;
    clickTarget_ = kNoPoint;
    mustCaptureShown_ = false;
    loadedMarks_.clear();
}

void BoardInput::Select(Point p, const Position& position) {
    selected_ = p;
    selectionMarked_ = true;
    // A loaded mark goes when its piece is picked up.
    const int label = position.LabelAt(p);
    // std::remove drops every copy of the label, so a label loaded twice is cleared at once.
    loadedMarks_.erase(std::remove(loadedMarks_.begin(), loadedMarks_.end(), label),
                       loadedMarks_.end());
}

void BoardInput::SetLoadedMarks(const std::vector<Point>& places, const Position& position) {
    loadedMarks_.clear();
    for (Point p : places) loadedMarks_.push_back(position.LabelAt(p));
}

void BoardInput::PruneLoadedMarks(const Position& position) {
    // A label goes as soon as the point it names is empty in the given position.
    loadedMarks_.erase(std::remove_if(loadedMarks_.begin(), loadedMarks_.end(),
                                      [&position](int label) {
                                          return position.IsEmptyAt(position.PointLabelled(label));
                                      }),
                       loadedMarks_.end());
}

Point BoardInput::ChosenPiece(const Position& position) const {
    // "Premier coup à l'ordinateur" keeps the selection of the side that no longer moves.
    return selected_ != kNoPoint && position.IsOwn(selected_) ? selected_ : kNoPoint;
}

std::vector<Point> BoardInput::MovablePieces(Interaction stage, const Play& play) const {
    std::vector<Point> pieces;
    if (stage == Interaction::Chain) {
        if (selected_ != kNoPoint) pieces.push_back(selected_);
        return pieces;
    }
    if (stage != Interaction::Select) return pieces;
    for (Point p : play.turn().movable) {
        // The find keeps each piece once even if the movable list repeats it, and IsSelectable
        // leaves out pieces the game will not let be picked up.
        if (std::find(pieces.begin(), pieces.end(), p) == pieces.end() && play.IsSelectable(p))
            pieces.push_back(p);
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

std::vector<Point> BoardInput::Destinations(Interaction stage, const Play& play) const {
    std::vector<Point> points;
    const Position& position = play.position();
    const Point piece = ChosenPiece(position);
    if (piece == kNoPoint || (stage != Interaction::Select && stage != Interaction::Chain))
        return points;
    const TurnState& turn = play.turn();
    for (Direction d : kStepDirections) {
        const Point to = Neighbour(piece, d);
        // A neighbour counts only if it exists, is empty, and CanStep allows the step under the
        // handicap, the plain-move rule and the path already taken this turn.
        if (to != kNoPoint && position.IsEmptyAt(to) &&
            CanStep(position, play.handicap(), turn.movable.plainMoves, turn.path, piece, d))
            points.push_back(to);
    }
    std::sort(points.begin(), points.end());
    return points;
}

bool BoardInput::IsDestination(Point p, Interaction stage, const Play& play) const {
    // Recomputed from Destinations on each call, so it follows the current position and stage.
    const std::vector<Point> points = Destinations(stage, play);
    return std::find(points.begin(), points.end(), p) != points.end();
}

std::vector<Point> BoardInput::MarkedPoints(const Play& play) const {
    std::vector<Point> points;
    const Position& position = play.position();
    const auto add = [&](Point p) {
        // Skips kNoPoint, empty points and points already added, so a selected piece that is also
        // the moving piece appears once.
        if (p != kNoPoint && !position.IsEmptyAt(p) &&
            std::find(points.begin(), points.end(), p) == points.end())
            points.push_back(p);
    };
    if (selectionMarked_) add(selected_);
    const TurnState& turn = play.turn();
    add(turn.moving);
    // The two victims are marked only while a choice is waiting.
    if (turn.choosing) {
        add(turn.approachVictim);
        add(turn.withdrawalVictim);
    }
    for (int label : loadedMarks_) add(position.PointLabelled(label));
    std::sort(points.begin(), points.end());
    return points;
}
