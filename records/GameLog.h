#pragma once

// The game log: one plain-text file per game, named after the local date and time it was
// opened ("morvelan_%d_%B_%Y_%Hh_%Mmn_%Ss.log", English month names whatever the user's
// locale), in the working directory unless told otherwise.
//
// Bytes on disk: Windows-1252 (é is the single byte 0xE9) and every line ends in CR CR LF
// (0x0D 0x0D 0x0A): each line text ends in "\r\n" and the stream writes every LF as CR LF.
// Lines: the header, the level line, move lines "joueur b: 31->22:4,13,", the undo line and
// the layout lines. Only move lines flush; the others reach the disk with the next move, the
// next log or the end of the process.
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
}  // namespace log_text

// How a move line names the points the piece stood on. A person's move is written as it was
// played, step by step: each step names the point it left and the point it reached, so a chain
// names every point between its origin and its destination twice ("40->31->31->32"). The
// computer's move names each point once ("40->31->32").
enum class MoveNotation { Steps, Whole };

class GameLog {
  public:
    GameLog();
    ~GameLog();
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    // The file name for a local time, formatted in the "C" locale.
    static std::string FileNameFor(const std::tm& localTime);
    // The text of a move line without its line end: "joueur a: 13->22:40,31,": the mover, the
    // points stood on in the notation given, the captures in the move's order.
    static std::string MoveLine(const Move& move, MoveNotation notation);
    // UTF-8 to Windows-1252 (characters outside it become '?').
    static std::string ToWindows1252(const std::string& utf8);

    // Where new logs are created; empty means the working directory.
    void SetDirectory(std::string directory);
    // The clock used to name new logs (the system clock by default).
    void SetClock(std::function<std::time_t()> clock);

    // Closes the current log, creates the next one (truncating a file of the same name) and
    // writes the header and the level line. False when the file cannot be created.
    bool Open(Level level);
    void Close();
    bool IsOpen() const;
    // Path of the open log (empty when none is open).
    std::string Path() const;
    // Path of the log opened last, or that could not be created.
    const std::string& LastPath() const { return lastPath_; }
    // A write has failed since the log was opened.
    bool Failed() const;

    bool WriteMove(const Move& move, MoveNotation notation);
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
};
