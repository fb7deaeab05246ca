#include "records/ReadFile.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "records/Utf16.h"

namespace {

constexpr DWORD kReadChunk = 64 * 1024;

// Closes a handle at the end of its scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// A name in the device namespace ("\\\\.\\pipe\\...", "\\\\.\\COM1") names a device or a pipe,
// never a file on a disk.
bool IsDeviceName(const std::string& path) {
    return path.size() >= 4 && (path[0] == '\\' || path[0] == '/') &&
           (path[1] == '\\' || path[1] == '/') && path[2] == '.' &&
           (path[3] == '\\' || path[3] == '/');
}

FileReadFault FaultOf(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   error == ERROR_INVALID_NAME
               ? FileReadFault::Missing
               : FileReadFault::Unreadable;
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t limit) {
    if (IsDeviceName(path)) return {FileReadFault::NotAFile, {}};
    const std::wstring name = WideFromUtf8(path);
    // Looked at before it is opened, so that a folder is refused as no file.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {FaultOf(::GetLastError()), {}};
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {FileReadFault::NotAFile, {}};

    // Shared with writers, as the log is read while a game writes it.
    const Handle file(::CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return {FaultOf(::GetLastError()), {}};
    // A device ("CON", "NUL") or a pipe opens too: only a file on a disk is read.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) return {FileReadFault::NotAFile, {}};
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return {FileReadFault::Unreadable, {}};
    if (static_cast<unsigned long long>(size.QuadPart) > limit)
        return {FileReadFault::TooLarge, {}};

    FileBytes read;
    read.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char chunk[kReadChunk];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &n, nullptr))
            return {FileReadFault::Unreadable, {}};
        if (n == 0) break;
        if (read.bytes.size() + n > limit) return {FileReadFault::TooLarge, {}};
        read.bytes.append(chunk, n);
    }
    return read;
}
