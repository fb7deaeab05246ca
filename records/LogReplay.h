#pragma once

// The log replay: reads a game log back and rebuilds, on the live board, the position just
// before any of its lines, with that line's move as the shown move.
//
// Reading: the bytes of the file (Windows-1252) with every CR LF pair turned into LF, cut into
// lines as a 1024-byte line buffer reads them: up to and including an LF, or 1023 bytes when
// no LF comes sooner (the rest of a longer line then starts the next entry). A log line on disk
// ends in CR CR LF and is therefore read as ending in "\r\n".
//
// Lines: a move line begins with "joueur a:" or "joueur b:" (its eighth character is the side
// that moved); an undo line is exactly "coup précédent annulé.\r\n" as read, so one written
// with a plain CR LF on disk is not one. Every other line is listed and otherwise ignored.
//
// The text of a move line after its first nine characters, e.g. " 31->22->22->13:4,13,\r\n",
// splits at ':', '-' and ',' (runs of them count as one): the first piece is the origin,
// pieces before the first ':' are the path points after it (each after its '>'), pieces after
// it the captured points; the first piece that begins with CR or LF ends the line. A piece
// whose number is missing or outside 0 to 44 names no point and is skipped.

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Rules.h"
#include "board/ShownMove.h"

class LogReplay {
  public:
    enum class LineKind { Move, Undo, Other };

    // Replaces the line table with the lines of the file; a file that cannot be opened or
    // read leaves the table empty and gives false.
    bool Open(const std::string& path);
    // The same from the bytes of a file.
    void Read(const std::string& bytes);
    // Each line as read, line end included.
    const std::vector<std::string>& Lines() const { return lines_; }
    void Close() { lines_.clear(); }

    static LineKind KindOf(const std::string& line);

    struct Selection {
        char state;     // 'O' after a move line, 'S' after an undo line, 0 when none set it
        bool drawMove;  // the selected line is a move line that names its origin and end
    };
    // Lays out the initial position of the game's middle-row variant, empties the shown move's
    // lists (its origin and end are kept) and plays lines 0 to sel: every move line before sel
    // is played on the board, the move line sel is only shown, and an undo line takes back the
    // two lines before its run of undo lines plus two more for each earlier undo line of the
    // run. Only move lines of the table are taken back. Nothing is played when sel <= 0.
    Selection Select(int sel, Rules& rules, ShownMove& shown) const;

    // text: a move line after its first nine characters. With show clear, the move is played
    // (origin and captured points emptied, the last path point given the mover); with show
    // set, the board is left alone and the shown move receives the origin, the path (origin
    // first), the captured points and the end point (null when the line names none).
    static void ReplayMoveLine(const std::string& text, char mover, bool show, Board& board,
                               ShownMove& shown);
    // Takes the move back: the origin gets the mover, the path points are emptied and the
    // captured points get the other side.
    static void RevertMoveLine(const std::string& text, char mover, char other, Board& board);

  private:
    std::vector<std::string> lines_;
};
