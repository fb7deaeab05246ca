/*
 * Advances the match after a finished game: a Riatra loss opens the Vela phase, and from then on
 * only a loss or win by the Vela side changes it.
 */
#include "board/Match.h"

#include <algorithm>

MatchNews RecordGameResult(Match& match, Side loser, Side winner) {
    MatchNews news;
    news.loser = loser;
    news.winner = winner;
    if (!match.velaMatch) {
        match.velaMatch = true;
        match.velaSide = loser;
        match.velaLosses = 0;
        news.kind = MatchNews::Kind::RiatraLost;
        return news;
    }
    if (match.velaSide == loser) {
        match.velaLosses += 1;
        // The third loss gives AllVelaLost with chancesLeft 0; a fourth gives VelaLost, and the
        // max keeps chancesLeft at 0.
        news.kind = match.velaLosses == kVelaChances ? MatchNews::Kind::AllVelaLost
                                                     : MatchNews::Kind::VelaLost;
        news.chancesLeft = std::max(0, kVelaChances - match.velaLosses);
    }
    if (match.velaSide == winner) {
        match.velaMatch = false;
        match.velaSide = std::nullopt;
        match.velaLosses = 0;
        news.kind = MatchNews::Kind::Freed;
    }
    return news;
}
