#pragma once

// The game kept between runs: the record of the running game (records/GameRecord.h) in a file of
// its own, written all or nothing whenever it changes, and read back at the next start.
//
// One copy of the program owns the file; the desktop program decides which (a lock beside the
// file) and says so with the place. A copy that does not own it neither reads nor writes it,
// and says once that its game will not be kept.
//
// Reading: a missing file is no game, silently. A file that cannot be read (no permission, a
// loop of links, a folder, a FIFO, a device) is told, and kept as it is: nothing is written in
// its place in this run. A file that is read but refused as a record (damaged, too large) is told
// with its line and what is wrong, and moved beside it to kDamagedResumeName (replacing an older
// one there: one copy, the latest), so that the player may mend it by hand, before the game
// that begins instead is written in its place; when it cannot be moved it is kept as it is,
// as an unreadable one. Writing: a failure is told once, until a write works again.
//
// What is to be told comes back as a message, with its caption: the session shows it.

#include <functional>
#include <optional>
#include <string>

#include "records/GameRecord.h"

inline constexpr const char* kDamagedResumeName = "reprise-illisible.mvlg";

class ResumeFile {
  public:
    enum class Owner { ThisProgram, AnotherProgram };

    // Where the game is kept (empty: nowhere) and who owns the file. A file kept as it is stays
    // so for the rest of the run.
    void Place(const std::string& path, Owner owner);
    bool IsPlaced() const { return !path_.empty(); }

    // What to tell: nothing when the text is empty.
    struct Message {
        std::string text;
        std::string caption;
    };
    struct Reading {
        std::optional<ReadRecord> record;
        Message message;
    };
    Reading Read();
    // Writes the game's record (asked for only when it is to be written) when it changed.
    Message Write(const std::function<std::string()>& record);

  private:
    // Once: this copy's game is not kept (news, not an error).
    Message NotOwnedNotice();

    std::string path_;
    Owner owner_ = Owner::ThisProgram;
    // The path of a file kept as it is: never written in this run.
    std::string keptAsItIs_;
    // The text written last, and whether a failure to write has been told.
    std::string written_;
    bool failureTold_ = false;
    bool notOwnedTold_ = false;
};
