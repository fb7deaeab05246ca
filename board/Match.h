#pragma once

// The match: games are Riatra (ordinary games) until a side loses one. That side must then win
// back a Vela: the following games are Vela games, played under the handicap, until it wins
// one (it is freed and the match starts again with a Riatra) or has lost three of them. After
// the third loss the match is announced as lost, but the Vela phase goes on and the losses
// keep counting.

#include <optional>

#include "board/Side.h"

constexpr int kVelaChances = 3;

struct Match {
    // The match is in its Vela phase.
    bool velaMatch = false;
    // The side that lost the Riatra and must free itself; none once freed. Side b at the start.
    std::optional<Side> velaSide = Side::B;
    // Vela games lost by the Vela side in the running Vela phase.
    int velaLosses = 0;
};

// What a finished game did to the match, for the two-player message.
struct MatchNews {
    enum class Kind {
        None,         // nothing to say (a Vela phase without a Vela side)
        RiatraLost,   // the loser must now win back a Vela
        VelaLost,     // the Vela side lost a Vela game and has chancesLeft
        AllVelaLost,  // the Vela side lost its third Vela game: the winner has won the match
        Freed,        // the Vela side won and is freed; the Riatra starts again
    };
    Kind kind = Kind::None;
    Side loser = Side::A;
    Side winner = Side::B;
    int chancesLeft = 0;  // never negative
};

// Moves the match on for a game that `loser` lost to `winner`. The loser moves first in the
// next game.
MatchNews RecordGameResult(Match& match, Side loser, Side winner);
