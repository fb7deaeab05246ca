// morvelan-file-limits: what the readers of the game's files cost on the largest and the most
// hostile files they may be given: records, logs and saved games up to their 16 MiB limit and
// just past it, a line that names millions of points, millions of empty lines, a device, a FIFO
// that no one writes. Each case runs in a child process of its own, so that its peak memory is
// its own; the time and the peak memory are printed, never judged (the targets are about a
// second and 100 MB a file).
//
//   morvelan-file-limits [FOLDER]   the files are made in FOLDER (default: a scratch folder of
//                                   the system's temporary folder), removed at the end

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "session/Texts.h"

namespace {

constexpr std::size_t kLimit = 16u << 20;

struct Case {
    const char* name;
    std::string file;
    // What reading it gave, in a few words.
    std::function<std::string(const std::string& path)> read;
};

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the case in a child: its time, the growth of its peak memory and what it gave.
void Run(const Case& c) {
    int channel[2];
    if (::pipe(channel) != 0) std::exit(2);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const long before = PeakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        const std::string result = c.read(c.file);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char line[512];
        const int n = std::snprintf(line, sizeof line, "%-44s %8.3f s %8.1f MB   %s\n", c.name,
                                    seconds, (PeakKilobytes() - before) / 1024.0, result.c_str());
        if (n > 0) static_cast<void>(::write(channel[1], line, static_cast<std::size_t>(n)));
        std::_Exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::fputs(text.empty() ? (std::string(c.name) + ": the child failed\n").c_str() : text.c_str(),
               stdout);
    std::fflush(stdout);
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes of `unit` repeated up to `size` bytes.
std::string Repeated(const std::string& unit, std::size_t size) {
    std::string bytes;
    bytes.reserve(size);
    while (bytes.size() + unit.size() <= size) bytes += unit;
    return bytes;
}

std::string RecordResult(const std::string& path) {
    const auto read = ReadGameRecordFile(path);
    if (const auto* record = std::get_if<ReadRecord>(&read))
        return "read, " + std::to_string(record->record.moves.size()) + " moves";
    const RecordError& error = std::get<RecordError>(read);
    return "refused at line " + std::to_string(error.line) + ", message of " +
           std::to_string(text::RecordRefused(path, error).size()) + " bytes";
}

std::string ReplayResult(const std::string& path) {
    LogReplay replay;
    if (!replay.Open(path))
        return "refused, message of " +
               std::to_string(text::LogReadError(path, replay.OpenFault()).size()) + " bytes";
    const int lines = static_cast<int>(replay.Lines().size());
    // The last line selected: every line before it replayed.
    const ReplayView view = replay.Select(lines - 1, Position{}, 0);
    return std::to_string(lines) + " lines, the last selected (" +
           std::to_string(view.position.CountPieces().Total()) + " pieces)";
}

std::string SavedGameResult(const std::string& path) {
    FileReadFault fault = FileReadFault::None;
    if (ReadSavedGameFile(path, &fault)) return "read";
    return "refused, message of " + std::to_string(text::ReadError(path, fault).size()) + " bytes";
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvelan-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return 2;
        folder = pattern;
    }
    const auto file = [&folder](const char* name) { return folder + "/" + name; };

    std::string captures = "joueur b: 31->22:";
    captures += Repeated("4,", kLimit - captures.size() - 1) + "\n";
    Write(file("captures.mvlg"), captures);
    Write(file("empty-lines.mvlg"), std::string(kLimit, '\n'));
    Write(file("too-large.mvlg"), std::string(kLimit + 1, '\n'));
    Write(file("long-date.mvlg"), "morvelan-game 1\ndate: " + std::string(kLimit - 40, '9') + "\n");
    Write(file("empty-lines.log"), std::string(kLimit, '\n'));
    Write(file("moves.log"), Repeated("joueur b: 31->22:4,13,\r\r\ncoup pr\xe9"
                                      "c\xe9"
                                      "dent annul\xe9.\r\r\n",
                                      kLimit));
    Write(file("long-line.log"), std::string(kLimit, 'x'));
    Write(file("large.mvl"), std::string(kLimit, 'V'));
    ::mkfifo(file("fifo").c_str(), 0600);

    std::printf("%-44s %10s %11s   %s\n", "case", "time", "peak", "result");
    const Case cases[] = {
        {"record: one line naming 8 M captured points", file("captures.mvlg"), RecordResult},
        {"record: 16 MiB of empty lines", file("empty-lines.mvlg"), RecordResult},
        {"record: 16 MiB and one byte", file("too-large.mvlg"), RecordResult},
        {"record: a date line of 16 MiB", file("long-date.mvlg"), RecordResult},
        {"record: a FIFO that no one writes", file("fifo"), RecordResult},
        {"record: /dev/zero", "/dev/zero", RecordResult},
        {"log replay: 16 MiB of empty lines", file("empty-lines.log"), ReplayResult},
        {"log replay: 16 MiB of moves and undos", file("moves.log"), ReplayResult},
        {"log replay: one line of 16 MiB", file("long-line.log"), ReplayResult},
        {"log replay: /dev/zero", "/dev/zero", ReplayResult},
        {"log replay: a FIFO that no one writes", file("fifo"), ReplayResult},
        {"saved game: 16 MiB", file("large.mvl"), SavedGameResult},
        {"saved game: a FIFO that no one writes", file("fifo"), SavedGameResult},
    };
    for (const Case& c : cases) Run(c);
    if (argc <= 1) std::filesystem::remove_all(folder);
    return 0;
}
