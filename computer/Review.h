#pragma once

// The review of a game by the Expert: every position the game went through is searched with
// the same fixed budget, and each move gets the Expert's opinion of it.
//
// The budget is a node count by default (kReviewNodes a position, one thread, a fresh table),
// so that a review gives the same marks on every machine; a depth or a time may take its place.
// Each position is searched once, with the game's positions since its last capture and, when
// given, the endgame tables, as the Expert plays. A position with a single legal move is not
// searched: its score is that of the position after the move, seen from the other side; when
// the game stops there, its move is played and the next position judged, while forced, so that
// it is worth where it leads. A position where the game is over scores as the game ended.
//
// A move's evaluation before is the Expert's score of the position before it (the best it
// found), after is its score of the position the move left, both from the mover's side, in
// hundredths of a piece (computer/Expert.h: a won game is kExpertWin less its plies). The move
// is a mistake when it is not the Expert's own choice, is not the only legal move, and loses
// more than kMistakeThreshold: before - after > kMistakeThreshold. These are the Expert's
// opinion at that budget, not the truth: a deeper search may see otherwise.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/Match.h"
#include "board/Move.h"
#include "board/Position.h"
#include "computer/Computer.h"

class Play;

// The nodes each position is searched: a game of 60 moves takes about 3.3 s of processor time
// at release on the machine of the bench (bench/README.md).
constexpr std::uint64_t kReviewNodes = 200000;
// A move that loses more than a piece (in hundredths) is a mistake.
constexpr int kMistakeThreshold = 100;

// A game to review: how it began and its moves, whole, by labels.
struct ReviewedGame {
    // The contents, side to move and orientation before the first move.
    Position start;
    Match match;
    bool velaRestriction = false;
    std::vector<Move> moves;
};

// The game held by play, from the start of its history to its last finished move (a turn in
// progress and a shown move are left out).
ReviewedGame ReviewedGameOf(const Play& play);

// The budget of each position's search: nodes (the default), a depth, or a time; one of them.
struct ReviewBudget {
    std::uint64_t nodes = kReviewNodes;
    int depth = 0;
    int timeMs = 0;
};

// Shared with a running review, from any thread.
struct ReviewControl {
    // Its stop flag stops the review; its node count is the search under way's.
    SearchControl search;
    // The positions searched so far.
    std::atomic<int> positionsDone{0};
};

struct ReviewedMove {
    Move move;
    // The Expert's scores (above), from the mover's side.
    int before = 0;
    int after = 0;
    // The Expert's choice in the position before the move.
    Move best;
    // The only legal move: never a mistake.
    bool forced = false;
    bool mistake = false;
};

struct GameReview {
    // One a move, in the game's order; empty when the review was stopped.
    std::vector<ReviewedMove> moves;
    bool stopped = false;
};

// The positions a review searches: the start and the position after each move.
inline int ReviewPositions(const ReviewedGame& game) {
    return static_cast<int>(game.moves.size()) + 1;
}

// Reviews the game; its moves must be legal from its start. tables may be null; control too.
GameReview ReviewGame(const ReviewedGame& game, const ReviewBudget& budget,
                      std::shared_ptr<const computer_detail::EndgameTables> tables,
                      ReviewControl* control = nullptr);

// A score is a won (or lost) game rather than an evaluation.
bool IsDecisive(int score);
// A score in pieces, rounded to one decimal, as tenths (-150 -> -15); decisive scores keep
// their size.
int ScoreTenths(int score);
