#pragma once

// The plain state of the running game and match, read by the rules and the computer player.
// The game session builds on it with the log, the platform and the game's operations.

#include <cstdint>

#include "board/MoveHistory.h"

struct SessionState {
    // Match: Riatra phase (0) or Vela phase (1), and the handicap of the running game.
    std::uint8_t velaMatch = 0;
    std::uint8_t velaRestriction = 0;
    // The side that lost the Riatra and must free itself; 'V' once freed.
    char velaSide = 'b';
    // Vela games lost by velaSide in the running Vela phase.
    std::int16_t velaLosses = 0;
    char sideToMove = 'b';
    MoveHistory history;
    // 'M' against the computer (which plays side a), '2' two players at one board.
    char mode = 'M';
    std::uint8_t beginnerLevel = 1;  // 1 "Débutant", 0 "Avancé"
    std::uint8_t middleRowVariant = 0;
    std::uint8_t numbering = 0;
    // The piece a person is moving, marked while selected or moving.
    BoardPoint* selected = nullptr;
};
