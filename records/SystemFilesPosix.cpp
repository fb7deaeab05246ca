#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "records/SystemFiles.h"

namespace {
// New files get these permissions before the process's umask, as a plain fopen gives them.
constexpr mode_t kNewFileMode = 0666;
}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::FILE* CreateNewFile(const std::string& path, bool& nameTaken) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    } while (fd < 0 && errno == EINTR);
    nameTaken = fd < 0 && errno == EEXIST;
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) ::close(fd);
    return file;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}
