#include "records/GameLog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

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
        EXPECT_FALSE(log.Stopped());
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
    const std::string saved = "a" + std::string(22, 'V') + "B" + std::string(22, 'V');
    EXPECT_EQ(GameLog::PositionLine(saved), "position: " + saved);
    ASSERT_TRUE(log.Open(Level::Beginner));
    EXPECT_TRUE(log.WritePosition(saved));
    EXPECT_TRUE(log.WriteLevel(Level::Advanced));
    EXPECT_TRUE(log.WriteLevel(Level::Beginner));
    EXPECT_TRUE(log.WriteLevel(Level::Expert));
    EXPECT_TRUE(log.WriteLayout(0));
    ASSERT_TRUE(log.Flush());
    EXPECT_EQ(LogText().find("position: " + saved + "\r\r\nniveau: Avanc\xe9\r\r\n"),
              std::strlen(kHeaderBytes) + std::strlen("niveau: Debutant\r\r\n"));
    EXPECT_NE(LogText().find("niveau: Avanc\xe9\r\r\nniveau: D\xe9"
                             "butant\r\r\nniveau: Expert\r\r\nLahimbela: gauche\r\r\n"),
              std::string::npos);
}

// Every line is in the file as soon as it is written, whatever its kind, so that a program
// stopped at any moment (killed just after an undo) leaves a log of every line it wrote.
TEST_F(GameLogTest, EveryLineIsInTheFileOnceWritten) {
    ASSERT_TRUE(log.Open(Level::Advanced));
    std::string expected = std::string(kHeaderBytes) + "niveau: Avanc\xe9\r\r\n";
    EXPECT_EQ(LogText(), expected);
    const struct {
        std::function<bool(GameLog&)> write;
        const char* bytes;
    } lines[] = {
        {[](GameLog& l) {
             return l.WriteMove(Move{Side::B, {31, 22}, {}}, MoveNotation::Steps);
         },
         "joueur b: 31->22:\r\r\n"},
        {[](GameLog& l) { return l.WriteUndo(); },
         "coup pr\xe9"
         "c\xe9"
         "dent annul\xe9.\r\r\n"},
        {[](GameLog& l) { return l.WriteLevel(Level::Expert); }, "niveau: Expert\r\r\n"},
        {[](GameLog& l) { return l.WriteLayout(1); }, "Lahimbela: droite\r\r\n"},
    };
    for (const auto& line : lines) {
        ASSERT_TRUE(line.write(log));
        expected += line.bytes;
        EXPECT_EQ(LogText(), expected);
    }
}

TEST(GameLogName, LogsOfOneSecondAreNumberedFromTwo) {
    const std::string name = "morvelan_05_March_2019_14h_07mn_09s.log";
    const struct {
        int number;
        const char* expected;
    } cases[] = {
        {1, "morvelan_05_March_2019_14h_07mn_09s.log"},
        {2, "morvelan_05_March_2019_14h_07mn_09s_2.log"},
        {3, "morvelan_05_March_2019_14h_07mn_09s_3.log"},
        {12, "morvelan_05_March_2019_14h_07mn_09s_12.log"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameLog::NumberedName(name, c.number), c.expected);
}

// Logs opened in one second, by this log or by anything else, never truncate one another: each
// takes the first free numbered name, and a file already there keeps its bytes.
TEST_F(GameLogTest, LogsOpenedInOneSecondKeepOneAnother) {
    log.SetClock([] { return kFirstLogTime; });
    ASSERT_TRUE(log.Open(Level::Beginner));
    const std::string first = log.Path();
    ASSERT_TRUE(log.WriteMove(Move{Side::B, {31, 22}, {13, 4}}, MoveNotation::Steps));
    // Another program's log of the same second holds the second name.
    GameLog other;
    other.SetDirectory(logs.path());
    other.SetClock([] { return kFirstLogTime; });
    ASSERT_TRUE(other.Open(Level::Advanced));
    ASSERT_TRUE(other.WriteMove(Move{Side::B, {30, 22}, {}}, MoveNotation::Steps));
    ASSERT_TRUE(log.Open(Level::Advanced));
    ASSERT_TRUE(log.Flush());

    const std::string stem = first.substr(0, first.size() - std::strlen(".log"));
    EXPECT_EQ(other.Path(), stem + "_2.log");
    EXPECT_EQ(log.Path(), stem + "_3.log");
    EXPECT_EQ(log.LastPath(), log.Path());
    EXPECT_NE(ReadBytes(first).find("joueur b: 31->22:13,4,"), std::string::npos);
    EXPECT_NE(ReadBytes(other.Path()).find("joueur b: 30->22:"), std::string::npos);
    EXPECT_EQ(LogText(), std::string(kHeaderBytes) + "niveau: Avanc\xe9\r\r\n");
}

// A log that holds nothing but its header and level lines, and that no message named, goes when
// it is closed (by Close or by the next Open); any other line, or being named, keeps it.
TEST_F(GameLogTest, ALogWithNothingButItsHeaderGoesWhenClosedUnlessNamed) {
    const struct {
        const char* name;
        std::function<void(GameLog&)> write;
        bool kept;
    } cases[] = {
        {"nothing", [](GameLog&) {}, false},
        {"a level line", [](GameLog& l) { l.WriteLevel(Level::Expert); }, false},
        {"a move line",
         [](GameLog& l) {
             l.WriteMove(Move{Side::B, {31, 22}, {}}, MoveNotation::Steps);
         },
         true},
        {"an undo line", [](GameLog& l) { l.WriteUndo(); }, true},
        {"a layout line", [](GameLog& l) { l.WriteLayout(1); }, true},
        {"a position line", [](GameLog& l) { l.WritePosition(std::string(46, 'V')); }, true},
        {"named by a message", [](GameLog& l) { l.MarkNamed(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool byNextOpen : {false, true}) {
            ASSERT_TRUE(log.Open(Level::Beginner));
            const std::string path = log.Path();
            c.write(log);
            if (byNextOpen)
                ASSERT_TRUE(log.Open(Level::Beginner));
            else
                log.Close();
            EXPECT_EQ(std::filesystem::exists(path), c.kept) << byNextOpen;
            // The next log starts afresh: unnamed and empty.
            if (byNextOpen) {
                const std::string next = log.Path();
                log.Close();
                EXPECT_FALSE(std::filesystem::exists(next));
            }
        }
    }
}

// Programs started in the same second in one folder, all at once: each keeps a log of its own.
TEST_F(GameLogTest, ProgramsOpeningLogsAtOnceKeepOneEach) {
    constexpr int kPrograms = 6;
    std::vector<pid_t> children;
    for (int program = 0; program < kPrograms; ++program) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GameLog own;
            own.SetDirectory(logs.path());
            own.SetClock([] { return kFirstLogTime; });
            const bool written =
                own.Open(Level::Beginner) &&
                own.WriteMove(Move{Side::B, {31, 22}, {program, program + 1}}, MoveNotation::Steps);
            ::_exit(written ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> moves;
    for (const auto& entry : std::filesystem::directory_iterator(logs.path())) {
        const std::string text = ReadBytes(entry.path().string());
        moves.insert(text.substr(text.find("joueur b")));
    }
    EXPECT_EQ(moves.size(), static_cast<std::size_t>(kPrograms));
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

// A log on a disk that fills (its descriptor made to lead to a full device, then back to its
// file, as when space comes back): the line that fails is not in the file, and no later line
// goes there, so that the log ends whole with the line before it; the next log is written.
TEST_F(GameLogTest, AFailedWriteStopsTheLogWhole) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device";
    ASSERT_TRUE(log.Open(Level::Beginner));
    ASSERT_TRUE(log.WriteMove(Move{Side::B, {31, 22}, {}}, MoveNotation::Steps));
    const std::string path = log.Path();
    const std::string whole = ReadBytes(path);
    int descriptor = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target == std::filesystem::path(path))
            descriptor = std::stoi(entry.path().filename().string());
    }
    if (descriptor < 0) GTEST_SKIP() << "no /proc/self/fd";
    const int file = ::dup(descriptor);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    ASSERT_GE(::dup2(full, descriptor), 0);
    ::close(full);

    EXPECT_FALSE(log.WriteUndo());
    EXPECT_TRUE(log.Stopped());
    // Space comes back.
    ASSERT_GE(::dup2(file, descriptor), 0);
    ::close(file);
    EXPECT_FALSE(log.WriteMove(Move{Side::A, {13, 22}, {}}, MoveNotation::Whole));
    EXPECT_FALSE(log.WriteLevel(Level::Advanced));
    EXPECT_FALSE(log.Flush());
    EXPECT_TRUE(log.Stopped());
    EXPECT_EQ(ReadBytes(path), whole);
    // The stopped log let its descriptor go; the one made here goes too.
    ::close(descriptor);

    ASSERT_TRUE(log.Open(Level::Beginner));
    EXPECT_FALSE(log.Stopped());
    EXPECT_TRUE(log.WriteMove(Move{Side::B, {31, 22}, {}}, MoveNotation::Steps));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// A disk that fills in the middle of a line: the file is cut back to its last whole line.
// The first lines of a log that cannot all be written leave no file.
TEST_F(GameLogTest, ALineCutByAFullDiskIsTakenBackAndALogWithoutItsFirstLinesGoes) {
    std::size_t room = 0;
    log.SetWriter([&room](int fd, const char* bytes, std::size_t count) -> long {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min(room, count);
        room -= n;
        return static_cast<long>(::write(fd, bytes, n));
    });
    room = std::strlen(kHeaderBytes) + 5;
    EXPECT_FALSE(log.Open(Level::Beginner));
    EXPECT_TRUE(std::filesystem::is_empty(logs.path()));

    room = 1000;
    ASSERT_TRUE(log.Open(Level::Beginner));
    const std::string path = log.Path();
    const std::string whole = LogText();
    room = 6;
    EXPECT_FALSE(log.WriteMove(Move{Side::B, {31, 22}, {4, 13}}, MoveNotation::Steps));
    EXPECT_EQ(ReadBytes(path), whole);
    // The stopped log stays, whole, whatever it holds.
    log.Close();
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
