#pragma once

// The game record: a whole game in a plain UTF-8 text file (extension .mvlg), its start and
// its moves, read back by replaying every move through the board core's Turn.
//
// A versioned record, as the program writes it, one line each, every line ending in LF:
//     morvelan-game 1
//     date: 2019-03-05 14:07:09             local time the game began, or empty: unknown
//     mode: two-players | computer          against the computer, which plays side a
//     level: debutant | avance | expert     the computer's level
//     layout: 0 | 1                         the middle-row variant (Position::LayOut)
//     phase: riatra | vela                  the match when the game began (board/Match.h)
//     vela-side: a | b | none
//     vela-losses: N                        0 to 999
//     vela-restriction: 0 | 1               only in the Vela phase, with a Vela side
//     side: a | b                           the side to move first
//     position: <46 characters>             only when the game did not start from the layout
//     joueur b: 31->22:4,13,                one line a move, as the game log writes it
//     moves: N                              the number of move lines
// The position line holds the 46 characters of a saved game (records/SavedGame.h), contents
// by label; its side letter must be the side line's, and its marks ('A', 'B') are read as
// plain pieces. Without it the game starts from the layout of the variant, by label: a game
// laid out on a board turned half round, whose labels then differ, is written with one (the
// writer takes a position turned or not; the reader gives it unturned). A line may end in
// CR LF too (or in a log's CR CR LF), and a UTF-8 byte order mark before the first line is skipped;
// the last line must end, and nothing may follow it, so that a record cut anywhere is refused.
//
// An import is a file whose first line is not "morvelan-game ..." (a version other than 1 is
// refused): an optional position line first, then move lines, in a game between two people
// at "debutant" from an ordinary match (Riatra, Vela side b, no restriction) and from the
// layout of variant 0 with side b to move unless its position line says otherwise. It has no
// last line, so an import cut at a line end is a shorter game. An empty file is refused.
//
// Move lines: both path forms of the log, a person's (every step's start and end, so each
// intermediate point twice: "31->22->22->13") and the computer's (each point once:
// "31->22->13"). Each is replayed step by step through Turn: the line's side must be the side
// to move, every step legal, the chain may end where the path ends, a choice between approach
// and withdrawal is made as the captured points say, and the captured points must be the
// move's, in any order. After every move, and at the start, a side without a movable piece
// ends the game as the rules say (against the computer, side a's lack of moves is the
// computer's); no move may follow the end.

#include <ctime>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/Game.h"
#include "board/Level.h"
#include "board/Move.h"
#include "board/StepResult.h"
#include "records/GameLog.h"

constexpr const char* kGameRecordExtension = "mvlg";
constexpr int kGameRecordVersion = 1;
// The most Vela losses a header may give.
constexpr int kMaxRecordedVelaLosses = 999;

enum class RecordMode { TwoPlayers, AgainstComputer };

// How the game stood when it began.
struct RecordStart {
    // "YYYY-MM-DD HH:MM:SS"; empty when unknown, as in an import.
    std::string date;
    RecordMode mode = RecordMode::TwoPlayers;
    Level level = Level::Beginner;
    int middleRowVariant = 0;
    Match match;
    bool velaRestriction = false;
    // Contents by label (an unturned board) and the side to move first.
    Position position;
};

// A move as its line names it: the move, and whether its path is written as a person's (each
// point between two steps twice) or as the computer's (each point once).
struct RecordedMove {
    Move move;
    MoveNotation notation = MoveNotation::Steps;
};

struct GameRecord {
    RecordStart start;
    std::vector<RecordedMove> moves;
};

// A record read and replayed.
struct ReadRecord {
    GameRecord record;
    bool versioned = false;
    // The position before the first move and after each move, by label.
    std::vector<Position> positions;
    // The game after its last move: position, match, restriction, and the next turn begun
    // unless the game is over.
    Game game;
    // How the game ended, when it did.
    std::optional<GameEnd> end;
};

// What is wrong with a refused record.
enum class RecordFault {
    // The file as a whole (line 0).
    Unreadable,
    TooLarge,
    NotAFile,  // a folder, a FIFO, a device (records/ReadFile.h)
    // Its lines.
    Empty,
    UnknownVersion,  // found: the version named
    NotEnded,        // a versioned record cut short within a line
    MissingLine,     // the file ends where the line expected (expected) should be
    UnexpectedLine,  // another line stands where the line expected (expected) should be
    NotOneOf,        // found: the value; expected: the values allowed, "|" between them
    BadDate,
    BadVelaLosses,
    RestrictionOutsideVela,
    BadPosition,
    PositionSideDiffers,
    UnreadableMoveLine,
    PositionNotFirst,  // an import's position line after its first line
    NotAMoveLine,
    GameOver,   // a move after the end of the game
    WrongSide,  // toMove, mover
    PathOfNeitherForm,
    IllegalStep,     // from, to
    PathGoesOn,      // to: the point where the move is over
    CapturesDiffer,  // captured: the move's; named: the line's
    WrongCount,      // expected: the moves read; found: the count written
    LineAfterLast,
};
inline constexpr int kRecordFaultCount = static_cast<int>(RecordFault::LineAfterLast) + 1;

// Why a record is refused: the line (from 1; 0 for the file as a whole), the fault and its
// details (only those the fault names above are set), and the fault told in English
// (RecordReason), as morvelan-cli prints it.
struct RecordError {
    int line = 0;
    RecordFault fault = RecordFault::Unreadable;
    std::string expected;
    std::string found;
    int from = 0;
    int to = 0;
    Side toMove = Side::A;
    Side mover = Side::A;
    std::vector<int> captured;
    std::vector<int> named;
    std::string reason;
};

// The English text of a fault, from its details.
std::string RecordReason(const RecordError& error);

// A fault's text quotes at most a short excerpt of what it found, whatever the length of the
// line: the value's first kRecordExcerptBytes bytes, then kRecordExcerptCut; and of a list of
// points, the first kRecordListedLabels, then kRecordExcerptCut.
constexpr std::size_t kRecordExcerptBytes = 40;
constexpr std::size_t kRecordListedLabels = 24;
inline constexpr const char* kRecordExcerptCut = "…";
std::string RecordExcerpt(const std::string& text);

class Play;

// The record of a game as it stands: its start and its finished moves. The date, mode and level
// are the header's; the match, the restriction, the layout and the start position come from
// the game (the moves of its history taken back). An open chain or choice is left out, as if
// it had not begun, and so is a computer move shown and not played.
GameRecord RecordOfGame(const Play& play, const RecordStart& header);

// The start's date line for a local time.
std::string RecordDate(const std::tm& localTime);
// The text of a record.
std::string EncodeGameRecord(const GameRecord& record);
// Reads a record or an import and replays it; nothing is kept of a refused one.
std::variant<ReadRecord, RecordError> DecodeGameRecord(const std::string& text);

// The winner of an ended game: the side that won it, or none (a Vela game ended without a
// result, or the computer stuck in the Vela phase, which ends the phase without a winner).
std::optional<Side> WinnerOf(const GameEnd& end);

// Whole-file helpers. Reading refuses what DecodeGameRecord refuses, and on line 0 a file that
// cannot be read, one that is no regular file and one of more than kMaxGameRecordSize bytes,
// before reading it (records/ReadFile.h). Writing is all or nothing
// (ReplaceFileWith, records/ReplaceFile.h); false when it fails.
constexpr std::size_t kMaxGameRecordSize = 16u << 20;
std::variant<ReadRecord, RecordError> ReadGameRecordFile(const std::string& path);
bool WriteGameRecordFile(const std::string& path, const GameRecord& record);
