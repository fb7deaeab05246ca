#include "board/Match.h"

#include <algorithm>
#include <cstdio>

namespace match_text {

namespace {
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}
}  // namespace

std::string RiatraLost(char loser) {
    return Format(
        "Le joueur '%c' est vaincu au Riatra, il doit affranchir les Vela pour rattraper le "
        "jeu.",
        loser);
}

std::string VelaLost(char loser, int chancesLeft) {
    return Format(
        "le joueur '%c' est vaincu au Vela, il possède encore %d chances pour rattraper le jeu.",
        loser, chancesLeft);
}

std::string AllVelaLost(char loser, char winner) {
    return Format(
        "'%c' est vaincu à tous les Vela, le Joueur '%c' a donc gagné au jeu de Morvelan.", loser,
        winner);
}

std::string Freed(char winner) {
    return Format("Bravo, Le joueur '%c' est affranchi du Vela, on recommence le Riatra.", winner);
}

std::string WithEnding(const std::string& firstSentence) {
    return firstSentence + kCommonEnding;
}

}  // namespace match_text

char RecordGameResult(SessionState& game, char loser, char winner, std::string& text) {
    if (game.velaMatch == 0) {
        game.velaMatch = 1;
        game.velaSide = loser;
        game.velaLosses = 0;
        text = match_text::RiatraLost(loser);
        return loser;
    }
    if (game.velaSide == loser) {
        game.velaLosses += 1;
        if (game.velaLosses == 3)
            text = match_text::AllVelaLost(loser, winner);
        else  // never a negative number of chances once the match is lost
            text = match_text::VelaLost(loser, std::max(0, 3 - game.velaLosses));
    }
    if (game.velaSide == winner) {
        game.velaMatch = 0;
        game.velaSide = kEmpty;
        game.velaLosses = 0;
        text = match_text::Freed(winner);
    }
    return loser;
}
