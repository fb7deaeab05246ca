// The review of a game: its positions replayed through Play, each searched by the Expert, and
// each move's scores and mark.

#include "computer/Review.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "board/Play.h"
#include "computer/Expert.h"

using computer_detail::kExpertWin;
using computer_detail::kExpertWonBound;

namespace {

// One position of the game as the Expert sees it, from its side to move.
struct Opinion {
    int score = 0;
    std::optional<Move> best;  // none where the game is over
    bool forced = false;       // a single legal move: score still to come from the next one
};

// A child's score seen from its parent: the other side's, a won game one ply further away.
int FromParent(int childScore) {
    if (childScore >= kExpertWonBound) return -(childScore - 1);
    if (childScore <= -kExpertWonBound) return -(childScore + 1);
    return -childScore;
}

bool SameMove(const Move& a, const Move& b) {
    if (a.origin() != b.origin() || a.destination() != b.destination()) return false;
    std::vector<int> x = a.captured;
    std::vector<int> y = b.captured;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

Opinion Judge(SearchRequest request, Side toMove, const ReviewBudget& budget,
              ReviewControl* control) {
    // A game over leaves the side that has lost, or the next game's, to move: the side after
    // the last move is judged.
    request.position.sideToMove = toMove;
    request.level = Level::Expert;
    request.threads = 1;
    request.maxNodes = budget.nodes;
    request.maxDepth = budget.depth;
    if (budget.timeMs > 0) request.timeBudgetMs = budget.timeMs;
    Opinion opinion;
    const std::vector<Move> legal = computer_detail::ExpertLegalMoves(request);
    if (legal.empty()) {
        opinion.score = computer_detail::NoMoveScore(computer_detail::NodeOf(request),
                                                     computer_detail::RulesOf(request), 0);
        return opinion;
    }
    if (legal.size() == 1) {
        opinion.best = legal.front();
        opinion.forced = true;
        return opinion;
    }
    const ComputerChoice choice =
        ChooseComputerMove(request, control != nullptr ? &control->search : nullptr);
    if (choice.kind != ComputerChoice::Kind::Move) return opinion;  // stopped
    assert(!choice.rootScores.empty());
    opinion.best = choice.move;
    opinion.score = choice.rootScores.front().score;
    return opinion;
}

bool Stopped(const ReviewControl* control) {
    return control != nullptr && control->search.stop.load(std::memory_order_relaxed);
}

// The value of a forced position that the game does not go on from: its single move is played,
// and what follows judged, for as long as the side to move has a single legal move; a position
// met again on the way is a draw, as the Expert scores a line that comes back. Seen from the
// side to move in the forced position; none when stopped.
std::optional<int> ForcedLineScore(
    Play play, Move move, const ReviewBudget& budget,
    const std::shared_ptr<const computer_detail::EndgameTables>& tables, ReviewControl* control) {
    std::vector<Position> met{play.position()};
    std::vector<Opinion> line;
    for (;;) {
        play.PlayMove(move);
        SearchRequest request = RequestFor(play, Level::Expert);
        request.endgameTables = tables;
        line.push_back(Judge(request, Other(move.side), budget, control));
        if (Stopped(control)) return std::nullopt;
        Opinion& reached = line.back();
        if (!reached.forced) break;
        if (std::find(met.begin(), met.end(), play.position()) != met.end()) {
            reached.score = 0;
            break;
        }
        met.push_back(play.position());
        move = *reached.best;
    }
    int score = line.back().score;
    for (std::size_t k = line.size() - 1; k-- > 0;) score = FromParent(score);
    return FromParent(score);
}

}  // namespace

ReviewedGame ReviewedGameOf(const Play& play) {
    Play start = play;
    if (start.TurnInProgress()) start.AbandonTurn();
    ReviewedGame game;
    for (const MoveRecord& record : start.history().Records()) {
        if (!record.end) continue;
        Move move{record.side, record.path, record.captured};
        if (move.path.empty()) move.path = {record.start, *record.end};
        game.moves.push_back(std::move(move));
    }
    // A shown move counts as one of the moves undo takes back.
    if (!start.history().IsEmpty())
        start.Undo(start.history().Count() + (start.shownMove() ? 1 : 0));
    game.start = start.position();
    game.match = start.match();
    game.velaRestriction = start.game().velaRestriction();
    return game;
}

GameReview ReviewGame(const ReviewedGame& game, const ReviewBudget& budget,
                      std::shared_ptr<const computer_detail::EndgameTables> tables,
                      ReviewControl* control) {
    Play play;
    play.SetMatch(game.match, game.velaRestriction);
    play.SetPosition(game.start);
    std::vector<Opinion> opinions;
    Side toMove = game.start.sideToMove;
    for (std::size_t k = 0;; ++k) {
        if (Stopped(control)) return {{}, true};
        SearchRequest request = RequestFor(play, Level::Expert);
        request.endgameTables = tables;
        opinions.push_back(Judge(request, toMove, budget, control));
        if (Stopped(control)) return {{}, true};
        if (control != nullptr) control->positionsDone.fetch_add(1, std::memory_order_relaxed);
        if (k == game.moves.size()) break;
        const Move& move = game.moves[k];
        assert(move.side == play.position().sideToMove);
        play.PlayMove(move);
        toMove = Other(move.side);
    }
    // The last position has no later one in the game: when forced, it is worth where its
    // forced moves lead.
    if (opinions.back().forced) {
        const std::optional<int> score =
            ForcedLineScore(play, *opinions.back().best, budget, tables, control);
        if (!score) return {{}, true};
        opinions.back().score = *score;
    }
    // A single legal move is worth what the position after it is worth.
    for (std::size_t k = opinions.size() - 1; k-- > 0;)
        if (opinions[k].forced) opinions[k].score = FromParent(opinions[k + 1].score);

    GameReview review;
    for (std::size_t k = 0; k < game.moves.size(); ++k) {
        ReviewedMove reviewed;
        reviewed.move = game.moves[k];
        reviewed.before = opinions[k].score;
        reviewed.after = FromParent(opinions[k + 1].score);
        reviewed.best = *opinions[k].best;
        reviewed.forced = opinions[k].forced;
        reviewed.mistake = !reviewed.forced && !SameMove(reviewed.move, reviewed.best) &&
                           reviewed.before - reviewed.after > kMistakeThreshold;
        review.moves.push_back(std::move(reviewed));
    }
    return review;
}

bool IsDecisive(int score) {
    return std::abs(score) >= kExpertWonBound;
}

int ScoreTenths(int score) {
    const int tenths = (std::abs(score) + 5) / 10;
    return score < 0 ? -tenths : tenths;
}
