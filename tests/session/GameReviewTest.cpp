// "Analyser la partie": the Expert's review of the game's moves on a thread of its own, its
// results by move and the better move of a mistake, its progress in the guidance, and what stops
// it: the command again, Échap, a move played, an undo; a given-up review hands nothing over.

#include <chrono>
#include <thread>

#include "tests/session/SessionTesting.h"

namespace {

// Side a on 0, side b on 44: plain steps only.
constexpr BoardRows kPlainRows = {"a........", ".........", ".........", ".........", "........b"};

class GameReviewTest : public SessionTest {
  protected:
    GameReviewTest() {
        session.SetReviewFunction([this](const ReviewedGame& game,
                                         std::shared_ptr<const computer_detail::EndgameTables>,
                                         ReviewControl* control) {
            // On the reviewer's thread: the test reads these only after joining it.
            reviewed = game;
            if (waitForStop) {
                while (!control->search.stop.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return GameReview{{}, true};
            }
            control->positionsDone = ReviewPositions(game);
            return scripted;
        });
        Place(kPlainRows, Side::B);
        Drag(44, 43);
        Drag(0, 1);
    }

    // Lets the reviewer's thread end and runs what it handed over.
    int FinishReview() {
        session.JoinReviewer();
        return platform.RunPosted();
    }

    // Its first move fine, its second a mistake: 1 -> 10 was better.
    GameReview Script() const {
        GameReview review;
        review.moves.push_back(
            {Move{Side::B, {44, 43}, {}}, 20, 10, Move{Side::B, {44, 43}, {}}, false, false});
        review.moves.push_back(
            {Move{Side::A, {0, 1}, {}}, -10, -150, Move{Side::A, {0, 10}, {}}, false, true});
        return review;
    }

    ReviewedGame reviewed;
    GameReview scripted = Script();
    bool waitForStop = false;
};

TEST_F(GameReviewTest, ReviewsTheGamesMovesAndGivesEachItsResult) {
    EXPECT_TRUE(session.IsCommandEnabled(Command::Review));
    waitForStop = true;
    Do(Command::Review);
    EXPECT_TRUE(session.IsReviewing());
    EXPECT_EQ(session.ReviewPositions(), 3);
    EXPECT_NE(session.GuidanceText().find(" \u2014 Analyse de l'Expert : position 1 sur 3"),
              std::string::npos)
        << session.GuidanceText();
    // The board answers meanwhile, and the command stops the review.
    EXPECT_EQ(state(), Interaction::Select);
    Do(Command::Review);
    EXPECT_FALSE(session.IsReviewing());
    FinishReview();
    EXPECT_EQ(session.ReviewedMoves(), nullptr);

    waitForStop = false;
    Do(Command::Review);
    EXPECT_EQ(FinishReview(), 1);
    EXPECT_FALSE(session.IsReviewing());
    EXPECT_EQ(BoardString(reviewed.start), BoardString(MakePosition(kPlainRows, Side::B)));
    EXPECT_EQ(reviewed.start.sideToMove, Side::B);
    ASSERT_EQ(reviewed.moves.size(), 2u);
    EXPECT_EQ(reviewed.moves[1].path, (std::vector<int>{0, 1}));
    ASSERT_NE(session.ReviewedMoves(), nullptr);
    EXPECT_EQ(session.ReviewedMoves()->size(), 2u);
    EXPECT_EQ(session.GuidanceText().find("Analyse"), std::string::npos);

    // The better move of the mistake only, by places.
    EXPECT_FALSE(session.BetterMove(0));
    EXPECT_FALSE(session.BetterMove(2));
    const std::optional<ShownMove> better = session.BetterMove(1);
    ASSERT_TRUE(better);
    EXPECT_EQ(better->origin, At(0));
    EXPECT_EQ(better->destination, At(10));
    EXPECT_EQ(better->path, (std::vector<Point>{At(0), At(10)}));

    // A move played after the review keeps it; an undo that takes a reviewed move back drops it.
    Drag(43, 42);
    EXPECT_NE(session.ReviewedMoves(), nullptr);
    // Looking back at the mistake, the board draws the better move as it draws a hint; at
    // another move, none.
    session.ShowPastMove(1);
    ASSERT_TRUE(session.View().hint);
    EXPECT_EQ(session.View().hint->path, better->path);
    session.ShowPastMove(0);
    EXPECT_FALSE(session.View().hint);
    session.ShowPresent();
    EXPECT_FALSE(session.View().hint);
    Do(Command::UndoMove);
    EXPECT_NE(session.ReviewedMoves(), nullptr);
    Do(Command::UndoMove);
    EXPECT_EQ(session.ReviewedMoves(), nullptr);
}

TEST_F(GameReviewTest, AMoveAnUndoOrEchapStopsItAndNothingIsHandedOver) {
    waitForStop = true;
    const struct {
        const char* name;
        std::function<void()> act;
    } kStops[] = {
        {"a move", [this] { Drag(0, 1); }},
        {"an undo", [this] { Do(Command::UndoMove); }},
        {"a new game", [this] { Do(Command::NewGame); }},
        {"Échap", [this] { KeyUp(Key::Escape); }},
    };
    for (const auto& c : kStops) {
        SCOPED_TRACE(c.name);
        Place(kPlainRows, Side::B);
        Drag(44, 43);
        Do(Command::Review);
        ASSERT_TRUE(session.IsReviewing());
        c.act();
        ASSERT_FALSE(session.IsReviewing());
        FinishReview();
        EXPECT_EQ(session.ReviewedMoves(), nullptr);
    }
    // Nothing to review: no move yet.
    Do(Command::NewGame);
    EXPECT_FALSE(session.IsCommandEnabled(Command::Review));
}

// Échap stops the review first, before it plays a computer move on show (the panel says so);
// the next Échap plays the move.
TEST_F(GameReviewTest, EchapStopsTheReviewBeforeItPlaysTheComputersMove) {
    waitForStop = true;
    PlayAgainstTheComputer();
    choices.push_back(MoveChoice(1, 2));
    Drag(43, 42);
    FinishComputerTurn();
    ASSERT_EQ(state(), Interaction::MoveShown);
    Do(Command::Review);
    ASSERT_TRUE(session.IsReviewing());
    KeyUp(Key::Escape);
    EXPECT_FALSE(session.IsReviewing());
    EXPECT_EQ(state(), Interaction::MoveShown);
    EXPECT_EQ(ContentAt(1), Content::A);
    FinishReview();
    KeyUp(Key::Escape);
    EXPECT_EQ(state(), Interaction::Select);
    EXPECT_EQ(ContentAt(2), Content::A);
}

TEST_F(GameReviewTest, TheExpertsReviewRunsBesideTheBoardAndStops) {
    // The real review at a small budget, on its thread, then stopped in the middle of another.
    session.SetReviewFunction([](const ReviewedGame& game,
                                 std::shared_ptr<const computer_detail::EndgameTables> tables,
                                 ReviewControl* control) {
        return ReviewGame(game, ReviewBudget{2000, 0, 0}, std::move(tables), control);
    });
    Do(Command::Review);
    FinishReview();
    ASSERT_NE(session.ReviewedMoves(), nullptr);
    EXPECT_EQ(session.ReviewedMoves()->size(), 2u);
    session.SetReviewFunction([](const ReviewedGame& game,
                                 std::shared_ptr<const computer_detail::EndgameTables> tables,
                                 ReviewControl* control) {
        return ReviewGame(game, ReviewBudget{}, std::move(tables), control);
    });
    Do(Command::Review);
    Do(Command::Review);
    FinishReview();
    EXPECT_EQ(session.ReviewedMoves(), nullptr);
}

TEST(ReviewText, EvaluationsAndTheMistakesBetterMove) {
    const struct {
        int score;
        const char* text;
    } kScores[] = {{0, "0,0"},
                   {4, "0,0"},
                   {150, "+1,5"},
                   {-35, "\u22120,4"},
                   {29990, "partie gagnée"},
                   {-29990, "partie perdue"}};
    for (const auto& c : kScores) EXPECT_EQ(text::EvaluationText(c.score), c.text) << c.score;
    EXPECT_EQ(text::ReviewProgress(12, 61), "Analyse de l'Expert : position 12 sur 61");
    const ReviewedMove mistake{Move{Side::A, {12, 2}, {22, 32}},      29990, -120,
                               Move{Side::A, {40, 31, 30}, {22, 21}}, false, true};
    EXPECT_EQ(text::ReviewedMoveText(mistake),
              "Selon l'Expert, pour Jaune : partie gagnée avant ce coup, \u22121,2 après (en "
              "pions).\nUne erreur : mieux valait 40 \u2192 31 \u2192 30, qui prend 2 pions.");
    const ReviewedMove forced{Move{Side::B, {40, 31}, {22}}, 0,    0,
                              Move{Side::B, {40, 31}, {22}}, true, false};
    EXPECT_EQ(text::ReviewedMoveText(forced),
              "Selon l'Expert, pour Marron : 0,0 avant ce coup, 0,0 après (en pions).\nCoup forcé "
              ": le seul possible.");
}

}  // namespace
