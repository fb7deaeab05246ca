#pragma once

// The log replay: reads a game log back and rebuilds, on a game's position, the position just
// before any of its lines, with that line's move as the shown move.
//
// Reading: the bytes of the file (Windows-1252) with every CR LF pair turned into LF, cut into
// lines as a 1024-byte line buffer reads them: up to and including an LF, or 1023 bytes when
// no LF comes sooner (the rest of a longer line then starts the next entry). A log line on disk
// ends in CR CR LF and is therefore read as ending in "\r\n".
//
// Lines: a move line begins with "joueur a:" or "joueur b:" (its eighth character is the side
// that moved); an undo line is exactly "coup précédent annulé.\r\n" as read, so one written
// with a plain CR LF on disk is not one. A position line is "position: " followed by the 46
// characters of a saved game (records/SavedGame.h) and a line end ("\r\n", "\n" or none): the
// first one before every move and undo line gives the position the game started from (a log of
// a game that began from a loaded position); a log without one started from the initial layout.
// Every other line, a position line that does not give the start included, is listed and
// otherwise ignored.
//
// A move line is readable when its text after the first nine characters is exactly
//     " " LABEL ("->" LABEL)+ ":" (LABEL ",")*
// followed by nothing but blanks (' ') and a line end ("\r\n", "\n" or none), where a LABEL
// is one or two decimal digits naming a point, 0 to 44. The first LABEL is the origin, the
// others before ':' the path after it (a person's chain names each intermediate point twice,
// the computer's path each once) and those after ':' the captured points, e.g.
// " 31->22->22->13:4,13,\r\n". Every move line the program writes is readable. A move line
// that is not (a point off the board, a missing number, anything else in it) changes nothing:
// it is neither played, nor taken back, nor shown. Points are named by label, so they are
// found wherever the board has been turned; no check is made against the position.

#include <optional>
#include <string>
#include <vector>

#include "board/Position.h"
#include "records/ReadFile.h"
#include "records/SavedGame.h"

// The most a log may hold to be replayed: 16 MiB, cut into at most 1 048 576 lines (a line
// costs its own bytes and a little more: a file of empty lines would otherwise cost some 30
// times its size). A game's log never comes near either.
constexpr std::size_t kMaxLogSize = 16u << 20;
constexpr std::size_t kMaxLogLines = 1u << 20;

// A move line as the replay shows it, by labels.
struct ReplayedMove {
    std::optional<int> origin;
    // The last path point the line names.
    std::optional<int> destination;
    // In the order written.
    std::vector<int> captured;
    // The origin first, then every path point in the order written (a person's chain names
    // each intermediate point twice).
    std::vector<int> path;

    // The move can be drawn: its origin and its end are known.
    bool Drawable() const { return origin.has_value() && destination.has_value(); }
};

// What a selection leaves the board view showing.
enum class ReplayState {
    Unchanged,    // no move or undo line was played: the view keeps its state
    ShowingMove,  // the last line played is a move line: a move is being shown
    Selecting,    // the last line played is an undo line: the view waits for a piece
    Unreadable,   // the selected line is a move line that cannot be read: nothing is shown
};

// What a selected line shows: the position before it, and its move when it is a move line.
struct ReplayView {
    ReplayState state = ReplayState::Unchanged;
    Position position;
    ReplayedMove shown;
};

class LogReplay {
  public:
    // Unreadable: begins like a move line but is not a readable one.
    enum class LineKind { Move, Undo, Unreadable, Other };

    // Replaces the line table with the lines of the file; a file that cannot be read (missing,
    // no regular file, larger than kMaxLogSize, checked before reading: records/ReadFile.h) or
    // that holds more than kMaxLogLines lines leaves the table empty and gives false, and
    // OpenFault() says why.
    bool Open(const std::string& path);
    FileReadFault OpenFault() const { return openFault_; }
    // The same from the bytes of a file; false, the table empty, beyond kMaxLogLines lines.
    bool Read(const std::string& bytes);
    // Each line as read, line end included.
    const std::vector<std::string>& Lines() const { return lines_; }
    void Close() { lines_.clear(); }

    static LineKind KindOf(const std::string& line);

    // The contents the log's game started from, by label: its position line's (marks dropped),
    // or none when the log has no position line before its first move or undo line.
    std::optional<SavedPosition> StartPosition() const;
    // The saved game a position line names; none for any other line.
    static std::optional<SavedPosition> PositionOfLine(const std::string& line);

    // Lays out the initial position of the middle-row variant on `start` (its orientation and
    // side to move kept), or, when the log has a start position, puts that position's contents
    // on it by label (the side to move and the orientation still kept), and plays lines 0 to
    // sel: every move line before sel is played on the
    // position, the move line sel is only shown, and an undo line takes back the two lines
    // before its run of undo lines plus two more for each earlier undo line of the run. Only
    // move lines of the table are taken back. Nothing is played when sel <= 0. The view's move
    // is line sel's when that is a move line of the table. When line sel is unreadable, the
    // lines before it are played and the state is Unreadable. No game is touched.
    ReplayView Select(int sel, const Position& start, int middleRowVariant) const;

    // text: a move line after its first nine characters; an unreadable one changes nothing and
    // shows nothing.
    // Plays the move: the origin and the captured points are emptied, the last path point gets
    // the mover's piece; the points the piece passed through are left alone.
    static void PlayMoveLine(const std::string& text, Side mover, Position& position);
    // The move as the line names it.
    static ReplayedMove ShowMoveLine(const std::string& text);
    // Takes the move back: the origin gets the mover's piece, the path points are emptied and
    // the captured points get the other side's pieces.
    static void RevertMoveLine(const std::string& text, Side mover, Position& position);

  private:
    std::vector<std::string> lines_;
    FileReadFault openFault_ = FileReadFault::None;
};
