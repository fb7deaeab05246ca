/*
 * Checks reading and writing of game records. DecodeGameRecord takes either a versioned record
 * (header, optional position line, move lines, closing count) or an import (optional first
 * position line, then move lines) and replays the moves into positions, a game and any end;
 * EncodeGameRecord writes a record back. Most tests build text from kRecordLines, edit it line by
 * line, and pass each reading through Read, which turns a RecordError into a test failure. The
 * file tests use WriteGameRecordFile and ReadGameRecordFile in a scratch folder.
 */
#include "records/GameRecord.h"

#include <gtest/gtest.h>

#include "records/SavedGame.h"
#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

// A record of two moves from the initial layout: side b takes 13 and 4 by approach, side a
// takes 20, 28 and 36 by withdrawal and ends its chain, which could go on, by hand.
const std::vector<std::string> kRecordLines = {
    "morvelan-game 1",            // 1
    "date: 2019-03-05 14:07:09",  // 2
    "mode: two-players",          // 3
    "level: debutant",            // 4
    "layout: 0",                  // 5
    "phase: riatra",              // 6
    "vela-side: b",               // 7
    "vela-losses: 0",             // 8
    "vela-restriction: 0",        // 9
    "side: b",                    // 10
    "joueur b: 31->22:13,4,",     // 11
    "joueur a: 12->4:20,28,36,",  // 12
    "moves: 2",                   // 13
};

// Every line gets a newline, the last one too, so the 13 lines of kRecordLines give 13 newlines.
std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Has no newline: Text adds one, and imports built by hand add their own before the move line.
std::string PositionLine(const BoardRows& rows, Side toMove) {
    return "position: " + EncodeSavedGame(MakePosition(rows, toMove));
}

// On a RecordError this adds a failure naming the line and reason, then returns an empty static
// record so the test goes on; a later ASSERT on its positions or end stops it. The variant is
// often a temporary, so callers copy the result or use it within the same expression.
const ReadRecord& Read(const std::variant<ReadRecord, RecordError>& read) {
    static const ReadRecord kNone;
    if (const auto* error = std::get_if<RecordError>(&read)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->reason;
        return kNone;
    }
    return std::get<ReadRecord>(read);
}

TEST(GameRecordReading, AVersionedRecord) {
    const ReadRecord read = Read(DecodeGameRecord(Text(kRecordLines)));
    EXPECT_TRUE(read.versioned);
    EXPECT_EQ(read.record.start.date, "2019-03-05 14:07:09");
    EXPECT_EQ(read.record.start.mode, RecordMode::TwoPlayers);
    // One position before the moves and one after each, so positions[2] is the board after side
    // a's chain.
    ASSERT_EQ(read.positions.size(), 3u);
    EXPECT_EQ(BoardString(read.positions[0]), Rows(kInitialRows));
    EXPECT_EQ(BoardString(read.positions[2]),
              Rows({"aaaaaaaaa", "aaa..aaaa", "ba.abbaba", "b.bb.bbbb", ".bbbbbbbb"}));
    EXPECT_EQ(read.game.position().sideToMove, Side::B);
    EXPECT_FALSE(read.end);
    // Written again, it is the same text; so is it with CR LF line ends.
    EXPECT_EQ(EncodeGameRecord(read.record), Text(kRecordLines));
    // The same lines with CR LF ends, then with a UTF-8 byte order mark in front, read to the same
    // positions.
    std::string crLf;
    for (const std::string& line : kRecordLines) crLf += line + "\r\n";
    EXPECT_EQ(Read(DecodeGameRecord(crLf)).positions, read.positions);
    EXPECT_EQ(Read(DecodeGameRecord("\xEF\xBB\xBF" + crLf)).positions, read.positions);
    // Move lines copied from a log, CR CR LF line ends and all, are an import.
    EXPECT_EQ(
        Read(DecodeGameRecord(LogBytes({"joueur b: 31->22:13,4,", "joueur a: 12->4:20,28,36,"})))
            .positions,
        read.positions);
}

// The start is written by label: the layout on a board turned half round has a position line,
// and reads back, unturned, with the same contents by label.
TEST(GameRecordWriting, TheStartIsWrittenByLabel) {
    // The half turn comes before LayOut(1), so the layout sits on turned point numbers and only
    // that record gets a position line; middleRowVariant 1 matches the layout laid out.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        GameRecord record;
        Position& start = record.start.position;
        if (turned) start.RotateHalfTurn();
        start.LayOut(1);
        record.start.middleRowVariant = 1;
        const std::string text = EncodeGameRecord(record);
        EXPECT_EQ(text.find("\nposition: ") != std::string::npos, turned);
        const ReadRecord read = Read(DecodeGameRecord(text));
        ASSERT_EQ(read.positions.size(), 1u);
        const Position& back = read.positions.front();
        EXPECT_FALSE(back.IsTurned());
        // A turned board and the unturned one read back number their points differently, so
        // contents are compared label by label over all kPointCount labels.
        for (int label = 0; label < kPointCount; ++label)
            EXPECT_EQ(back.At(back.PointLabelled(label)), start.At(start.PointLabelled(label)));
    }
}

// A chain in either path form, and a choice made either way, as the captured points say.
TEST(GameRecordReading, BothPathFormsAndEitherVictim) {
    // A person's path writes every step from and to, so each point inside the chain appears twice;
    // the computer's writes each point once, captures in any order; both give the same board. The
    // path that stops at 31 after taking 22 is a chain ended by hand.
    const std::string chain =
        PositionLine({"a........", "...a.....", "....a....", "..a......", "....b...."}, Side::B);
    const struct {
        const char* name;
        std::string text;
        BoardRows after;
    } cases[] = {
        {"a person's chain",
         chain + "\njoueur b: 40->31->31->30->30->21:22,29,12,\n",
         {"a........", ".........", "...b.....", ".........", "........."}},
        {"the computer's chain, captures in another order",
         chain + "\njoueur b: 40->31->30->21:12,22,29,\n",
         {"a........", ".........", "...b.....", ".........", "........."}},
        {"a chain ended by hand",
         chain + "\njoueur b: 40->31:22,\n",
         {"a........", "...a.....", ".........", "..a.b....", "........."}},
        {"approach",
         "joueur b: 23->22:21,\n",
         {"aaaaaaaaa", "aaaaaaaaa", "bab.b.aba", "bbbbbbbbb", "bbbbbbbbb"}},
        {"withdrawal",
         "joueur b: 23->22:24,",
         {"aaaaaaaaa", "aaaaaaaaa", "babab..ba", "bbbbbbbbb", "bbbbbbbbb"}},
    };
    // The approach and withdrawal cases start from the initial layout: the same step 23->22 takes
    // 21 or 24, and only the captured list tells which. The withdrawal text has no final newline
    // and still reads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadRecord read = Read(DecodeGameRecord(c.text));
        EXPECT_FALSE(read.versioned);
        ASSERT_FALSE(read.positions.empty());
        EXPECT_EQ(BoardString(read.positions.back()), Rows(c.after));
        // Written again, an import is a record of an unknown date.
        const std::string written = EncodeGameRecord(read.record);
        // An import has no date, so its written form has an empty date line, and it still reads
        // back to the same positions.
        EXPECT_NE(written.find("\ndate: \n"), std::string::npos);
        EXPECT_EQ(Read(DecodeGameRecord(written)).positions, read.positions);
    }
}

// Every kind of wrong line is refused, naming its line and what is wrong.
TEST(GameRecordReading, WrongLinesAreRefusedByLine) {
    enum class Edit { Replace, Insert, Remove };
    const std::string layout = PositionLine(kInitialRows, Side::A);
    const struct {
        const char* name;
        Edit edit;
        int line;  // from 1
        std::string text;
        std::string reason;
    } cases[] = {
        {"another version", Edit::Replace, 1, "morvelan-game 2", "version \"2\" is unknown"},
        {"a bad date", Edit::Replace, 2, "date: 2019-3-5 14:07:09", "date"},
        {"a header line missing", Edit::Remove, 4, "", "expected \"level: "},
        {"an unknown level", Edit::Replace, 4, "level: facile", "\"facile\" is not one of"},
        {"a third layout", Edit::Replace, 5, "layout: 2", "not one of"},
        {"negative losses", Edit::Replace, 8, "vela-losses: -1", "Vela losses"},
        {"losses with a leading zero", Edit::Replace, 8, "vela-losses: 01", "Vela losses"},
        {"the restriction in the Riatra", Edit::Replace, 9, "vela-restriction: 1",
         "only in the Vela phase"},
        {"no side", Edit::Replace, 10, "side: V", "not one of"},
        {"a short position", Edit::Insert, 11, layout.substr(0, layout.size() - 1),
         "46 characters"},
        {"a position of the other side", Edit::Insert, 11, layout, "side line"},
        {"an unreadable move line", Edit::Replace, 11, "joueur b: 31->22:13,4", "unreadable"},
        {"an undo line", Edit::Replace, 11, "coup précédent annulé.", "not a move line"},
        {"the other side's move", Edit::Replace, 11, "joueur a: 13->22:", "side b is to move"},
        {"an illegal step", Edit::Replace, 11, "joueur b: 31->21:", "31->21 is not legal"},
        {"captures left out", Edit::Replace, 11, "joueur b: 31->22:13,", "the move captures 4,13,"},
        {"a path that goes on", Edit::Replace, 11, "joueur b: 31->22->22->13:13,4,", "over at 22"},
        {"a path of neither form", Edit::Replace, 12, "joueur a: 12->4->4->4->13:20,28,36,22,",
         "neither"},
        {"the last line missing", Edit::Remove, 13, "", "ends before its line \"moves: 2\""},
        {"a wrong count", Edit::Replace, 13, "moves: 3", "holds 2 moves"},
        {"a line after the last", Edit::Insert, 14, "joueur b: 30->22:", "nothing may follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = kRecordLines;
        const auto at = lines.begin() + (c.line - 1);
        if (c.edit == Edit::Replace) *at = c.text;
        if (c.edit == Edit::Insert) lines.insert(at, c.text);
        if (c.edit == Edit::Remove) lines.erase(at);
        const auto read = DecodeGameRecord(Text(lines));
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        const RecordError& error = std::get<RecordError>(read);
        EXPECT_EQ(error.line, c.line) << error.reason;
        // The reason is matched by a part of it only.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

TEST(GameRecordReading, WrongImportsAreRefusedByLine) {
    const std::string lastPiece =
        PositionLine({".........", "....a....", ".........", "....b....", "........."}, Side::B);
    const struct {
        const char* name;
        std::string text;
        int line;
        std::string reason;
    } cases[] = {
        {"an empty file", "", 1, "empty"},
        {"a log's header", "joueur 'a': couleur jaune, joueur 'b': couleur marron\n", 1,
         "not a move line"},
        {"a position after a move", "joueur b: 31->22:13,4,\n" + lastPiece + "\n", 2,
         "comes only first"},
        {"a move after the end", lastPiece + "\njoueur b: 31->22:13,\njoueur a: 0->1:\n", 3,
         "already over"},
        {"a blank line", "joueur b: 31->22:13,4,\n\njoueur a: 12->4:20,28,36,\n", 2,
         "not a move line"},
        {"the last line of a record", "joueur b: 31->22:13,4,\nmoves: 1\n", 2, "not a move line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = DecodeGameRecord(c.text);
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        EXPECT_EQ(std::get<RecordError>(read).line, c.line);
        EXPECT_NE(std::get<RecordError>(read).reason.find(c.reason), std::string::npos)
            << std::get<RecordError>(read).reason;
    }
}

// How a game ends when a side cannot move, by the mode and the match, and who won.
TEST(GameRecordReading, EndsAndWinners) {
    using Kind = GameEnd::Kind;
    // Side a to move, its one piece walled in; side b has 3 pieces, or 8.
    const BoardRows walledIn = {"ab.......", "bb.......", ".........", ".........", "........."};
    // The same corner with five more b pieces on the last row, eight in all, for the Vela side b
    // case.
    const BoardRows walledInMany = {"ab.......", "bb.......", ".........", ".........",
                                    "bbbbb...."};
    const struct {
        const char* name;
        const char* mode;
        const char* phase;
        const char* velaSide;
        BoardRows rows;
        Kind kind;
        std::optional<Side> winner;
    } cases[] = {
        {"two players, Riatra", "two-players", "riatra", "b", walledIn, Kind::Lost, Side::B},
        {"the computer stuck, Riatra", "computer", "riatra", "b", walledIn,
         Kind::ComputerStuckRiatra, Side::B},
        {"the computer stuck, Vela", "computer", "vela", "b", walledIn, Kind::ComputerStuckVela,
         std::nullopt},
        {"Vela side b freed", "two-players", "vela", "b", walledInMany, Kind::VelaFreed, Side::B},
        {"Vela without result", "two-players", "vela", "a", walledIn, Kind::NoResult, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first ten lines, through the side line, with mode, phase, Vela side and side to move
        // replaced at indexes 2, 5, 6 and 9, then the position with side a to move and moves: 0,
        // so each end is found before any move.
        std::vector<std::string> lines(kRecordLines.begin(), kRecordLines.begin() + 10);
        lines[2] = std::string("mode: ") + c.mode;
        lines[5] = std::string("phase: ") + c.phase;
        lines[6] = std::string("vela-side: ") + c.velaSide;
        lines[9] = "side: a";
        lines.push_back(PositionLine(c.rows, Side::A));
        lines.push_back("moves: 0");
        const ReadRecord read = Read(DecodeGameRecord(Text(lines)));
        ASSERT_TRUE(read.end);
        EXPECT_EQ(read.end->kind, c.kind);
        // Neither the computer stuck in the Vela nor a Vela game without result has a winner.
        EXPECT_EQ(WinnerOf(*read.end), c.winner);
    }
    // Taking the last piece wins.
    const ReadRecord won = Read(DecodeGameRecord(
        PositionLine({".........", "....a....", ".........", "....b....", "........."}, Side::B) +
        "\njoueur b: 31->22:13,\n"));
    ASSERT_TRUE(won.end);
    EXPECT_EQ(WinnerOf(*won.end), Side::B);
}

TEST(GameRecordFile, WrittenWholeAndReadBack) {
    ScratchFolder folder("game-record");
    const ReadRecord read = Read(DecodeGameRecord(Text(kRecordLines)));
    // Over an older file (its permissions kept: ReplaceFilePosixTest).
    const std::string path = folder.Write("game.mvlg", "old");
    ASSERT_TRUE(WriteGameRecordFile(path, read.record));
    EXPECT_EQ(ReadFile(path), Text(kRecordLines));
    EXPECT_EQ(Read(ReadGameRecordFile(path)).positions, read.positions);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.mvlg"});

    for (const std::string& unreadable : {folder.File("missing.mvlg"), folder.Path()}) {
        const auto missing = ReadGameRecordFile(unreadable);
        ASSERT_TRUE(std::holds_alternative<RecordError>(missing));
        EXPECT_EQ(std::get<RecordError>(missing).line, 0);
    }
    // Writing into a folder that does not exist fails.
    EXPECT_FALSE(WriteGameRecordFile(folder.File("no/folder.mvlg"), read.record));
}

}  // namespace
