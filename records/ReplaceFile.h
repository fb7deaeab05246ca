#pragma once

// Replacing a file with new contents, all or nothing (the saved game, the game record, the game
// kept for the next start and the endgame tables are written so). The path is UTF-8.
//
// The bytes go to a temporary file in the target's folder, which is flushed to the disk and
// then renamed over the target. False when any step fails or the target is refused; the
// previous file is then left as it was and the temporary file removed. One source file per
// system, chosen by CMake:
//
// POSIX (ReplaceFilePosix.cpp): fsync, then rename, then fsync of the folder. The target is the
// file a symbolic link leads to (through any chain of links), so the link stays a link. An
// existing target keeps its permissions, and its owner and group where the system lets the
// writer keep them. A target that may not be written is refused: for an ordinary user as the
// system decides (access W_OK), for the superuser, who may write anything, when none of its
// write bits is set; so is a target that is no regular file.
//
// Windows (ReplaceFileWindows.cpp): FlushFileBuffers, then MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, by the UTF-16 name. A target marked
// read-only is refused, and so is one that is no file on a disk (a folder, a device); a target
// another program holds open without sharing it cannot be replaced either. The new file takes
// the folder's permissions, as any new file there does.

#include <string>

bool ReplaceFileWith(const std::string& path, const std::string& bytes);
