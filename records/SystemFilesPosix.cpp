/*
 * Thin POSIX wrappers over open, write, ftruncate, close, unlink, rename and getcwd, each
 * returning the system's result in the form the shared declarations use.
 */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>

#include "records/SystemFiles.h"

namespace {
// New files get these permissions before the process's umask, as a plain fopen gives them.
constexpr mode_t kNewFileMode = 0666;
}  // namespace

int CreateNewFile(const std::string& path, bool& nameTaken) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    } while (fd < 0 && errno == EINTR);
    // errno is read only when open failed, and only EEXIST counts as the name being taken.
    nameTaken = fd < 0 && errno == EEXIST;
    return fd;
}

long WriteToFile(int fd, const char* bytes, std::size_t count) {
    return static_cast<long>(::write(fd, bytes, count));
}

bool CutFile(int fd, std::uint64_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

void CloseFile(int fd) {
    ::close(fd);
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string WorkingFolder() {
    std::string folder(PATH_MAX, '\0');
    // getcwd fails, giving an empty name, when the folder's name needs more than PATH_MAX bytes;
    // the resize drops the unused NULs after it.
    if (::getcwd(folder.data(), folder.size()) == nullptr) return std::string();
    folder.resize(std::char_traits<char>::length(folder.c_str()));
    return folder;
}

bool IsFullPath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}
