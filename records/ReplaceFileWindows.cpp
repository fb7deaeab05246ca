#include "records/ReplaceFile.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "records/Utf16.h"

namespace {
// Names already taken by other temporary files are skipped this many times.
constexpr int kTemporaryNameTries = 16;

// Closes a handle at the end of its scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // False when the system reports an error while closing.
    bool Close() {
        if (!Valid()) return true;
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, MAXDWORD));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// May this existing file be replaced? Only a file on a disk (not a folder nor a device) that is
// not marked read-only, as a read-only file is meant to be kept.
bool MayReplace(const std::wstring& target, DWORD attributes) {
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) return false;
    const Handle existing(::CreateFileW(target.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return existing.Valid() && ::GetFileType(existing.get()) == FILE_TYPE_DISK;
}

// Creates a temporary file beside path; an invalid handle when the folder does not take one.
HANDLE CreateTemporary(const std::wstring& path, std::wstring& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = path + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(counter++);
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}
}  // namespace

bool ReplaceFileWith(const std::string& path, const std::string& bytes) {
    const std::wstring target = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !MayReplace(target, attributes)) return false;

    std::wstring temporary;
    Handle file(CreateTemporary(target, temporary));
    if (!file.Valid()) return false;
    bool written = WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get()) != 0;
    written = file.Close() && written;
    // The rename reaches the disk before the call returns.
    if (!written || !::MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
