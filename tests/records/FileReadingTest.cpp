// Reading the files a player names: anything but a regular file is refused without waiting on
// it, a file over its limit is refused before it is read, and the largest and most hostile files
// up to the limits cost the readers about their own size in memory.

#include "records/ReadFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

namespace {

constexpr std::size_t kLimit = 16u << 20;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file of `size` bytes that takes no room: reading it would cost its size.
void WriteSparse(const std::string& path, std::size_t size) {
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, size);
}

TEST(ReadFile, OnlyARegularFileWithinItsLimitIsRead) {
    const Watchdog watchdog;
    const TempDir folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string loop = folder.File("loop");
    std::filesystem::create_symlink(loop, loop);
    const std::string huge = folder.File("huge");
    WriteSparse(huge, std::size_t(1) << 30);
    const std::string full = folder.File("full");
    Write(full, std::string(100, 'x'));
    const std::string link = folder.File("link");
    std::filesystem::create_symlink(full, link);
    const struct {
        std::string path;
        FileReadFault fault;
    } cases[] = {
        {folder.File("missing"), FileReadFault::Missing},
        {folder.path(), FileReadFault::NotAFile},
        {fifo, FileReadFault::NotAFile},
        {"/dev/zero", FileReadFault::NotAFile},
        {loop, FileReadFault::Unreadable},
        {folder.File("full/below"), FileReadFault::Unreadable},
        {huge, FileReadFault::TooLarge},
        {full, FileReadFault::None},
        {link, FileReadFault::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes read = ReadFileBytes(c.path, 100);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.bytes, c.fault == FileReadFault::None ? std::string(100, 'x') : "");
    }
    EXPECT_EQ(ReadFileBytes(full, 99).fault, FileReadFault::TooLarge);
}

// The memory a reading takes beyond what the process held, in a child process of its own so
// that the peak is the reading's (the peak of a process only grows).
long PeakGrowthMegabytes(const std::function<bool()>& read) {
    const pid_t child = ::fork();
    if (child == 0) {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const bool ok = read();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const long megabytes = (after.ru_maxrss - before.ru_maxrss) / 1024;
        std::_Exit(ok ? static_cast<int>(std::min(megabytes, 250L)) : 255);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Files up to the readers' 16 MiB: each is refused at its first bad line, or as too large before
// it is read, with a short message, and none costs more than some 100 MB (a fixed excerpt of a
// line, lines cut one at a time, a log's lines counted before they are made).
TEST(ReadFile, TheLargestHostileFilesCostTheReadersLittle) {
    const TempDir folder;
    std::string captures = "joueur b: 31->22:";
    while (captures.size() + 3 <= kLimit) captures += "4,";
    const std::string capturesFile = folder.File("captures.mvlg");
    Write(capturesFile, captures + "\n");
    const std::string emptyLines = folder.File("empty-lines.mvlg");
    Write(emptyLines, std::string(kLimit, '\n'));
    const std::string sparseLog = folder.File("sparse.log");
    WriteSparse(sparseLog, kLimit + 1);
    const std::string longLine = folder.File("long-line.mvlg");
    Write(longLine, "morvelan-game 1\ndate: 2019-03-05 14:07:09\nmode: " +
                        std::string(kLimit - 60, 'x') + "\n");

    const auto refusedAt = [](const std::string& path, int line, RecordFault fault) {
        const auto read = ReadGameRecordFile(path);
        const RecordError* error = std::get_if<RecordError>(&read);
        return error != nullptr && error->line == line && error->fault == fault &&
               error->reason.size() < 200;
    };
    const struct {
        const char* name;
        std::function<bool()> read;
    } cases[] = {
        {"a record whose line names 8 M captured points",
         [&] { return refusedAt(capturesFile, 1, RecordFault::UnreadableMoveLine); }},
        {"a record of 16 MiB of empty lines",
         [&] { return refusedAt(emptyLines, 1, RecordFault::NotAMoveLine); }},
        {"a record whose mode line is 16 MiB",
         [&] { return refusedAt(longLine, 3, RecordFault::NotOneOf); }},
        {"a log of 16 MiB of empty lines",
         [&] {
             LogReplay replay;
             return !replay.Open(emptyLines) && replay.OpenFault() == FileReadFault::TooLarge;
         }},
        {"a log of 16 MiB and one byte",
         [&] {
             LogReplay replay;
             return !replay.Open(sparseLog) && replay.OpenFault() == FileReadFault::TooLarge;
         }},
        {"a saved game of 16 MiB",
         [&] {
             FileReadFault fault = FileReadFault::None;
             return !ReadSavedGameFile(emptyLines, &fault) && fault == FileReadFault::TooLarge;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long growth = PeakGrowthMegabytes(c.read);
        ASSERT_NE(growth, 255) << "the reading went wrong";
        // The checkers' own allocators keep what is freed.
        if (!kSanitized) {
            EXPECT_LT(growth, 100);
        }
    }
}

}  // namespace
