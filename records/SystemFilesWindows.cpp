/*
 * Implements the same calls on Windows: names go from UTF-8 to the wide calls, a created file's
 * handle is handed to the C runtime as a descriptor, and the working folder comes back with '/'
 * between folders.
 */
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "records/SystemFiles.h"
#include "records/Utf16.h"

int CreateNewFile(const std::string& path, bool& nameTaken) {
    // Shared for reading, so that the log can be read while the game writes it.
    const HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read at once, before any other call can overwrite the error; either exists code counts as
    // the name being taken.
    const DWORD error = ::GetLastError();
    nameTaken = handle == INVALID_HANDLE_VALUE &&
                (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
    if (handle == INVALID_HANDLE_VALUE) return -1;
    // The C runtime's descriptor owns the handle from here on.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    // No descriptor took the handle, so it is closed here.
    if (fd < 0) ::CloseHandle(handle);
    return fd;
}

long WriteToFile(int fd, const char* bytes, std::size_t count) {
    // _write takes at most an unsigned int of bytes; the caller writes the rest next.
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX));
    return ::_write(fd, bytes, chunk);
}

bool CutFile(int fd, std::uint64_t size) {
    return ::_chsize_s(fd, static_cast<long long>(size)) == 0;
}

void CloseFile(int fd) {
    ::_close(fd);
}

bool RemoveFile(const std::string& path) {
    return ::DeleteFileW(WideFromUtf8(path).c_str()) != 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING) != 0;
}

std::string WorkingFolder() {
    // Asked with no buffer, the call gives the length including the final NUL. The second call
    // gives the characters written without it, so success stays below length, and a larger answer
    // is a new size needed after the folder changed: "C:\Games" gives 9, then 8, then "C:/Games".
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return std::string();
    std::wstring folder(length, L'\0');
    const DWORD written = ::GetCurrentDirectoryW(length, folder.data());
    if (written == 0 || written >= length) return std::string();
    folder.resize(written);
    std::replace(folder.begin(), folder.end(), L'\\', L'/');
    return Utf8FromWide(folder);
}

bool IsFullPath(const std::string& path) {
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    if (!path.empty() && separator(path.front())) return true;
    // A drive letter must be followed by a separator: "C:/x" is full, while "C:x", a place in
    // drive C's working folder, is not.
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && separator(path[2]);
}
