#pragma once

// Reading a whole file the player names, without ever waiting on it: the one place where the
// readers of the game's files (the saved game, the game record, the log replay, the game kept
// for the next start) open them.
//
// The file is opened without blocking, so that a FIFO without a writer or a device never holds
// the program, and only a regular file (after any symbolic links) is read: a folder, a FIFO, a
// device or a socket is refused as no file. Its size is checked before any byte is read, and a
// file that grows past the limit while it is read is refused as well, so that reading costs at
// most the limit in time and memory.
//
// One source file per system, chosen by CMake: ReadFilePosix.cpp (stat, then open with
// O_NONBLOCK, then fstat) and ReadFileWindows.cpp (the attributes, then CreateFileW by the
// UTF-16 name, shared with writers, then the handle's type and size: only a file on a disk is
// read).

#include <cstddef>
#include <string>

enum class FileReadFault {
    None,
    Missing,     // nothing has that name
    NotAFile,    // a folder, a FIFO, a device or a socket
    Unreadable,  // no permission, a loop of links, an error of the system
    TooLarge,    // more bytes than the limit
};

struct FileBytes {
    FileReadFault fault = FileReadFault::None;
    // The whole file when fault is None; empty otherwise.
    std::string bytes;
};

FileBytes ReadFileBytes(const std::string& path, std::size_t limit);
