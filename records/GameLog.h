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
// and level lines), move lines "joueur b: 31->22:4,13,", the undo line and the layout lines.
// Every line reaches the file as it is written (nothing waits in the program), so that a log
// holds every line written before the program was stopped, however it was.
//
// A log that holds nothing but its header and level lines when it is closed (by Close, the next
// Open or the end of the program), and that no message has named (MarkNamed), is removed, so
// that games begun and left at once leave no files behind. A log opened with OpenLater holds
// lines that are already in another log (a game resumed): its file is made only when a line of
// its own comes, or a message names it, so that a game resumed and left at once leaves nothing.
//
// A log is whole or stopped. Open returns false when the file cannot be created, or its first
// lines cannot be written (it is then removed); the game goes on without a log and every write
// is skipped and returns false. A write that fails stops the log: the file is cut back to its
// last whole line and closed, and no later line goes into it (Stopped()), so that it never
// holds a game with a hole; a game that goes on is logged again only in a new log (Open).

#include <ctime>
#include <functional>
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
    // A path named to the user: with the working folder before it when it has no folder.
    static std::string FullPath(const std::string& path);

    // Where new logs are created; empty means the working directory.
    void SetDirectory(std::string directory);
    // The clock used to name new logs (the system clock by default).
    void SetClock(std::function<std::time_t()> clock);
    // What writes bytes to the open file: the bytes it took, or -1 with errno set, as the
    // system's write (the default; the tests give one that fills the disk).
    using Writer = std::function<long(int fd, const char* bytes, std::size_t count)>;
    void SetWriter(Writer writer);

    // Closes the current log, creates the next one (under the first free numbered name) and
    // writes the header and the level line, then `lines` (texts without their line ends: a
    // position line, move lines), which make the log one that stays. False, and no file left,
    // when the file cannot be created or those lines cannot be written.
    bool Open(Level level, const std::vector<std::string>& lines = {});
    // Closes the current log and begins the next one as Open does, but makes its file only when
    // the next line is written or a message names it (MarkNamed, Flush); meanwhile IsOpen() is
    // true and Path() empty.
    void OpenLater(Level level, const std::vector<std::string>& lines);
    // Closes the log; one with nothing but its header and level lines, never named, goes.
    void Close();
    // A message names the open log to the user: it stays, whatever it holds (its file made now
    // when it was opened later; false when that fails).
    bool MarkNamed();
    bool IsOpen() const;
    // Path of the open log (empty when none is open, or its file is not made yet).
    std::string Path() const;
    // Path of the log opened last, that could not be created, or that stopped.
    const std::string& LastPath() const { return lastPath_; }
    // A write has failed: the log stopped, and stays so until the next Open.
    bool Stopped() const { return stopped_; }

    bool WriteMove(const Move& move, MoveNotation notation);
    // The position line of a game that starts from a loaded position: written right after the
    // header and level lines.
    bool WritePosition(const std::string& savedGame);
    bool WriteUndo();
    bool WriteLevel(Level level);
    bool WriteLayout(int middleRowVariant);
    // Every line is on disk once written: true unless the log has stopped. Makes the file of a
    // log opened later.
    bool Flush();

  private:
    // Creates the file under the first free numbered name: false when it cannot be.
    bool Create();
    // Writes the bytes of lines at the end of the file, all or none; a failure stops the log.
    bool WriteBytes(const std::string& bytes);
    // A line as its bytes on disk, and a log's first lines.
    static std::string BytesOf(const std::string& utf8);
    static std::string FirstBytes(Level level, const std::vector<std::string>& lines);
    bool WriteText(const std::string& utf8);
    bool MakeLater();

    int fd_ = -1;
    // The bytes the file holds, every one a whole line's.
    std::size_t size_ = 0;
    std::string path_;
    std::string lastPath_;
    std::string directory_;
    std::function<std::time_t()> clock_;
    Writer writer_;
    bool stopped_ = false;
    // Opened later: the bytes of its first lines, written when its file is made.
    bool later_ = false;
    bool laterKept_ = false;
    std::string laterBytes_;
    // The open log holds more than its header and level lines, or a message has named it.
    bool keep_ = false;
};
