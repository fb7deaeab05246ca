#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "tests/support/PersonTurn.h"
#include "tests/support/TestGame.h"

namespace {

using Result = PersonTurn::Result;

TEST(GameLogTest, FileNameIsEnglishWhateverTheLocale) {
    std::tm t{};
    t.tm_mday = 5;
    t.tm_mon = 2;
    t.tm_year = 2019 - 1900;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool foreign = false;
    for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            foreign = true;
            break;
        }
    }
    EXPECT_EQ(GameLog::FileNameFor(t), "morvelan_05_March_2019_14h_07mn_09s.log");
    std::setlocale(LC_ALL, previous.c_str());
    if (!foreign) GTEST_SKIP() << "no French or German locale on this machine";
}

TEST(GameLogTest, SessionStartWritesTheHeaderAndTheLevel) {
    TestGame g('M');
    g.session.logFile.Flush();
    EXPECT_EQ(ReadBytes(g.session.logFile.Path()),
              "joueur 'a': couleur jaune, joueur 'b': couleur marron\r\r\n"
              "niveau: D\xe9" "butant\r\r\n");
    EXPECT_EQ(g.session.mode, 'M');
    EXPECT_EQ(g.session.beginnerLevel, 1);
    EXPECT_EQ(g.session.sideToMove, 'b');
    EXPECT_EQ(g.session.rules.movable.Count(), 5);
}

TEST(GameLogTest, ShortGameMatchesTheGoldenFile) {
    TestGame g;
    g.Position({"a........", "...a.....", "....a....", "..a......", "....b...."}, 'b');
    PersonTurn turn(g.session);
    ASSERT_TRUE(turn.PickUp(40));
    ASSERT_EQ(turn.Step(31), Result::ChainOpen);
    ASSERT_EQ(turn.Step(30), Result::ChainOpen);
    ASSERT_EQ(turn.Step(21), Result::TurnOver);
    ASSERT_TRUE(turn.PickUp(0));
    ASSERT_EQ(turn.Step(1), Result::TurnOver);
    g.session.logFile.WriteUndo();
    g.session.history.UndoLast(g.session.sideToMove);
    EXPECT_EQ(g.session.sideToMove, 'a');
    g.session.logFile.WriteLayout(1);
    const std::string path = g.session.logFile.Path();
    g.session.logFile.Close();
    EXPECT_EQ(ReadBytes(path), ReadBytes(MORVELAN_TEST_DATA "/short_game.log"));
}

TEST(GameLogTest, LinesOfEveryKind) {
    EXPECT_EQ(GameLog::MoveLine('b', {31, 22}, {4, 13}), "joueur b: 31->22:4,13,");
    EXPECT_EQ(GameLog::MoveLine('a', {12, 22}, {}), "joueur a: 12->22:");
    TestGame g;
    g.session.logFile.WriteLevel(false);
    g.session.logFile.WriteLevel(true);
    g.session.logFile.WriteLayout(0);
    g.session.logFile.Flush();
    const std::string log = ReadBytes(g.session.logFile.Path());
    EXPECT_NE(log.find("niveau: Avanc\xe9\r\r\nniveau: D\xe9" "butant\r\r\nLahimbela: gauche\r\r\n"),
              std::string::npos);
}

TEST(GameLogTest, TwoLogsInOneSecondShareTheirName) {
    TestGame g;
    g.session.logFile.SetClock([] { return std::time_t(1551794829); });
    g.session.logFile.Open(true);
    g.session.logFile.WriteMove('b', {31, 22}, {13, 4});
    const std::string first = g.session.logFile.Path();
    g.session.logFile.Open(false);
    EXPECT_EQ(g.session.logFile.Path(), first);
    g.session.logFile.Flush();
    EXPECT_EQ(ReadBytes(first).find("joueur b"), std::string::npos);
}

TEST(GameLogTest, WithoutALogTheGameGoesOn) {
    TestGame g;
    g.session.logFile.SetDirectory(g.logs.File("missing/folder"));
    EXPECT_FALSE(g.session.logFile.Open(true));
    EXPECT_FALSE(g.session.logFile.IsOpen());
    PersonTurn turn(g.session);
    ASSERT_TRUE(turn.PickUp(31));
    EXPECT_EQ(turn.Step(22), Result::TurnOver);
    EXPECT_TRUE(g.platform.messages.empty());
}

}  // namespace
