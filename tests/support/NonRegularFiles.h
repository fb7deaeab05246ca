#pragma once

// What the readers' tests put in a folder that is no readable regular file. POSIX has each of
// them. Windows has no FIFO in its folders, no permission bits that keep a file's owner out, and
// its links need a privilege: there a FIFO's place is taken by a folder (also no regular file),
// the rest is left out (kPosixFiles), and tests/records/ReadFileWindowsTest.cpp reads Windows'
// own devices and pipes. Each maker returns whether it made its file.

#include <string>

#ifdef _WIN32
#include <filesystem>

inline constexpr bool kPosixFiles = false;

inline bool MakeFifo(const std::string& path) {
    return std::filesystem::create_directory(std::filesystem::u8path(path));
}
inline bool MakeLinkLoop(const std::string&) {
    return false;
}
inline bool MakeUnreadable(const std::string&) {
    return false;
}
inline bool IsSuperuser() {
    return false;
}
#else
#include <sys/stat.h>
#include <unistd.h>

inline constexpr bool kPosixFiles = true;

// A FIFO that no one writes: a reader that opens it to read waits for a writer.
inline bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// A link that leads to itself.
inline bool MakeLinkLoop(const std::string& path) {
    return ::symlink(path.c_str(), path.c_str()) == 0;
}

// A file its owner may not read; the superuser still reads it.
inline bool MakeUnreadable(const std::string& path) {
    return ::chmod(path.c_str(), 0) == 0;
}
inline bool IsSuperuser() {
    return ::geteuid() == 0;
}
#endif
