#include "records/SavedGame.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kSideByte = 0;
constexpr std::size_t kFirstContentByte = 1;
// A marked piece of side a or side b.
constexpr char kMarkedA = 'A';
constexpr char kMarkedB = 'B';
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

std::string EncodeSavedGame(const Position& position, const std::vector<Point>& marked) {
    std::string bytes(kSavedGameSize, Letter(Content::Empty));
    bytes[kSideByte] = Letter(position.sideToMove);
    for (Point p = 0; p < kPointCount; ++p)
        bytes[kFirstContentByte + static_cast<std::size_t>(position.LabelAt(p))] =
            Letter(position.At(p));
    for (Point p : marked) {
        if (position.IsEmptyAt(p)) continue;
        char& byte = bytes[kFirstContentByte + static_cast<std::size_t>(position.LabelAt(p))];
        byte = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    }
    return bytes;
}

std::optional<SavedPosition> DecodeSavedGame(const std::string& bytes) {
    if (bytes.size() != kSavedGameSize) return std::nullopt;
    // Only the lower-case letters name a side to move.
    const char sideByte = bytes[kSideByte];
    if (sideByte != Letter(Side::A) && sideByte != Letter(Side::B)) return std::nullopt;
    SavedPosition saved;
    saved.sideToMove = *SideFromLetter(sideByte);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kPointCount); ++i) {
        const char byte = bytes[kFirstContentByte + i];
        const bool marked = byte == kMarkedA || byte == kMarkedB;
        const std::optional<Content> content =
            ContentFromLetter(marked ? static_cast<char>(std::tolower(byte)) : byte);
        if (!content) return std::nullopt;
        saved.contents[i] = *content;
        saved.marked[i] = marked;
    }
    return saved;
}

void PlaceSavedGame(Position& position, const SavedPosition& saved) {
    for (Point p = 0; p < kPointCount; ++p)
        position.Set(p, saved.contents[static_cast<std::size_t>(p)]);
    position.sideToMove = saved.sideToMove;
}

std::vector<Point> MarkedPlaces(const SavedPosition& saved) {
    std::vector<Point> places;
    for (Point p = 0; p < kPointCount; ++p)
        if (saved.marked[static_cast<std::size_t>(p)]) places.push_back(p);
    return places;
}

std::optional<SavedPosition> ReadSavedGameFile(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[64];
    std::size_t n;
    // Read one byte more than a saved game holds, so that a longer file is seen and refused.
    while (bytes.size() <= kSavedGameSize &&
           (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, n);
    if (std::ferror(file.get())) return std::nullopt;
    return DecodeSavedGame(bytes);
}

bool WriteSavedGameFile(const std::string& path, const std::string& bytes) {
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
