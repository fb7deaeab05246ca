// Reading the files a player names, in the Windows form (records/ReadFileWindows.cpp): a folder,
// a device or a pipe is refused without a byte read from it, a file over its limit before it is
// read, and a name with accents, or a file another program is writing, is read.

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "records/ReadFile.h"
#include "records/Utf16.h"
#include "tests/support/TempDir.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(std::filesystem::u8path(path), std::ios::binary) << bytes;
}

TEST(ReadFileWindows, OnlyAFileOnADiskWithinItsLimitIsRead) {
    const TempDir folder;
    const std::string huge = folder.File("huge");
    Write(huge, "");
    std::filesystem::resize_file(std::filesystem::u8path(huge), std::size_t(1) << 30);
    const std::string full = folder.File("partie d'été");
    Write(full, std::string(100, 'x'));
    // A pipe whose server never writes: a reader that read it would wait for ever.
    const std::string pipe =
        "\\\\.\\pipe\\morvelan-read-" + std::to_string(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeW(WideFromUtf8(pipe).c_str(), PIPE_ACCESS_OUTBOUND,
                                             PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const struct {
        std::string path;
        FileReadFault fault;
    } cases[] = {
        {folder.File("missing"), FileReadFault::Missing},
        {folder.File("missing/below"), FileReadFault::Missing},
        {folder.path(), FileReadFault::NotAFile},
        {"NUL", FileReadFault::NotAFile},
        {pipe, FileReadFault::NotAFile},
        {huge, FileReadFault::TooLarge},
        {full, FileReadFault::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes read = ReadFileBytes(c.path, 100);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.bytes, c.fault == FileReadFault::None ? std::string(100, 'x') : "");
    }
    EXPECT_EQ(ReadFileBytes(full, 99).fault, FileReadFault::TooLarge);
    ::CloseHandle(server);
}

// The log is read while the game writes it (the replay of the game in progress).
TEST(ReadFileWindows, AFileOpenForWritingIsRead) {
    const TempDir folder;
    const std::string path = folder.File("morvelan.log");
    const HANDLE writer = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(writer, "joueur", 6, &written, nullptr));
    const FileBytes read = ReadFileBytes(path, 100);
    EXPECT_EQ(read.fault, FileReadFault::None);
    EXPECT_EQ(read.bytes, "joueur");
    ::CloseHandle(writer);
}

}  // namespace
