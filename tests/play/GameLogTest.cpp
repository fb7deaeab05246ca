#include "records/GameLog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>

#include "board/Play.h"
#include "tests/support/BoardText.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::time_t kFirstLogTime = 1551794829;  // 5 March 2019, 14:07:09 UTC
constexpr const char* kHeaderBytes = "joueur 'a': couleur jaune, joueur 'b': couleur marron\r\r\n";

// A log in a scratch folder, its clock moving on one second per log so that every log has a
// name of its own, and a game whose moves it records.
class GameLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetDirectory(logs.path());
        log.SetClock([this] { return clock++; });
    }
    // Puts a position on the board with the side to move and begins its turn.
    void Position(const BoardRows& rows, Side side) { play.SetPosition(MakePosition(rows, side)); }
    std::string LogText() { return ReadBytes(log.Path()); }

    std::time_t clock = kFirstLogTime;
    TempDir logs;
    GameLog log;
    Play play;
};

TEST(GameLogName, FileNameIsEnglishWhateverTheLocale) {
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

TEST_F(GameLogTest, OpenWritesTheHeaderAndTheLevel) {
    const struct {
        Level level;
        const char* line;
    } cases[] = {
        {Level::Beginner,
         "niveau: D\xe9"
         "butant\r\r\n"},
        {Level::Advanced, "niveau: Avanc\xe9\r\r\n"},
        {Level::Expert, "niveau: Expert\r\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(log.Open(c.level));
        ASSERT_TRUE(log.Flush());
        EXPECT_EQ(LogText(), std::string(kHeaderBytes) + c.line);
        EXPECT_FALSE(log.Failed());
    }
    // A game begins with side b to move and the five pieces next to the centre movable.
    EXPECT_EQ(play.position().sideToMove, Side::B);
    EXPECT_EQ(play.turn().movable.count, 5);
}

TEST_F(GameLogTest, ShortGameMatchesTheGoldenFile) {
    ASSERT_TRUE(log.Open(Level::Beginner));
    Position({"a........", "...a.....", "....a....", "..a......", "....b...."}, Side::B);
    ASSERT_EQ(play.Step(40, 31).outcome, StepOutcome::ChainGoesOn);
    ASSERT_EQ(play.Step(31, 30).outcome, StepOutcome::ChainGoesOn);
    StepResult last = play.Step(30, 21);
    ASSERT_EQ(last.outcome, StepOutcome::TurnOver);
    EXPECT_TRUE(log.WriteMove(last.move, MoveNotation::Steps));
    last = play.Step(0, 1);
    ASSERT_EQ(last.outcome, StepOutcome::TurnOver);
    EXPECT_TRUE(log.WriteMove(last.move, MoveNotation::Steps));
    EXPECT_TRUE(log.WriteUndo());
    play.Undo(1);
    EXPECT_EQ(play.position().sideToMove, Side::A);
    EXPECT_TRUE(log.WriteLayout(1));
    const std::string path = log.Path();
    log.Close();
    EXPECT_EQ(ReadBytes(path), ReadBytes(MORVELAN_TEST_DATA "/short_game.log"));
}

TEST_F(GameLogTest, LinesOfEveryKind) {
    const struct {
        const char* name;
        Move move;
        MoveNotation notation;
        const char* line;
    } moves[] = {
        {"a capture", {Side::B, {31, 22}, {4, 13}}, MoveNotation::Whole, "joueur b: 31->22:4,13,"},
        {"a plain step", {Side::A, {12, 22}, {}}, MoveNotation::Steps, "joueur a: 12->22:"},
        {"a person's chain, step by step",
         {Side::A, {40, 31, 32, 23}, {22, 34, 33}},
         MoveNotation::Steps,
         "joueur a: 40->31->31->32->32->23:22,34,33,"},
        {"the computer's chain, each point once",
         {Side::A, {40, 31, 32, 23}, {14, 34, 33, 22}},
         MoveNotation::Whole,
         "joueur a: 40->31->32->23:14,34,33,22,"},
    };
    for (const auto& c : moves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameLog::MoveLine(c.move, c.notation), c.line);
    }
    ASSERT_TRUE(log.Open(Level::Beginner));
    EXPECT_TRUE(log.WriteLevel(Level::Advanced));
    EXPECT_TRUE(log.WriteLevel(Level::Beginner));
    EXPECT_TRUE(log.WriteLevel(Level::Expert));
    EXPECT_TRUE(log.WriteLayout(0));
    ASSERT_TRUE(log.Flush());
    EXPECT_NE(LogText().find("niveau: Avanc\xe9\r\r\nniveau: D\xe9"
                             "butant\r\r\nniveau: Expert\r\r\nLahimbela: gauche\r\r\n"),
              std::string::npos);
}

TEST_F(GameLogTest, OnlyMoveLinesFlush) {
    ASSERT_TRUE(log.Open(Level::Advanced));
    EXPECT_EQ(LogText(), "");
    ASSERT_TRUE(log.WriteMove(Move{Side::B, {31, 22}, {}}, MoveNotation::Steps));
    const std::string afterMove = LogText();
    EXPECT_NE(afterMove.find("joueur b: 31->22:\r\r\n"), std::string::npos);
    ASSERT_TRUE(log.WriteUndo());
    ASSERT_TRUE(log.WriteLayout(1));
    EXPECT_EQ(LogText(), afterMove);
}

TEST_F(GameLogTest, TwoLogsInOneSecondShareTheirName) {
    log.SetClock([] { return kFirstLogTime; });
    ASSERT_TRUE(log.Open(Level::Beginner));
    ASSERT_TRUE(log.WriteMove(Move{Side::B, {31, 22}, {13, 4}}, MoveNotation::Steps));
    const std::string first = log.Path();
    ASSERT_TRUE(log.Open(Level::Advanced));
    EXPECT_EQ(log.Path(), first);
    ASSERT_TRUE(log.Flush());
    EXPECT_EQ(ReadBytes(first).find("joueur b"), std::string::npos);
}

TEST_F(GameLogTest, WithoutALogEveryWriteIsSkippedAndTheGameGoesOn) {
    log.SetDirectory(logs.File("missing/folder"));
    EXPECT_FALSE(log.Open(Level::Beginner));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Path(), "");
    const StepResult step = play.Step(31, 22);
    ASSERT_EQ(step.outcome, StepOutcome::TurnOver);
    EXPECT_FALSE(log.WriteMove(step.move, MoveNotation::Steps));
    EXPECT_FALSE(log.WriteUndo());
    EXPECT_FALSE(log.Flush());
    EXPECT_TRUE(std::filesystem::is_empty(logs.path()));
}

// A log whose file takes no bytes (its name leads to a full device): the lines kept in the
// stream's buffer fail with the first move line, which reports it, and the log stays failed
// until the next one is opened.
TEST_F(GameLogTest, AFailedWriteIsReportedAndRemembered) {
    std::tm local{};
    const std::time_t now = clock;
    localtime_r(&now, &local);
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device";
    std::filesystem::create_symlink("/dev/full", logs.File(GameLog::FileNameFor(local)));
    ASSERT_TRUE(log.Open(Level::Beginner));
    EXPECT_TRUE(log.WriteUndo());
    EXPECT_FALSE(log.Failed());
    EXPECT_FALSE(log.WriteMove(Move{Side::B, {31, 22}, {}}, MoveNotation::Steps));
    EXPECT_TRUE(log.Failed());
    EXPECT_FALSE(log.WriteMove(Move{Side::A, {13, 22}, {}}, MoveNotation::Whole));
    EXPECT_TRUE(log.Failed());
    ASSERT_TRUE(log.Open(Level::Beginner));
    EXPECT_FALSE(log.Failed());
    EXPECT_TRUE(log.WriteMove(Move{Side::B, {31, 22}, {}}, MoveNotation::Steps));
}

}  // namespace
