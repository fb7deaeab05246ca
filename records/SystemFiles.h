#pragma once

// The game's files opened by their UTF-8 names: the calls that differ between systems, one
// source file each (SystemFilesPosix.cpp, SystemFilesWindows.cpp), chosen by CMake. On
// Windows the names go to the wide calls, so that any name the player gives works
// ("partie d'été.mvlg").

#include <cstdio>
#include <string>

// As std::fopen, by a UTF-8 name.
std::FILE* OpenFile(const std::string& path, const char* mode);

// A new file for writing in binary, created only when no file has its name, so that the name
// is taken by the creation itself (O_CREAT | O_EXCL, or CreateFileW with CREATE_NEW); the
// permissions of a plain fopen. Null when it cannot be created; nameTaken then tells whether
// a file of that name exists.
std::FILE* CreateNewFile(const std::string& path, bool& nameTaken);

// Removes a file; false when it could not.
bool RemoveFile(const std::string& path);
