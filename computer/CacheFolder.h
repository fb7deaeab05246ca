#pragma once

// Where the computer keeps what it can build again (the endgame tables): the user's cache
// folder as the system names it. The one piece of the computer that differs between systems,
// one source file each (CacheFolderPosix.cpp, CacheFolderWindows.cpp), chosen by CMake.

#include <string>

namespace computer_detail {

// The path, in UTF-8, of the file `name` in Morvelan's cache folder: $XDG_CACHE_HOME/morvelan,
// else $HOME/.cache/morvelan, on POSIX systems; %LOCALAPPDATA%\morvelan on Windows. Empty when
// the environment names no such folder.
std::string CacheFile(const std::string& name);

// The folder as a help names it ("$XDG_CACHE_HOME/morvelan"), and the environment variables it
// is taken from, for a message when there is none.
extern const char* const kCacheFolderShown;
extern const char* const kCacheFolderVariables;

}  // namespace computer_detail
