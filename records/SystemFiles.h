#pragma once

// The calls on files that differ between systems, one source file each (SystemFilesPosix.cpp,
// SystemFilesWindows.cpp), chosen by CMake: the log's file, and the names the readers, the log
// and the game kept between runs deal in. Names are UTF-8; on Windows they go to the wide calls,
// so that any name the player gives works ("partie d'été.mvlg"). Open files are descriptors of
// the C runtime.

#include <cstddef>
#include <cstdint>
#include <string>

// A new file for writing, created only when no file has its name, so that the name is taken by
// the creation itself (O_CREAT | O_EXCL, or CreateFileW with CREATE_NEW); the permissions of a
// plain fopen, and others may read it while it is written. Its descriptor, or -1 when it cannot
// be created; nameTaken then tells whether a file of that name exists.
int CreateNewFile(const std::string& path, bool& nameTaken);
// Writes at the end of an open file, as the system's write: the bytes it took, or -1 with errno
// set.
long WriteToFile(int fd, const char* bytes, std::size_t count);
// Cuts an open file back to its first `size` bytes; false when it cannot be.
bool CutFile(int fd, std::uint64_t size);
void CloseFile(int fd);

// Removes a file; false when it could not.
bool RemoveFile(const std::string& path);
// Gives a file another name in the same folder, replacing any file of that name; false when it
// could not (the file then keeps its name).
bool RenameFile(const std::string& from, const std::string& to);

// The working folder, named with '/' between folders on every system; empty when unknown.
std::string WorkingFolder();
// Whether a path names its place from the root of a disk ("/..." everywhere; on Windows also
// "C:/...", "C:\..." and "\\server\...") rather than from the working folder.
bool IsFullPath(const std::string& path);
