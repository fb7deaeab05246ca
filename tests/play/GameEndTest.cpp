// How games end, played through the session: the last piece taken, a side left without a
// movable piece, the Vela handicap lifted, and the log line of a long chain.

#include <gtest/gtest.h>

#include <functional>

#include "records/SavedGame.h"
#include "tests/session/SessionTesting.h"

namespace {

// One approach step takes the last piece of the other side.
constexpr BoardRows kLastPieceOfA = {"....a....", ".........", "....b....", ".........",
                                     "bbbbbbbbb"};
constexpr BoardRows kLastPieceOfB = {"aaaaaaaaa", ".........", "....a....", ".........",
                                     "....b...."};

struct MatchCase {
    const char* name;
    Mode mode;
    Match before;
    Side loser;  // the side that loses its last piece
    std::string message;
    Match after;
};

class MatchTableTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTableTest, LastPieceTaken) {
    const MatchCase& c = GetParam();
    TestSession t;
    t.session.SetMode(c.mode);
    t.session.SetMatch(c.before, false);
    const std::string firstLog = t.LogPath();
    if (c.loser == Side::A) {
        t.Place(kLastPieceOfA, Side::B);
        t.Drag(22, 13);
    } else {
        t.Place(kLastPieceOfB, Side::A);
        t.Drag(22, 31);
    }
    const auto& messages = t.platform.messages;
    // When the computer has lost, the person is told to play its first move.
    const bool personPlaysFirst = c.mode == Mode::AgainstComputer && c.loser == Side::A;
    ASSERT_EQ(messages.size(), personPlaysFirst ? 2u : 1u);
    // The ending names the log of the game that ended.
    EXPECT_EQ(messages[0].text, c.message + TestSession::Ending(firstLog));
    EXPECT_EQ(messages[0].caption, "Fin du jeu");
    EXPECT_EQ(messages[0].owner, Platform::Owner::None);
    if (personPlaysFirst) {
        EXPECT_EQ(messages[1].text, "Exécutez le premier coup à faire jouer par l'ordinateur.");
    }
    const Game& game = t.session.game();
    EXPECT_EQ(game.match().velaMatch, c.after.velaMatch);
    EXPECT_EQ(game.velaRestriction(), c.after.velaMatch);
    EXPECT_EQ(game.match().velaSide, c.after.velaSide);
    EXPECT_EQ(game.match().velaLosses, c.after.velaLosses);
    // The loser moves first in a fresh game with an empty history and a new log; the finished
    // game's log ends with the winning move.
    EXPECT_EQ(game.position().sideToMove, c.loser);
    EXPECT_EQ(t.Shown(), Rows(kInitialRows));
    EXPECT_TRUE(game.history().IsEmpty());
    EXPECT_EQ(t.session.selected(), kNoPoint);
    EXPECT_EQ(t.state(), Interaction::Select);
    EXPECT_NE(t.LogPath(), firstLog);
    const std::vector<std::string> finished = SplitLog(ReadBytes(firstLog));
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished.back(), c.loser == Side::A ? "joueur b: 22->13:4," : "joueur a: 22->31:40,");
}

std::string RiatraLost(char loser) {
    return std::string("Le joueur '") + loser +
           "' est vaincu au Riatra, il doit affranchir les Vela pour rattraper le jeu.";
}
std::string VelaLost(char loser, int chances) {
    return std::string("le joueur '") + loser + "' est vaincu au Vela, il possède encore " +
           std::to_string(chances) + " chances pour rattraper le jeu.";
}
std::string Freed(char winner) {
    return std::string("Bravo, Le joueur '") + winner +
           "' est affranchi du Vela, on recommence le Riatra.";
}

INSTANTIATE_TEST_SUITE_P(
    Match, MatchTableTest,
    ::testing::Values(MatchCase{"RiatraLostByA", Mode::TwoPlayers, Match{}, Side::A,
                                RiatraLost('a'), Match{true, Side::A, 0}},
                      MatchCase{"RiatraLostByB", Mode::TwoPlayers, Match{}, Side::B,
                                RiatraLost('b'), Match{true, Side::B, 0}},
                      MatchCase{"FirstVelaLost", Mode::TwoPlayers, Match{true, Side::A, 0}, Side::A,
                                VelaLost('a', 2), Match{true, Side::A, 1}},
                      MatchCase{"SecondVelaLost", Mode::TwoPlayers, Match{true, Side::A, 1},
                                Side::A, VelaLost('a', 1), Match{true, Side::A, 2}},
                      MatchCase{
                          "AllVelaLost", Mode::TwoPlayers, Match{true, Side::A, 2}, Side::A,
                          "'a' est vaincu à tous les Vela, le Joueur 'b' a donc gagné au jeu de "
                          "Morvelan.",
                          Match{true, Side::A, 3}},
                      MatchCase{"VelaLostAfterTheMatch", Mode::TwoPlayers, Match{true, Side::A, 3},
                                Side::A, VelaLost('a', 0), Match{true, Side::A, 4}},
                      MatchCase{"VelaSideFreed", Mode::TwoPlayers, Match{true, Side::A, 2}, Side::B,
                                Freed('a'), Match{false, std::nullopt, 0}},
                      MatchCase{"ComputerWon", Mode::AgainstComputer, Match{}, Side::B,
                                "Vous avez perdu contre l'ordinateur", Match{true, Side::B, 0}},
                      MatchCase{"PersonWon", Mode::AgainstComputer, Match{}, Side::A,
                                "Félicitations! vous avez gagné.", Match{true, Side::A, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Six pieces a side, far apart: the Vela side has nothing to capture.
constexpr BoardRows kNothingToCapture = {"aaaaaa...", ".........", ".........", ".........",
                                         "...bbbbbb"};

TEST(GameEndTest, VelaSideWithoutCaptureIsFreed) {
    struct Case {
        Mode mode;
        Side velaSide;
        const char* message;
    };
    const Case cases[] = {
        {Mode::TwoPlayers, Side::B,
         "Bravo, Le joueur 'b' est affranchi du Vela, on recommence le Riatra."},
        {Mode::AgainstComputer, Side::B, "Bravo! Vous êtes affranchi du vela face à l'ordinateur"},
        {Mode::TwoPlayers, Side::A,
         "Bravo, Le joueur 'a' est affranchi du Vela, on recommence le Riatra."},
        {Mode::AgainstComputer, Side::A, "Vous avez perdu le vela contre l'ordinateur."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode == Mode::TwoPlayers ? "2" : "M") + Letter(c.velaSide));
        TestSession t;
        t.session.SetMatch(Match{true, c.velaSide, 1}, true);
        const std::string log = t.LogPath();
        if (c.mode == Mode::TwoPlayers) {
            // The other side steps; then the Vela side is to move with nothing to capture.
            t.Place(kNothingToCapture, Other(c.velaSide));
            if (c.velaSide == Side::B)
                t.Drag(0, 9);
            else
                t.Drag(44, 35);
        } else if (c.velaSide == Side::B) {
            // The computer steps; once it is played the person has nothing to capture.
            t.Place(kNothingToCapture, Side::A);
            t.choices.push_back(MoveChoice(0, 9));
            t.Do(Command::AgainstComputer);
            t.FinishComputerTurn();
            t.KeyUp(Key::Space);
        } else {
            // The computer, the Vela side, steps; the person's four pieces cannot move under
            // the handicap.
            t.Place({"aaaaaa...", ".........", ".........", ".....b...", "....Vbbb."}, Side::A);
            t.choices.push_back(MoveChoice(5, 14, {}));
            t.Do(Command::AgainstComputer);
            t.FinishComputerTurn();
            t.KeyUp(Key::Space);
        }
        const auto messages = t.platform.TakeMessages();
        // The person freed against the computer plays the computer's first move next.
        const bool personPlaysFirst = c.mode == Mode::AgainstComputer && c.velaSide == Side::B;
        ASSERT_EQ(messages.size(), personPlaysFirst ? 2u : 1u);
        EXPECT_EQ(messages[0].text, c.message + TestSession::Ending(log));
        EXPECT_EQ(messages[0].caption, "Fin du jeu");
        if (personPlaysFirst) {
            EXPECT_EQ(messages[1].text, "Exécutez le premier coup à faire jouer par l'ordinateur.");
        }
        const Game& after = t.session.game();
        EXPECT_FALSE(after.match().velaMatch);
        EXPECT_FALSE(after.velaRestriction());
        EXPECT_EQ(after.match().velaSide, std::nullopt);
        EXPECT_EQ(after.match().velaLosses, 0);
        EXPECT_EQ(after.position().sideToMove, Other(c.velaSide));  // the loser moves first
        EXPECT_EQ(t.Shown(), Rows(kInitialRows));
    }
}

// A game without result is told too, whether it ends in play or as "Charger" loads it.
TEST(GameEndTest, VelaSideWithFiveOrFewerGetsAFreshPositionAndTheNewsOfNoResult) {
    // Side a, the Vela side with five pieces, has nothing to capture once b has stepped.
    const BoardRows kBeforeTheStep = {"aaaaa....", ".........", ".........", ".........",
                                      "...bbbbbb"};
    const BoardRows kAfterTheStep = {"aaaaa....", ".........", ".........", "........b",
                                     "...bbbbb."};
    const struct {
        const char* name;
        std::function<void(TestSession&)> end;
        // In play the side to move stays; "Charger" goes on with a new game, side b first.
        Side next;
    } cases[] = {
        {"in play",
         [&](TestSession& t) {
             t.Place(kBeforeTheStep, Side::B);
             t.Drag(44, 35);
         },
         Side::A},
        {"by Charger",
         [&](TestSession& t) {
             const std::string saved = t.logs.File("stuck.mvl");
             WriteFileBytes(saved, EncodeSavedGame(MakePosition(kAfterTheStep, Side::A)));
             t.platform.ChooseNext(saved);
             t.Do(Command::Load);
         },
         Side::B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        t.session.SetMatch(Match{true, Side::A, 1}, true);
        const std::string firstLog = t.LogPath();
        // Behind the message: the position the game ended on.
        std::string behind;
        t.platform.onMessage = [&](const FakePlatform::Message&) { behind = t.Shown(); };
        c.end(t);
        const auto messages = t.platform.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Partie sans résultat : le camp au trait ne peut plus bouger.");
        EXPECT_EQ(messages[0].caption, "");  // the application's title, "Morvelan"
        EXPECT_EQ(behind, Rows(kAfterTheStep));
        // Then a fresh position and the same match.
        EXPECT_EQ(t.session.position().sideToMove, c.next);
        EXPECT_TRUE(t.session.game().match().velaMatch);
        EXPECT_TRUE(t.session.game().velaRestriction());
        EXPECT_EQ(t.session.game().match().velaSide, Side::A);
        EXPECT_EQ(t.session.game().match().velaLosses, 1);
        EXPECT_EQ(t.Shown(), Rows(kInitialRows));
        EXPECT_TRUE(t.session.game().history().IsEmpty());
        EXPECT_NE(t.LogPath(), firstLog);
    }
}

TEST(GameEndTest, RiatraSideWithoutMoveLoses) {
    TestSession t;
    // Side a, the computer, steps along the top row; side b's last piece stays walled in.
    t.Place({"..aaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaab"}, Side::A);
    const std::string log = t.LogPath();
    t.choices.push_back(MoveChoice(2, 1));
    t.Do(Command::AgainstComputer);
    t.FinishComputerTurn();
    t.KeyUp(Key::Space);
    const auto messages = t.platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Vous avez perdu contre l'ordinateur" + TestSession::Ending(log));
    EXPECT_TRUE(t.session.game().match().velaMatch);
    EXPECT_EQ(t.session.game().match().velaSide, Side::B);
    EXPECT_EQ(t.session.position().sideToMove, Side::B);
}

TEST(GameEndTest, RestrictedSideDownToFiveLiftsTheHandicap) {
    TestSession t;
    t.session.SetMatch(Match{true, Side::B, 0}, true);
    // b (the Vela side) takes one of a's six pieces.
    t.Place({"aaaaa....", ".........", "...a.....", ".........", "...b....b"}, Side::B);
    t.Drag(39, 30);
    EXPECT_EQ(t.session.position().sideToMove, Side::A);
    EXPECT_EQ(t.ContentAt(21), Content::Empty);
    EXPECT_FALSE(t.session.game().velaRestriction());
    EXPECT_TRUE(t.session.game().match().velaMatch);
    EXPECT_EQ(t.GameLines(), std::vector<std::string>{"joueur b: 39->30:21,"});
}

TEST(GameEndTest, ChainOfThreeStepsIsLoggedWithEachIntermediatePointTwice) {
    TestSession t;
    t.Place({"a........", "...a.....", "....a....", "..a......", "....b...."}, Side::B);
    t.Drag(40, 31);  // approach north, takes 22
    ASSERT_EQ(t.state(), Interaction::Chain);
    t.Click(22);  // a second approach north
    t.Click(40);  // back onto the starting point
    ASSERT_EQ(t.session.selected(), t.At(31));
    t.Click(30);  // approach west, takes 29
    ASSERT_EQ(t.state(), Interaction::Chain);
    const ChainPath& path = t.session.game().turn().path;
    EXPECT_EQ(std::vector<Point>(path.begin(), path.end()),
              (std::vector<Point>{t.At(40), t.At(31), t.At(31), t.At(30)}));
    EXPECT_EQ(path.Previous(), t.At(31));
    t.Click(21);  // approach north, takes 12
    EXPECT_EQ(t.state(), Interaction::Select);
    t.session.log().Flush();
    const std::string log = ReadBytes(t.LogPath());
    EXPECT_NE(log.find("joueur b: 40->31->31->30->30->21:22,29,12,\r\r\n"), std::string::npos)
        << log;
    EXPECT_EQ(t.session.position().sideToMove, Side::A);
    EXPECT_EQ(t.Shown(), "a......../........./...b...../........./.........");
}

}  // namespace
