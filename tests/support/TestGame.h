#pragma once

// A whole game without a window: the board, a session on the scripted platform, logs in a
// scratch folder and a clock that moves on one second per log, so that every log has a name
// of its own.

#include <ctime>

#include "session/GameSession.h"
#include "tests/support/BoardText.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TempDir.h"

struct TestGame {
    explicit TestGame(char mode = '2') {
        session.logFile.SetDirectory(logs.path());
        session.logFile.SetClock([this] { return clock++; });
        session.Initialise();
        session.mode = mode;
        session.PrepareBoard();
    }

    // Puts a position on the board with the side to move and fresh movable pieces.
    void Position(const BoardRows& rows, char side) {
        SetBoard(board, rows);
        session.sideToMove = side;
        session.rules.ClearPath();
        session.rules.ComputeMovable();
    }

    std::time_t clock = 1551794829;  // 5 March 2019, 14:07:09 UTC
    TempDir logs;
    FakePlatform platform;
    Board board;
    GameSession session{board, platform};
};
