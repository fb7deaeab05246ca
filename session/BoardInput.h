#pragma once

// The board input: what the person's presses and releases on the board mean, given the game
// and what the board expects. It holds the interaction state above the game: the selected
// piece (drawn marked), a piece held by the mouse, the destination pressed by a second click,
// the pieces shown because they must capture, and the marks a loaded saved game brought.
//
// A person moves a piece by dragging it: the press picks it up (it is marked while selected),
// the release on an empty neighbour makes the step. A click selects a piece as well; a click
// on one of its destinations then makes the step (the press keeps the selection, the release
// on the same point steps). In a chain a click on the next point is enough, since the press
// keeps the moving piece selected. A press on anything else drops the selection.
//
// Points are places (board/Points.h); marks are kept by label, so that they stay on their
// pieces when the board is turned.

#include <optional>
#include <vector>

#include "board/Play.h"

// What the board expects of the person.
enum class Interaction {
    Select,            // the side to move may press on one of its pieces
    Chain,             // the moving piece may capture again; Esc ends the turn
    Choice,            // the person presses one of the two marked first victims
    ComputerThinking,  // the computer searches on its worker thread; the board ignores input
    MoveShown,         // the computer's (or the replay's) move is drawn; a press, Esc or Space
                       // plays the computer's move
};

class BoardInput {
  public:
    // What a press asks of the game.
    struct Press {
        // Only one piece can capture and another own piece was pressed: the capturer is
        // selected for the message that says so, then the selection goes (DropSelection).
        bool singleCapturer = false;
        // In a choice: the point pressed, to be tried as the victim.
        Point victim = kNoPoint;
    };
    // A step asked by a release: the selected piece to its neighbour.
    struct Step {
        Point from = kNoPoint;
        Point to = kNoPoint;
    };

    Press OnPress(Point p, Interaction stage, const Play& play);
    std::optional<Step> OnRelease(Point p, Interaction stage);

    // After a step: the moving piece now on `p` stays selected (a chain or a choice).
    void FollowMovingPiece(Point p) { selected_ = p; }
    // The turn is over or given up: nothing is selected.
    void ClearSelection() { selected_ = kNoPoint; }
    // The selection and a second click go, and the selected piece loses its mark.
    void DropSelection();
    // "Premier coup à l'ordinateur" and undo keep the selection without its mark.
    void Unmark() { selectionMarked_ = false; }
    // A hint takes the place of a held piece.
    void Release() { pieceHeld_ = false; }
    // The pieces that must capture are no longer shown (the next action after the press).
    void HideMustCapture() { mustCaptureShown_ = false; }
    // A new game, a position put in place: no selection, no mark, nothing held.
    void Reset();
    // The marks a loaded saved game brought, by place.
    void SetLoadedMarks(const std::vector<Point>& places, const Position& position);
    // A loaded mark goes when its point is emptied.
    void PruneLoadedMarks(const Position& position);

    Point selected() const { return selected_; }
    bool pieceHeld() const { return pieceHeld_; }
    // The selected piece when it belongs to the side to move, else kNoPoint.
    Point ChosenPiece(const Position& position) const;
    // A press on an own piece that may not move, because others must capture, shows them until
    // the next action.
    bool MustCaptureShown(Interaction stage) const {
        return mustCaptureShown_ && stage == Interaction::Select;
    }
    // The pieces that may be picked up now (each once), or the moving piece of an open chain.
    std::vector<Point> MovablePieces(Interaction stage, const Play& play) const;
    // The points the chosen piece may step to now.
    std::vector<Point> Destinations(Interaction stage, const Play& play) const;
    // The pieces drawn marked: the selected piece, the moving piece of an open chain, the two
    // victims of a waiting choice, and the loaded marks (until they are picked up, move or go).
    std::vector<Point> MarkedPoints(const Play& play) const;

  private:
    void Select(Point p, const Position& position);
    bool IsDestination(Point p, Interaction stage, const Play& play) const;

    Point selected_ = kNoPoint;
    // The selected piece is drawn marked; "Premier coup à l'ordinateur" keeps the selection
    // without its mark.
    bool selectionMarked_ = false;
    bool pieceHeld_ = false;
    // A press on a destination of the selected piece, whose release makes the step.
    Point clickTarget_ = kNoPoint;
    bool mustCaptureShown_ = false;
    // The labels of the pieces a loaded saved game marked.
    std::vector<int> loadedMarks_;
};
