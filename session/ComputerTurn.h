#pragma once

// What the game session and the board view ask of the computer player (which plays side a in
// a game against the computer). The computer library implements it; the view logic and the
// tests only see this interface.

#include "board/ShownMove.h"

class ComputerTurn {
public:
    virtual ~ComputerTurn() = default;

    // The worker procedure, run on the computer's own thread for one turn: plays the turn
    // (search, choice, move line in the log, or the no-move ending and the next game) and then
    // hands the next state ('O' or 'S') to Platform::ReportComputerTurn. After RequestStop the
    // turn ends early: the board is left as it was, nothing is logged and nothing reported.
    virtual void WorkerProcedure() = 0;
    // On the user-interface thread in state 'O': plays the chosen move, records it in the
    // history and releases the search tree.
    virtual void ApplyChosenMove() = 0;
    // Releases the search tree of a chosen move that will not be played.
    virtual void ReleaseTree() = 0;
    // The chosen move of the last turn while its tree exists.
    virtual bool HasChosenMove() const = 0;
    virtual ShownMove ChosenMove() const = 0;
    // Asks a running turn to stop soon (closing the program); safe from any thread.
    virtual void RequestStop() = 0;
    // Clears a stop request before the next turn.
    virtual void ClearStop() = 0;
};
