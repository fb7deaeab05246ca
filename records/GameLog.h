#pragma once

// The game log: one plain-text file per game, named after the local date and time it was
// opened ("morvelan_%d_%B_%Y_%Hh_%Mmn_%Ss.log", English month names whatever the user's
// locale), in the working directory unless told otherwise. A log is only ever created, never
// truncated: when a file of that name exists (a log opened in the same second), the log is
// named with "_2" before ".log", or "_3", and so on, the first free name
// ("morvelan_05_March_2019_14h_07mn_09s_2.log"), the name being taken by the creation itself.
//
// Bytes on disk: Windows-1252 (é is the single byte 0xE9) and every line ends in CR CR LF
// (0x0D 0x0D 0x0A): each line text ends in "\r\n" and the stream writes every LF as CR LF.
// Lines: the header, the level line, the position line of a game that does not start from the
// initial layout ("position: " and the 46 characters of its saved game, right after the header
// and level lines), move lines "joueur b: 31->22:4,13,", the undo line and the layout lines. Only
// move lines flush; the others reach the disk with the next move, the next log or the end of the
// process.
//
// A log that holds nothing but its header and level lines when it is closed (by Close, the next
// Open or the end of the program), and that no message has named (MarkNamed), is removed, so
// that games begun and left at once leave no files behind.
//
// Failures: Open returns false when the file cannot be created; the game goes on without a
// log and every write is skipped and returns false. Each write returns whether its bytes were
// accepted: a move line (and Flush) only once they reached the file, the other lines once they
// reached the stream's buffer, so a failure of theirs shows at the next move line. Failed()
// stays true from the first failed write until the next Open.

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Level.h"
#include "board/Move.h"
#include "board/Side.h"

namespace log_text {
inline constexpr const char* kHeader = "joueur 'a': couleur jaune, joueur 'b': couleur marron\r\n";
inline constexpr const char* kLevelBeginner = "niveau: Débutant\r\n";
inline constexpr const char* kLevelAdvanced = "niveau: Avancé\r\n";
inline constexpr const char* kLevelExpert = "niveau: Expert\r\n";
inline constexpr const char* kUndo = "coup précédent annulé.\r\n";
inline constexpr const char* kLayoutLeft = "Lahimbela: gauche\r\n";
inline constexpr const char* kLayoutRight = "Lahimbela: droite\r\n";
// Followed by the 46 characters of a saved game (records/SavedGame.h).
inline constexpr const char* kPositionPrefix = "position: ";
}  // namespace log_text

class GameLog {
  public:
    GameLog();
    ~GameLog();
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    // The file name for a local time, formatted in the "C" locale.
    static std::string FileNameFor(const std::tm& localTime);
    // The name of the number-th log opened under the same name: the name itself for 1, else
    // "_<number>" before its ".log".
    static std::string NumberedName(const std::string& name, int number);
    // The text of a position line without its line end: "position: " and the 46 characters of
    // the saved game (EncodeSavedGame), as they are.
    static std::string PositionLine(const std::string& savedGame);
    // The text of a move line without its line end: "joueur a: 13->22:40,31,": the mover, the
    // points stood on in the notation given, the captures in the move's order.
    static std::string MoveLine(const Move& move, MoveNotation notation);
    // UTF-8 to Windows-1252 (characters outside it become '?').
    static std::string ToWindows1252(const std::string& utf8);

    // Where new logs are created; empty means the working directory.
    void SetDirectory(std::string directory);
    // The clock used to name new logs (the system clock by default).
    void SetClock(std::function<std::time_t()> clock);

    // Closes the current log, creates the next one (under the first free numbered name) and
    // writes the header and the level line. False when the file cannot be created.
    bool Open(Level level);
    // Closes the log; one with nothing but its header and level lines, never named, goes.
    void Close();
    // A message has named the open log to the user: it stays, whatever it holds.
    void MarkNamed() { keep_ = true; }
    bool IsOpen() const;
    // Path of the open log (empty when none is open).
    std::string Path() const;
    // Path of the log opened last, or that could not be created.
    const std::string& LastPath() const { return lastPath_; }
    // A write has failed since the log was opened.
    bool Failed() const;

    bool WriteMove(const Move& move, MoveNotation notation);
    // The position line of a game that starts from a loaded position: written right after the
    // header and level lines.
    bool WritePosition(const std::string& savedGame);
    bool WriteUndo();
    bool WriteLevel(Level level);
    bool WriteLayout(int middleRowVariant);
    bool Flush();

  private:
    bool WriteText(const std::string& utf8);
    bool FlushFile();

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string path_;
    std::string lastPath_;
    std::string directory_;
    std::function<std::time_t()> clock_;
    bool failed_ = false;
    // The open log holds more than its header and level lines, or a message has named it.
    bool keep_ = false;
};
