#pragma once

// The computer player, side a in a game against the computer: a function of its inputs.
//
// It is given a copy of the position (side a to move), the match flags and its level, and
// answers with the move it chooses, or that it has no move, and how many candidate nodes it
// made. It never touches the game, the log or the user: the session runs it on a worker thread
// and, back on the user-interface thread, logs the move, shows it and plays it once the person
// confirms it. Nothing is shared with the worker but a SearchControl: a stop flag, and a node
// count the search publishes as it goes.
//
// The two levels of the program, "Débutant" and "Avancé", search the same tree of candidate
// moves to a depth set by the number of pieces left, score its leaves with the same static
// evaluation and back the scores up by minimax with a shallow alpha-beta cut-off; "Avancé"
// adds to each backed-up score the number of pieces the moves below take. The tree, its order,
// the scores and the tie-breaks are fixed: two searches of one position always choose the same
// move after making the same number of nodes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Level.h"
#include "board/Move.h"
#include "board/Position.h"
#include "board/Rules.h"

class Play;

namespace computer_detail {
class EndgameTables;
struct ExpertMemory;
}  // namespace computer_detail

// What the computer is asked.
struct SearchRequest {
    Position position;
    // The match is in its Vela phase (the Vela side's chains are single captures in the tree
    // only when both this and the restriction are set).
    bool velaMatch = false;
    Handicap handicap;
    Level level = Level::Beginner;

    // Expert only. The search answers within its time budget (a little more to finish its
    // move), or sooner when the stop flag is raised. A depth or node limit (0: none) takes the
    // budget's place and makes it deterministic, whatever the machine's speed.
    int timeBudgetMs = 1000;
    int maxDepth = 0;
    std::uint64_t maxNodes = 0;
    // The threads the search may use, at every level; 1 is the plain sequential search. The
    // chosen move and, at the fixed levels, the node count do not depend on it.
    int threads = 1;
    // Expert only: the positions the game went through since its last capture, before this
    // one, each with its side to move. A line of the search that comes back to one of them is
    // scored as a draw, so the side ahead does not go round in circles. May be left empty.
    std::vector<Position> earlierPositions;
    // Expert only: endgame tables (computer/Endgame.h, loaded once and shared read-only), used
    // in the Riatra phase without the handicap. May be null: the search then goes without.
    std::shared_ptr<const computer_detail::EndgameTables> endgameTables;
    // Expert only: a transposition table the caller keeps from one search to the next
    // (computer/ExpertTable.h), whose entries the next search sees. Null: each search starts
    // afresh, as the program's do.
    std::shared_ptr<computer_detail::ExpertMemory> memory;
};

// Shared with a running search: the only state a worker thread and the window share.
struct SearchControl {
    // Set from any thread: the search returns soon with ComputerChoice::Kind::Stopped.
    std::atomic<bool> stop{false};
    // The nodes made so far, published by the search a few times a second at least (relaxed).
    std::atomic<std::uint64_t> nodes{0};
    // At "Débutant" and "Avancé": the root candidates whose search is over and their number,
    // published as the search goes (relaxed); both stay 0 until the root is listed, and at
    // "Expert".
    std::atomic<int> candidatesDone{0};
    std::atomic<int> candidatesTotal{0};
};

struct ComputerChoice {
    enum class Kind {
        Move,     // `move` is the chosen move
        NoMove,   // the side to move has no legal move
        Stopped,  // the stop flag was raised: nothing was chosen
    };
    Kind kind = Kind::NoMove;
    // The captured points are in the order they are taken: the latest step's victims first,
    // the farthest first within a step.
    Move move;
    // With all 44 pieces on the board the computer plays a fixed opening capture onto the
    // centre point instead of searching, when the position offers one.
    bool openingCapture = false;
    // That opening is the step from 23, which also withdraws: the program tells the person
    // which pieces it removes.
    bool openingNamesVictims = false;
    // Candidate nodes made (the root not counted).
    std::uint64_t nodes = 0;
    // Expert: the deepest iteration it completed.
    int depthReached = 0;

    // For analysis: every root candidate's backed-up score, in the order of the candidates.
    struct RootScore {
        std::int32_t score;
        int origin;
        int destination;
        int victims;
    };
    std::vector<RootScore> rootScores;
};

// What the computer is asked for the side to move of a game: a copy of its position, its
// match flags and handicap, the level, and the positions since its last capture. The limits
// and threads are left at their defaults.
SearchRequest RequestFor(const Play& play, Level level);

// The computer's move on `request.position`: side a to move at "Débutant" and "Avancé"; either
// side at "Expert", which also answers the person's request for a hint. `control` may be null.
ComputerChoice ChooseComputerMove(const SearchRequest& request, SearchControl* control = nullptr);

// The depth schedule: the deepest ply expanded, from the pieces on the board at the turn.
int SearchDepthFor(int pieces, bool velaRestriction);

// The candidate moves of the side to move of `request.position`, in the computer's order (for
// analysis).
std::vector<Move> RootCandidates(const SearchRequest& request);
// The number of nodes at each ply 1..depth of the full candidate tree from the position.
std::vector<std::uint64_t> CountTree(const SearchRequest& request, int depth);
