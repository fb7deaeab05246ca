/*
 * Runs the Expert's review of a game on a worker thread and turns its findings into French texts.
 * Start gives up any earlier run, waits for its thread and launches a new one on a copy of the
 * game. The result posted back through the platform is kept only when its ticket is current and
 * the run was not stopped. Follow compares the game's finished moves with the reviewed ones to
 * cancel a run or drop a stale result. The text functions turn scores and moves into the tooltip
 * and progress strings.
 */
#include "session/GameReviewer.h"

#include <cstdlib>

namespace {

bool SameMoves(const Move& a, const Move& b) {
    return a.side == b.side && a.path == b.path && a.captured == b.captured;
}

// The first moves of `moves` are `begin`.
bool BeginsWith(const std::vector<Move>& moves, const std::vector<Move>& begin) {
    // A prefix longer than the moves cannot match, and an empty prefix matches any moves.
    if (begin.size() > moves.size()) return false;
    for (std::size_t k = 0; k < begin.size(); ++k)
        if (!SameMoves(moves[k], begin[k])) return false;
    return true;
}

}  // namespace

GameReviewer::GameReviewer(Platform& platform)
    : platform_(platform),
      review_([](const ReviewedGame& game,
                 std::shared_ptr<const computer_detail::EndgameTables> tables,
                 ReviewControl* control) {
          return ReviewGame(game, ReviewBudget{}, std::move(tables), control);
      }) {}

GameReviewer::~GameReviewer() {
    Shutdown();
}

void GameReviewer::Start(ReviewedGame game, std::function<void()> finished) {
    // The earlier run is told to stop and its ticket made old first, so the join below waits only
    // for it to wind down and its late result is ignored.
    GiveUp();
    // A run given up before this one was told to stop: it ends soon.
    Join();
    // The old result goes at once, so result() stays empty while the new run works.
    result_.reset();
    game_ = std::move(game);
    control_ = std::make_shared<ReviewControl>();
    const std::uint64_t ticket = ++ticket_;
    running_ = true;
    thread_ = std::thread([this, game = game_, tables = tables_, control = control_,
                           review = review_, ticket, finished = std::move(finished)] {
        GameReview result = review(game, tables, control.get());
        platform_.PostToUserInterface([this, ticket, result = std::move(result), finished] {
            TakeBack(ticket, result, finished);
        });
    });
}

void GameReviewer::TakeBack(std::uint64_t ticket, GameReview review,
                            const std::function<void()>& finished) {
    if (ticket != ticket_ || !running_) return;
    running_ = false;
    Join();
    // A stopped review leaves result_ empty, yet finished still runs so the view is refreshed.
    if (!review.stopped) result_ = std::move(review);
    finished();
}

void GameReviewer::GiveUp() {
    if (control_) control_->search.stop.store(true);
    ++ticket_;
    running_ = false;
}

void GameReviewer::Join() {
    if (thread_.joinable()) thread_.join();
}

void GameReviewer::Shutdown() {
    GiveUp();
    Join();
}

bool GameReviewer::Follow(const std::vector<Move>& moves) {
    bool changed = false;
    // A run goes on only while the moves are exactly the ones it reviews: with 12 moves under
    // review, a 13th move played gives it up.
    if (running_ && !(moves.size() == game_.moves.size() && BeginsWith(moves, game_.moves))) {
        GiveUp();
        changed = true;
    }
    // A result outlives moves played since: with 12 moves reviewed and 14 played it stays, while
    // an undo back to 11 moves drops it.
    if (result_ && !BeginsWith(moves, game_.moves)) {
        result_.reset();
        changed = true;
    }
    return changed;
}

int GameReviewer::PositionsDone() const {
    return running_ ? control_->positionsDone.load(std::memory_order_relaxed) : 0;
}

namespace text {

namespace {

constexpr const char* kArrow = " \u2192 ";
constexpr const char* kMinus = "\u2212";

const char* ColourOf(Side side) {
    return side == Side::A ? "Jaune" : "Marron";
}

// "30 → 21, qui prend 2 pions".
std::string MoveText(const Move& move) {
    std::string text;
    for (std::size_t i = 0; i < move.path.size(); ++i) {
        if (i > 0) text += kArrow;
        text += std::to_string(move.path[i]);
    }
    const std::size_t taken = move.captured.size();
    // One capture reads "pion", two or more "pions"; a move without captures gets no suffix.
    if (taken > 0)
        text += ", qui prend " + std::to_string(taken) + (taken == 1 ? " pion" : " pions");
    return text;
}

}  // namespace

std::string ReviewProgress(int done, int total) {
    return "Analyse de l'Expert : position " + std::to_string(done) + " sur " +
           std::to_string(total);
}

std::string EvaluationText(int score) {
    if (IsDecisive(score)) return score > 0 ? "partie gagnée" : "partie perdue";
    const int tenths = ScoreTenths(score);
    // Zero gets no sign, so a tenths value of 0 reads "0,0".
    const std::string sign = tenths > 0 ? "+" : tenths < 0 ? kMinus : "";
    // The sign is added separately, so the digits come from the absolute value: tenths 15 give
    // "+1,5", tenths -3 give "−0,3".
    return sign + std::to_string(std::abs(tenths) / 10) + "," +
           std::to_string(std::abs(tenths) % 10);
}

std::string ReviewedMoveText(const ReviewedMove& move) {
    std::string text = std::string("Selon l'Expert, pour ") + ColourOf(move.move.side) + " : " +
                       EvaluationText(move.before) + " avant ce coup, " +
                       EvaluationText(move.after) + " après (en pions).";
    if (move.forced) text += "\nCoup forcé : le seul possible.";
    if (move.mistake) text += "\nUne erreur : mieux valait " + MoveText(move.best) + ".";
    return text;
}

}  // namespace text
