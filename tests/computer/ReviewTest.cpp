// The review of a game by the Expert: a blunder is marked, a forced move never is, the Expert's
// own moves never are, the same game gives the same review, every budget gives one, and a
// game's start and moves are taken from its history.

#include <gtest/gtest.h>

#include <algorithm>

#include "computer/Review.h"
#include "tests/computer/ExpertTesting.h"

namespace {

using computer_detail::ExpertLegalMoves;

// Side a to move wins within three of its moves; the capture that takes the most pieces gives
// side b a forced win instead (ExpertTest).
const BoardRows kWinThrownAway = {".........", "...a.....", "...bb....", "...a.b...", "..b.a...."};

SearchRequest RequestOn(const Play& play) {
    SearchRequest request = RequestFor(play, Level::Expert);
    request.maxNodes = kReviewNodes;
    return request;
}

// A game from the position: its first move given, then `more` moves of the Expert's own
// choice at the review's budget (while the game goes on).
ReviewedGame GameFrom(const BoardRows& rows, Side toMove, const Move& first, int more) {
    ReviewedGame game;
    game.start = MakePosition(rows, toMove);
    game.match = Match{false, Side::B, 0};
    Play play;
    play.SetMatch(game.match, false);
    play.SetPosition(game.start);
    Move move = first;
    for (int k = 0; k <= more; ++k) {
        game.moves.push_back(move);
        if (play.PlayMove(move).outcome == StepOutcome::GameOver) break;
        const ComputerChoice choice = ChooseComputerMove(RequestOn(play));
        if (choice.kind != ComputerChoice::Kind::Move) break;
        move = choice.move;
    }
    return game;
}

Move GreedyCapture(const BoardRows& rows, Side toMove) {
    const std::vector<Move> moves = ExpertLegalMoves(Request(rows, toMove, Level::Expert));
    return *std::max_element(moves.begin(), moves.end(), [](const auto& x, const auto& y) {
        return x.captured.size() < y.captured.size();
    });
}

TEST(ReviewTest, MarksTheBlunderAndNotTheExpertsOwnMoves) {
    const ReviewedGame game =
        GameFrom(kWinThrownAway, Side::A, GreedyCapture(kWinThrownAway, Side::A), 4);
    ASSERT_GE(game.moves.size(), 2u);
    const GameReview review = ReviewGame(game, ReviewBudget{}, nullptr);
    ASSERT_EQ(review.moves.size(), game.moves.size());
    const ReviewedMove& blunder = review.moves[0];
    EXPECT_TRUE(blunder.mistake);
    EXPECT_TRUE(IsDecisive(blunder.before) && blunder.before > 0) << blunder.before;
    EXPECT_TRUE(IsDecisive(blunder.after) && blunder.after < 0) << blunder.after;
    EXPECT_FALSE(KeyOf(blunder.best) == KeyOf(blunder.move));
    for (std::size_t k = 1; k < review.moves.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(review.moves[k].mistake);
        EXPECT_EQ(KeyOf(review.moves[k].best), KeyOf(review.moves[k].move));
        // A move's after is the next move's before, seen from the other side.
        if (!IsDecisive(review.moves[k].before)) {
            EXPECT_EQ(review.moves[k - 1].after, -review.moves[k].before);
        }
    }
}

TEST(ReviewTest, AForcedMoveIsNeverAMistake) {
    // Side b's only legal move is the capture 40 -> 31 of 22 (capture is compulsory): scored
    // as the position it leaves, never marked.
    const BoardRows kRows = {"....a....", ".........", "....a....", ".........", "....b...."};
    const SearchRequest request = Request(kRows, Side::B, Level::Expert);
    const std::vector<Move> legal = ExpertLegalMoves(request);
    ASSERT_EQ(legal.size(), 1u);
    const ReviewedGame game = GameFrom(kRows, Side::B, legal.front(), 2);
    const GameReview review = ReviewGame(game, ReviewBudget{}, nullptr);
    ASSERT_FALSE(review.moves.empty());
    EXPECT_TRUE(review.moves[0].forced);
    EXPECT_FALSE(review.moves[0].mistake);
    EXPECT_EQ(review.moves[0].before, review.moves[0].after);
}

// A game that ends where the side to move has a single legal move: that last position is worth
// what the forced moves lead to, as if the game had gone on with them.
TEST(ReviewTest, AForcedLastPositionTakesTheValueOfWhereItLeads) {
    const struct {
        const char* name;
        BoardRows rows;
        int origin, destination;
    } cases[] = {
        // 28 -> 20 takes two; b's two replies are forced and a wins.
        {"a win", {".........", "..b.....a", ".......a.", "ba......b", "...a....."}, 28, 20},
        // 32 -> 40 takes nothing; b's reply and a's next are forced, and a is worse off.
        {"an evaluation",
         {"......b..", ".........", "a....b.b.", ".....aa..", ".....b..."},
         32,
         40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReviewedGame game;
        game.start = MakePosition(c.rows, Side::A);
        game.match = Match{false, Side::B, 0};
        Play play;
        play.SetMatch(game.match, false);
        play.SetPosition(game.start);
        for (const Move& move : ExpertLegalMoves(RequestFor(play, Level::Expert)))
            if (move.origin() == c.origin && move.destination() == c.destination)
                game.moves.push_back(move);
        ASSERT_EQ(game.moves.size(), 1u);
        // The same game with its forced moves played on.
        ReviewedGame goneOn = game;
        play.PlayMove(game.moves.front());
        for (std::vector<Move> legal = ExpertLegalMoves(RequestFor(play, Level::Expert));
             legal.size() == 1; legal = ExpertLegalMoves(RequestFor(play, Level::Expert))) {
            goneOn.moves.push_back(legal.front());
            if (play.PlayMove(legal.front()).outcome == StepOutcome::GameOver) break;
        }
        ASSERT_GE(goneOn.moves.size(), 3u);

        const ReviewedMove last = ReviewGame(game, ReviewBudget{}, nullptr).moves.back();
        const ReviewedMove played = ReviewGame(goneOn, ReviewBudget{}, nullptr).moves.front();
        EXPECT_NE(last.after, 0);
        EXPECT_EQ(last.after, played.after);
        EXPECT_EQ(last.before, played.before);
        EXPECT_EQ(last.mistake, played.mistake);
    }
}

TEST(ReviewTest, TheSameGameGivesTheSameReviewAndEveryBudgetGivesOne) {
    const ReviewedGame game =
        GameFrom(kWinThrownAway, Side::A, GreedyCapture(kWinThrownAway, Side::A), 4);
    const auto same = [](const GameReview& x, const GameReview& y) {
        if (x.moves.size() != y.moves.size()) return false;
        for (std::size_t k = 0; k < x.moves.size(); ++k) {
            const ReviewedMove& a = x.moves[k];
            const ReviewedMove& b = y.moves[k];
            if (a.before != b.before || a.after != b.after || a.mistake != b.mistake ||
                a.best.path != b.best.path || a.best.captured != b.best.captured)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(
        same(ReviewGame(game, ReviewBudget{}, nullptr), ReviewGame(game, ReviewBudget{}, nullptr)));

    const struct {
        const char* name;
        ReviewBudget budget;
    } kBudgets[] = {{"nodes", {5000, 0, 0}}, {"depth", {0, 4, 0}}, {"time", {0, 0, 20}}};
    for (const auto& c : kBudgets) {
        SCOPED_TRACE(c.name);
        const GameReview review = ReviewGame(game, c.budget, nullptr);
        EXPECT_FALSE(review.stopped);
        ASSERT_EQ(review.moves.size(), game.moves.size());
        EXPECT_TRUE(review.moves[0].mistake);
    }
}

TEST(ReviewTest, StopsWhenTold) {
    const ReviewedGame game =
        GameFrom(kWinThrownAway, Side::A, GreedyCapture(kWinThrownAway, Side::A), 2);
    ReviewControl control;
    control.search.stop = true;
    const GameReview review = ReviewGame(game, ReviewBudget{}, nullptr, &control);
    EXPECT_TRUE(review.stopped);
    EXPECT_TRUE(review.moves.empty());
    EXPECT_EQ(control.positionsDone, 0);
}

TEST(ReviewTest, TheGameOfAPlayIsItsHistoryFromItsStart) {
    // Three moves from the initial layout, then a chain left open: the game is the three
    // moves from the layout, whatever the board's orientation and the turn in progress.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "upright");
        Play play;
        if (turned) play.TurnBoard();
        const Position start = play.position();
        std::vector<Move> moves;
        for (int k = 0; k < 3; ++k) {
            const std::vector<Move> legal = ExpertLegalMoves(RequestFor(play, Level::Expert));
            moves.push_back(legal.front());
            play.PlayMove(legal.front());
        }
        const ReviewedGame game = ReviewedGameOf(play);
        EXPECT_EQ(BoardString(game.start), BoardString(start));
        EXPECT_EQ(game.start.sideToMove, start.sideToMove);
        EXPECT_EQ(game.start.IsTurned(), turned);
        ASSERT_EQ(game.moves.size(), moves.size());
        for (std::size_t k = 0; k < moves.size(); ++k) {
            EXPECT_EQ(game.moves[k].path, moves[k].path);
            EXPECT_EQ(game.moves[k].captured, moves[k].captured);
            EXPECT_EQ(game.moves[k].side, moves[k].side);
        }
        EXPECT_EQ(ReviewGame(game, ReviewBudget{1000, 0, 0}, nullptr).moves.size(), 3u);
    }
}

}  // namespace
