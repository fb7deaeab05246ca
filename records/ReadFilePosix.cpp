/*
 * Reads a whole regular file of at most limit bytes into memory. The path is checked with stat,
 * opened, checked again through the descriptor, then read in chunks; each failure returns a
 * FileReadFault with no bytes.
 */
#include "records/ReadFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Closes its descriptor when the scope ends, on every return; it cannot be copied, so it is closed
// once.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Only a path that does not exist is Missing; any other error, such as a denied permission, is
// Unreadable.
FileReadFault FaultOf(int error) {
    return error == ENOENT ? FileReadFault::Missing : FileReadFault::Unreadable;
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    // Looked at before it is opened, so that opening a device never happens.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {FaultOf(errno), {}};
    if (!S_ISREG(st.st_mode)) return {FileReadFault::NotAFile, {}};
    if (static_cast<unsigned long long>(st.st_size) > limit) return {FileReadFault::TooLarge, {}};

    int opened;
    do {
        opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return {FaultOf(errno), {}};
    const Descriptor fd(opened);
    // What was opened may not be what was looked at.
    if (::fstat(fd.get(), &st) != 0) return {FileReadFault::Unreadable, {}};
    if (!S_ISREG(st.st_mode)) return {FileReadFault::NotAFile, {}};
    if (static_cast<unsigned long long>(st.st_size) > limit) return {FileReadFault::TooLarge, {}};

    FileBytes read;
    read.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {FileReadFault::Unreadable, {}};
        if (n == 0) break;
        // Checked again while reading, as the file may grow after fstat: with limit 46, a 40-byte
        // file grown to 50 bytes is refused here.
        if (read.bytes.size() + static_cast<std::size_t>(n) > limit)
            return {FileReadFault::TooLarge, {}};
        read.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return read;
}
