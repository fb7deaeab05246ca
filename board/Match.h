#pragma once

// The match: a Riatra (ordinary game) and, for the side that loses it, up to three Vela games
// (handicap games) to win it back. The game-end texts are the ones the player sees.

#include <string>

#include "board/SessionState.h"

namespace match_text {
inline constexpr const char* kCaption = "Fin du jeu";
inline constexpr const char* kCommonEnding =
    "\r\nSi vous le souhaitez, vous pouvez sauver le fichier log du jeu (morvelan.log)\r\n"
    "avant de cliquer sur Ok.";
inline constexpr const char* kComputerWon = "Vous avez perdu contre l'ordinateur";
inline constexpr const char* kPersonWon = "Félicitation! vous avez gagné.";
inline constexpr const char* kPersonFreed =
    "Bravo! Vous êtes affranchi du vela face à l'ordinateur";
inline constexpr const char* kComputerFreed = "Vous avez perdu le vela contre l'ordinateur.";
inline constexpr const char* kComputerStuckVela =
    "Plus aucun mouvement possible!\r\nVous avez perdu le Vela.";
inline constexpr const char* kComputerStuckRiatra =
    "Plus aucun mouvement possible!\r\nVous avez gagné le Riatra.";

std::string RiatraLost(char loser);
std::string VelaLost(char loser, int chancesLeft);
std::string AllVelaLost(char loser, char winner);
std::string Freed(char winner);
// A first sentence followed by the common ending.
std::string WithEnding(const std::string& firstSentence);
}  // namespace match_text

// Moves the match on for a finished game, composes the two-player text and returns the loser,
// who moves first in the next game.
char RecordGameResult(SessionState& game, char loser, char winner, std::string& text);
