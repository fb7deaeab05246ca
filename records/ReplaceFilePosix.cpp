#include "records/ReplaceFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace {
// New files get these permissions before the process's umask, as a plain fopen gives them.
constexpr mode_t kNewFileMode = 0666;
// Names already taken by other temporary files are skipped this many times.
constexpr int kTemporaryNameTries = 16;
// Links followed before giving up, as the system does for a path.
constexpr int kMaxLinks = 40;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a save to path replaces: path itself, or the end of the chain of symbolic links it
// starts (a link's relative target read from the link's folder). Empty for a loop.
std::string FinalTarget(std::string path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::string();
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return std::string();
}

// May the player write over this existing file? The system answers for an ordinary user. The
// superuser, whom it lets write anything, is refused a file without any write bit, as a
// read-only file is meant to be kept.
bool MayReplace(const std::string& path, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & kAnyWriteBit) != 0;
    return ::access(path.c_str(), W_OK) == 0;
}

// Creates a temporary file beside path; -1 when the folder does not take one.
int CreateTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool ReplaceFileWith(const std::string& path, const std::string& bytes) {
    const std::string target = FinalTarget(path);
    if (target.empty()) return false;
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && (!S_ISREG(existing.st_mode) || !MayReplace(target, existing))) return false;

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return false;
    // The replaced file's owner where the system allows it (an ordinary user cannot give a
    // file away, and keeps the new one as its own), then its permissions, which must be kept
    // (changing the owner may clear some of them).
    const bool ownerKept = !replacing || ::fchown(fd, existing.st_uid, existing.st_gid) == 0;
    static_cast<void>(ownerKept);
    bool written = !replacing || ::fchmod(fd, existing.st_mode & kPermissionBits) == 0;
    written = written && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}
