#pragma once

// Replacing a file with new contents, all or nothing (the saved game and the game record are
// written so).
//
// The bytes go to a temporary file in the target's folder, which is flushed to the disk and
// then renamed over the target. The target is the file a symbolic link leads to (through any
// chain of links), so the link stays a link. An existing target keeps its permissions, and its
// owner and group where the system lets the writer keep them. A target that may not be written
// is refused: for an ordinary user as the system decides (access W_OK), for the superuser, who
// may write anything, when none of its write bits is set; so is a target that is no regular
// file. False when any step fails or the target is refused; the previous file is then left as
// it was and the temporary file removed.

#include <string>

bool ReplaceFileWith(const std::string& path, const std::string& bytes);
