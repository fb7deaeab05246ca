// A game log read as a game: its moves as they stand after its undo lines, from its position
// line or the layout in force, refused by the line that is wrong; and a file read as a game, a
// log or a record, refused before it is read when it is not a regular file or too large.

#include <gtest/gtest.h>

#include <filesystem>

#include "records/LogGame.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"
#include "tests/support/NonRegularFiles.h"

namespace {

using Lines = std::vector<std::string>;

const char* const kHeader = "joueur 'a': couleur jaune, joueur 'b': couleur marron";
const char* const kUndo = "coup précédent annulé.";
// From the layout: b takes 13 and 4, a takes 20, 28 and 36 by withdrawal, or goes on to take 22.
const char* const kB = "joueur b: 31->22:4,13,";
const char* const kA = "joueur a: 12->4:20,28,36,";
const char* const kAChain = "joueur a: 12->4->4->13:20,28,36,22,";

std::string Log(std::initializer_list<std::string> lines) {
    return LogBytes(lines);
}

Lines MoveLines(const ReadRecord& read) {
    Lines lines;
    for (const RecordedMove& move : read.record.moves)
        lines.push_back(GameLog::MoveLine(move.move, move.notation));
    return lines;
}

TEST(LogGame, ItsMovesAsTheyStandAfterItsUndoLines) {
    const struct {
        const char* name;
        std::string log;
        Lines moves;
    } cases[] = {
        {"two players, an undo takes back one move",
         Log({kHeader, "niveau: Débutant", kB, kA, kUndo, kAChain}),
         {kB, kAChain}},
        {"against the computer, two",
         Log({kHeader, "niveau: Avancé", kB, kA, kUndo, "joueur b: 30->22:14,6,"}),
         {"joueur b: 30->22:14,6,"}},
        {"a run of two undo lines, one move each",
         Log({kHeader, "niveau: Débutant", kB, kA, kUndo, kUndo, "joueur b: 30->22:14,6,"}),
         {"joueur b: 30->22:14,6,"}},
        {"a chain cut short by an undo, then played out",
         Log({kHeader, "niveau: Débutant", kB, kUndo, kA, kAChain}),
         {kB, kAChain}},
        {"the loser of the game before moves first; level and layout lines are skipped",
         Log({kHeader, "niveau: Expert", "joueur a: 13->22:40,31,", "niveau: Débutant",
              "Lahimbela: gauche"}),
         {"joueur a: 13->22:40,31,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsGameLog(c.log));
        const auto read = DecodeGameLog(c.log, 0);
        ASSERT_TRUE(std::holds_alternative<ReadRecord>(read))
            << std::get<RecordError>(read).line << " " << std::get<RecordError>(read).reason;
        const ReadRecord& game = std::get<ReadRecord>(read);
        EXPECT_EQ(MoveLines(game), c.moves);
        // A game between two people in an ordinary match, from the layout.
        EXPECT_EQ(game.record.start.mode, RecordMode::TwoPlayers);
        EXPECT_FALSE(game.record.start.match.velaMatch);
        EXPECT_EQ(BoardString(game.positions.front()), Rows(kInitialRows));
        EXPECT_FALSE(game.end);
    }
}

TEST(LogGame, FromItsPositionLineElseTheLayoutInForce) {
    // Side a's last piece on 22: the log of a game won, its winning move last.
    const BoardRows kLastPiece = {".........", ".........", "....a....", ".........", "....b...."};
    const std::string won = Log({kHeader, "niveau: Débutant",
                                 "position: " + EncodeSavedGame(MakePosition(kLastPiece, Side::B)),
                                 "joueur b: 40->31:22,"});
    const auto read = DecodeGameLog(won, 1);
    ASSERT_TRUE(std::holds_alternative<ReadRecord>(read));
    const ReadRecord& game = std::get<ReadRecord>(read);
    EXPECT_EQ(BoardString(game.positions.front()), Rows(kLastPiece));
    ASSERT_TRUE(game.end);
    EXPECT_EQ(WinnerOf(*game.end), Side::B);

    // Without one, the layout given: b's move 32 -> 22 takes 12 and 2 in either.
    for (const int variant : {0, 1}) {
        const auto layout = DecodeGameLog(Log({kHeader, "joueur b: 32->22:12,2,"}), variant);
        ASSERT_TRUE(std::holds_alternative<ReadRecord>(layout));
        Position initial;
        initial.LayOut(variant);
        EXPECT_EQ(BoardString(std::get<ReadRecord>(layout).positions.front()),
                  BoardString(initial));
        EXPECT_EQ(std::get<ReadRecord>(layout).record.start.middleRowVariant, variant);
    }
}

TEST(LogGame, RefusedByTheFirstLineThatIsWrong) {
    const struct {
        const char* name;
        std::string log;
        int line;
        RecordFault fault;
    } cases[] = {
        {"not a line of a log", Log({kHeader, kB, "bonjour", kA}), 3, RecordFault::NotAMoveLine},
        {"an illegal step", Log({kHeader, "niveau: Débutant", "joueur b: 31->21:"}), 3,
         RecordFault::IllegalStep},
        {"the other side's move", Log({kHeader, kB, "joueur b: 30->22:14,6,"}), 3,
         RecordFault::WrongSide},
        {"an undo with nothing to take back", Log({kHeader, "niveau: Débutant", kUndo, kA}), 3,
         RecordFault::UndoUnmatched},
        {"a position line after a move",
         Log({kHeader, kB, "position: " + EncodeSavedGame(MakePosition(kInitialRows, Side::B))}), 3,
         RecordFault::PositionNotFirst},
        {"a move after the game is won",
         Log({kHeader,
              "position: " +
                  EncodeSavedGame(MakePosition(
                      {".........", ".........", "....a....", ".........", "....b...."}, Side::B)),
              "joueur b: 40->31:22,", "joueur a: 0->1:"}),
         4, RecordFault::GameOver},
        // A line played whose captures the record's reader counts apart comes before a later
        // wrong line.
        {"the earlier of two wrong lines", Log({kHeader, "joueur b: 31->22:4,4,13,", kA, "x"}), 2,
         RecordFault::CapturesDiffer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = DecodeGameLog(c.log, 0);
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        const RecordError& error = std::get<RecordError>(read);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.fault, c.fault);
        EXPECT_EQ(error.reason, RecordReason(error));
    }
}

TEST(GameFile, ALogOrARecordAndNothingElse) {
    ScratchFolder folder("game-file");
    const std::string log = folder.Write("partie.log", Log({kHeader, "niveau: Débutant", kB}));
    const std::string record = folder.Write("partie.mvlg", std::string(kB) + "\n" + kA + "\n");
    EXPECT_EQ(MoveLines(std::get<ReadRecord>(ReadGameFile(log, 0))), Lines{kB});
    EXPECT_EQ(MoveLines(std::get<ReadRecord>(ReadGameFile(record, 0))), (Lines{kB, kA}));

    // Refused before it is read: a pipe nothing writes to (not waited on), a folder, a file too
    // large, a missing one; and a log of more lines than the replay reads, before any is read.
    const std::string pipe = folder.File("tube");
    ASSERT_TRUE(MakeFifo(pipe));
    const std::string large = folder.Write("large.log", "");
    std::filesystem::resize_file(large, kMaxGameRecordSize + 1);
    const std::string manyLines =
        folder.Write("lines.log", Log({kHeader}) + std::string(kMaxLogLines, '\n'));
    const struct {
        std::string path;
        RecordFault fault;
    } refused[] = {{pipe, RecordFault::NotAFile},
                   {folder.Path(), RecordFault::NotAFile},
                   {large, RecordFault::TooLarge},
                   {folder.File("missing.log"), RecordFault::Unreadable},
                   {manyLines, RecordFault::TooLarge}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        const auto read = ReadGameFile(r.path, 0);
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        EXPECT_EQ(std::get<RecordError>(read).fault, r.fault);
        EXPECT_EQ(std::get<RecordError>(read).line, 0);
    }
}

}  // namespace
