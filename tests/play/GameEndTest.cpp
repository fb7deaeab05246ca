#include <gtest/gtest.h>

#include "tests/support/PersonTurn.h"
#include "tests/support/TestGame.h"

namespace {

using Result = PersonTurn::Result;

// One approach step takes the last piece of the other side.
constexpr BoardRows kLastPieceOfA = {"....a....", ".........", "....b....", ".........",
                                     "bbbbbbbbb"};
constexpr BoardRows kLastPieceOfB = {"aaaaaaaaa", ".........", "....a....", ".........",
                                     "....b...."};

struct MatchCase {
    const char* name;
    char mode;
    std::uint8_t velaMatch;
    char velaSide;
    std::int16_t velaLosses;
    char loser;  // the side that loses its last piece
    std::string message;
    std::uint8_t newVelaMatch;
    char newVelaSide;
    std::int16_t newVelaLosses;
};

class MatchTableTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTableTest, LastPieceTaken) {
    const MatchCase& c = GetParam();
    TestGame g(c.mode);
    g.session.velaMatch = c.velaMatch;
    g.session.velaSide = c.velaSide;
    g.session.velaLosses = c.velaLosses;
    const std::string firstLog = g.session.logFile.Path();
    PersonTurn turn(g.session);
    if (c.loser == 'a') {
        g.Position(kLastPieceOfA, 'b');
        ASSERT_TRUE(turn.PickUp(22));
        ASSERT_EQ(turn.Step(13), Result::GameOver);
    } else {
        g.Position(kLastPieceOfB, 'a');
        ASSERT_TRUE(turn.PickUp(22));
        ASSERT_EQ(turn.Step(31), Result::GameOver);
    }
    ASSERT_EQ(g.platform.messages.size(), 1u);
    EXPECT_EQ(g.platform.messages[0].text, match_text::WithEnding(c.message));
    EXPECT_EQ(g.platform.messages[0].caption, "Fin du jeu");
    EXPECT_EQ(g.platform.messages[0].owner, Platform::Owner::None);
    EXPECT_EQ(g.session.velaMatch, c.newVelaMatch);
    EXPECT_EQ(g.session.velaRestriction, c.newVelaMatch);
    EXPECT_EQ(g.session.velaSide, c.newVelaSide);
    EXPECT_EQ(g.session.velaLosses, c.newVelaLosses);
    // The loser moves first in a fresh game with an empty history and a new log; the finished
    // game's log ends with the move before the last one (none here).
    EXPECT_EQ(g.session.sideToMove, c.loser);
    EXPECT_EQ(BoardString(g.board.root), Rows(kInitialRows));
    EXPECT_TRUE(g.session.history.IsEmpty());
    EXPECT_EQ(g.session.selected, nullptr);
    EXPECT_NE(g.session.logFile.Path(), firstLog);
    EXPECT_EQ(ReadBytes(firstLog).find("joueur b:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Match, MatchTableTest,
    ::testing::Values(
        MatchCase{"RiatraLostByA", '2', 0, 'b', 0, 'a', match_text::RiatraLost('a'), 1, 'a', 0},
        MatchCase{"RiatraLostByB", '2', 0, 'b', 0, 'b', match_text::RiatraLost('b'), 1, 'b', 0},
        MatchCase{"FirstVelaLost", '2', 1, 'a', 0, 'a', match_text::VelaLost('a', 2), 1, 'a', 1},
        MatchCase{"SecondVelaLost", '2', 1, 'a', 1, 'a', match_text::VelaLost('a', 1), 1, 'a', 2},
        MatchCase{"AllVelaLost", '2', 1, 'a', 2, 'a', match_text::AllVelaLost('a', 'b'), 1, 'a',
                  3},
        MatchCase{"VelaLostAfterTheMatch", '2', 1, 'a', 3, 'a', match_text::VelaLost('a', 0), 1,
                  'a', 4},
        MatchCase{"VelaSideFreed", '2', 1, 'a', 2, 'b', match_text::Freed('a'), 0, 'V', 0},
        MatchCase{"ComputerWon", 'M', 0, 'b', 0, 'b', match_text::kComputerWon, 1, 'b', 0},
        MatchCase{"PersonWon", 'M', 0, 'b', 0, 'a', match_text::kPersonWon, 1, 'a', 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameEndTest, VelaSideWithoutCaptureIsFreed) {
    struct Case {
        char mode;
        char velaSide;
        const char* message;
    };
    const Case cases[] = {
        {'2', 'b', "Bravo, Le joueur 'b' est affranchi du Vela, on recommence le Riatra."},
        {'M', 'b', match_text::kPersonFreed},
        {'2', 'a', "Bravo, Le joueur 'a' est affranchi du Vela, on recommence le Riatra."},
        {'M', 'a', match_text::kComputerFreed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + c.velaSide);
        TestGame g(c.mode);
        g.session.velaMatch = 1;
        g.session.velaRestriction = 1;
        g.session.velaSide = c.velaSide;
        // The Vela side, with six pieces, has nothing to capture.
        g.Position({"aaaaaa...", ".........", ".........", ".........", "...bbbbbb"}, c.velaSide);
        ASSERT_TRUE(g.session.CheckNoMoves());
        ASSERT_EQ(g.platform.messages.size(), 1u);
        EXPECT_EQ(g.platform.messages[0].text, match_text::WithEnding(c.message));
        EXPECT_EQ(g.session.velaMatch, 0);
        EXPECT_EQ(g.session.velaSide, kEmpty);
        EXPECT_EQ(g.session.sideToMove, OtherSide(c.velaSide));  // the loser moves first
    }
}

TEST(GameEndTest, VelaSideWithFiveOrFewerGetsAFreshPositionAndNothingElse) {
    TestGame g;
    g.session.velaMatch = 1;
    g.session.velaRestriction = 1;
    g.session.velaSide = 'a';
    g.session.velaLosses = 1;
    g.Position({"aaaaa....", ".........", ".........", ".........", "...bbbbbb"}, 'a');
    ASSERT_TRUE(g.session.CheckNoMoves());
    EXPECT_TRUE(g.platform.messages.empty());
    EXPECT_EQ(g.session.sideToMove, 'a');
    EXPECT_EQ(g.session.velaMatch, 1);
    EXPECT_EQ(g.session.velaSide, 'a');
    EXPECT_EQ(g.session.velaLosses, 1);
    EXPECT_EQ(BoardString(g.board.root), Rows(kInitialRows));
}

TEST(GameEndTest, RiatraSideWithoutMoveLoses) {
    TestGame g('M');
    // Side b to move has pieces but none may move.
    g.Position({"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaab"}, 'b');
    ASSERT_TRUE(g.session.CheckNoMoves());
    ASSERT_EQ(g.platform.messages.size(), 1u);
    EXPECT_EQ(g.platform.messages[0].text, match_text::WithEnding(match_text::kComputerWon));
    EXPECT_EQ(g.session.velaMatch, 1);
    EXPECT_EQ(g.session.velaSide, 'b');
}

TEST(GameEndTest, RestrictedSideDownToFiveLiftsTheHandicap) {
    TestGame g;
    g.session.velaMatch = 1;
    g.session.velaRestriction = 1;
    g.session.velaSide = 'b';
    // b (the Vela side) takes one of a's six pieces.
    g.Position({"aaaaa....", ".........", "...a.....", "...V.....", "...b....b"}, 'b');
    PersonTurn turn(g.session);
    ASSERT_TRUE(turn.PickUp(39));
    EXPECT_EQ(turn.Step(30), Result::TurnOver);
    EXPECT_EQ(g.board.byIndex[21]->content, kEmpty);
    EXPECT_EQ(g.session.velaRestriction, 0);
    EXPECT_EQ(g.session.velaMatch, 1);
}

TEST(GameEndTest, ChainOfThreeStepsIsLoggedWithEachIntermediatePointTwice) {
    TestGame g;
    g.Position({"a........", "...a.....", "....a....", "..a......", "....b...."}, 'b');
    PersonTurn turn(g.session);
    ASSERT_TRUE(turn.PickUp(40));
    ASSERT_EQ(turn.Step(31), Result::ChainOpen);  // approach north, takes 22
    ASSERT_EQ(turn.Step(22), Result::Refused);    // a second approach north
    ASSERT_EQ(turn.Step(40), Result::Refused);    // back onto the starting point
    ASSERT_EQ(turn.Step(30), Result::ChainOpen);  // approach west, takes 29
    std::vector<int> path;
    for (BoardPoint* p : g.session.rules.chainPath.Items()) path.push_back(p->index);
    EXPECT_EQ(path, (std::vector<int>{40, 31, 31, 30}));
    EXPECT_EQ(g.session.rules.PreviousPathPoint()->index, 31);
    ASSERT_EQ(turn.Step(21), Result::TurnOver);  // approach north, takes 12
    g.session.logFile.Flush();
    const std::string log = ReadBytes(g.session.logFile.Path());
    EXPECT_NE(log.find("joueur b: 40->31->31->30->30->21:22,29,12,\r\r\n"), std::string::npos)
        << log;
    EXPECT_EQ(g.session.sideToMove, 'a');
    EXPECT_EQ(BoardString(g.board.root), "a......../........./...b...../........./.........");
}

}  // namespace
