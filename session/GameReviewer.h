#pragma once

// "Analyse" -> "Analyser la partie": the Expert's review of the running game (computer/Review.h)
// on a thread of its own, while the board goes on answering. The thread works on a copy of the
// game's moves and shares nothing with the user-interface thread but a ReviewControl (the stop
// flag and the positions done) and the hand-over of the result through the platform. Each run
// holds a ticket: a result handed over after its run was given up is ignored.
//
// The result belongs to the moves it reviewed: it stays while the game's finished moves begin
// with them (the moves played since are not reviewed), and goes once they no longer do (an
// undo, a new game, a load). A run is given up as soon as the game's moves differ from the
// ones it reviews: a move played during the review cancels it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "computer/Review.h"
#include "session/Platform.h"

class GameReviewer {
  public:
    // The review as a function: the real one (at kReviewNodes a position) by default; tests
    // give a script.
    using ReviewFunction = std::function<GameReview(
        const ReviewedGame&, std::shared_ptr<const computer_detail::EndgameTables>,
        ReviewControl*)>;

    explicit GameReviewer(Platform& platform);
    ~GameReviewer();
    GameReviewer(const GameReviewer&) = delete;
    GameReviewer& operator=(const GameReviewer&) = delete;

    void SetReviewFunction(ReviewFunction review) { review_ = std::move(review); }
    void SetEndgameTables(std::shared_ptr<const computer_detail::EndgameTables> tables) {
        tables_ = std::move(tables);
    }

    // Starts reviewing the game (after a run before it has ended), forgetting the last result;
    // `finished` runs on the user-interface thread once the result is in.
    void Start(ReviewedGame game, std::function<void()> finished);
    // Gives the running review up: it is told to stop and its result will be ignored.
    void GiveUp();
    // Waits for the thread of the last run (tests; a given-up run ends soon).
    void Join();
    // Gives up and waits: nothing is handed over afterwards.
    void Shutdown();

    // The game's finished moves now: a running review of other moves is given up, a result of
    // moves they no longer begin with is dropped. True when either happened.
    bool Follow(const std::vector<Move>& moves);

    bool Running() const { return running_; }
    // The positions the running review has searched, and their number (0 when none runs).
    int PositionsDone() const;
    int Positions() const { return running_ ? ReviewPositions(game_) : 0; }
    // The last review's result, while it holds (above).
    const std::optional<GameReview>& result() const { return result_; }

  private:
    void TakeBack(std::uint64_t ticket, GameReview review, const std::function<void()>& finished);

    Platform& platform_;
    ReviewFunction review_;
    std::shared_ptr<const computer_detail::EndgameTables> tables_;
    std::thread thread_;
    std::shared_ptr<ReviewControl> control_;
    std::uint64_t ticket_ = 0;
    bool running_ = false;
    // The game reviewed, or being reviewed.
    ReviewedGame game_;
    std::optional<GameReview> result_;
};

namespace text {

// After the guidance while the review runs: "Analyse de l'Expert : position 12 sur 61".
std::string ReviewProgress(int done, int total);
// A move's mark in the move list: "?" after a mistake, nothing otherwise.
inline constexpr const char* kMistakeMark = "?";
// A reviewed move's tooltip: the Expert's evaluations, and for a mistake its better move.
std::string ReviewedMoveText(const ReviewedMove& move);
// An evaluation in pieces as the program shows it: "+1,5", "−0,3", "0,0", "gagnée", "perdue".
std::string EvaluationText(int score);

}  // namespace text
