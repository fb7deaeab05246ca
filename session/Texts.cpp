#include "session/Texts.h"

#include <cstdio>

namespace text {

namespace {
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}
}  // namespace

std::string MatchNewsSentence(const MatchNews& news) {
    const char loser = Letter(news.loser);
    const char winner = Letter(news.winner);
    switch (news.kind) {
        case MatchNews::Kind::RiatraLost:
            return Format(
                "Le joueur '%c' est vaincu au Riatra, il doit affranchir les Vela pour rattraper "
                "le jeu.",
                loser);
        case MatchNews::Kind::VelaLost:
            return Format(
                "le joueur '%c' est vaincu au Vela, il possède encore %d chances pour rattraper "
                "le jeu.",
                loser, news.chancesLeft);
        case MatchNews::Kind::AllVelaLost:
            return Format(
                "'%c' est vaincu à tous les Vela, le Joueur '%c' a donc gagné au jeu de Morvelan.",
                loser, winner);
        case MatchNews::Kind::Freed:
            return Format("Bravo, Le joueur '%c' est affranchi du Vela, on recommence le Riatra.",
                          winner);
        case MatchNews::Kind::None:
            break;
    }
    return std::string();
}

}  // namespace text
