/*
 * Writes one game's log file. Open and OpenLater build the first bytes (header, level line, any
 * given lines), and Create makes the file under the first free name derived from the clock. Each
 * Write method converts its line through BytesOf (Windows-1252, every LF as CR LF) and appends it
 * with WriteBytes. A log opened later keeps its bytes in laterBytes_ until MakeLater, which every
 * write, MarkNamed and Flush call first, creates the file. Close removes an open file whose keep_
 * never became true. A short write cuts the file back to size_, sets stopped_ and clears fd_,
 * after which every write returns false until the next Open or OpenLater.
 */
#include "records/GameLog.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>

#include "records/SystemFiles.h"

namespace {
constexpr std::size_t kNameBufferSize = 255;
// strftime's "morvelan_%d_%B_%Y_%Hh_%Mmn_%Ss.log" in the "C" locale, on every system.
constexpr const char* kNamePattern = "morvelan_%02d_%s_%d_%02dh_%02dmn_%02ds.log";
// Indexed by tm_mon, with January at 0.
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr int kMonths = 12;
// tm_year counts years since 1900, so a tm_year of 100 is written as 2000.
constexpr int kTmFirstYear = 1900;
constexpr const char* kNameEnding = ".log";
// Logs opened in one second before the next is refused rather than another name tried.
constexpr int kMaxLogsInOneSecond = 1000;

// Expert and any value outside the three enumerators both reach the return after the switch, so a
// line is always given.
const char* LevelText(Level level) {
    switch (level) {
        case Level::Beginner:
            return log_text::kLevelBeginner;
        case Level::Advanced:
            return log_text::kLevelAdvanced;
        case Level::Expert:
            break;
    }
    return log_text::kLevelExpert;
}
}  // namespace

// The default clock reads the system time at each Create, and the default writer is WriteToFile;
// SetClock and SetWriter replace them.
GameLog::GameLog() : clock_([] { return std::time(nullptr); }), writer_(WriteToFile) {}

// Closing here lets a log holding only its first lines be removed when the object goes away.
GameLog::~GameLog() {
    Close();
}

std::string GameLog::FileNameFor(const std::tm& localTime) {
    char buffer[kNameBufferSize];
    // A month outside 0..11 is written as January, so kMonthNames is never indexed out of its
    // range.
    const int month = localTime.tm_mon >= 0 && localTime.tm_mon < kMonths ? localTime.tm_mon : 0;
    const int n = std::snprintf(buffer, sizeof buffer, kNamePattern, localTime.tm_mday,
                                kMonthNames[month], localTime.tm_year + kTmFirstYear,
                                localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    // snprintf gives a negative count on an encoding error; clamping it to 0 gives an empty name
    // instead of a negative length.
    return std::string(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

std::string GameLog::NumberedName(const std::string& name, int number) {
    // With number 1 Create's first try uses the plain name. With 2, "x.log" has stem "x" and gives
    // "x_2.log"; a name without ".log" gets the number at its end, "x" giving "x_2".
    if (number <= 1) return name;
    const std::size_t ending = std::char_traits<char>::length(kNameEnding);
    const bool hasEnding =
        name.size() >= ending && name.compare(name.size() - ending, ending, kNameEnding) == 0;
    const std::size_t stem = hasEnding ? name.size() - ending : name.size();
    return name.substr(0, stem) + "_" + std::to_string(number) + name.substr(stem);
}

std::string GameLog::PositionLine(const std::string& savedGame) {
    return std::string(log_text::kPositionPrefix) + savedGame;
}

// In Steps notation, path {31,22,13} gives "31->22->22->13", each inner point twice; Whole gives
// "31->22->13". Each capture is followed by a comma, so a move without captures ends in ':'.
std::string GameLog::MoveLine(const Move& move, MoveNotation notation) {
    std::string line = "joueur ";
    line += Letter(move.side);
    line += ": ";
    const std::vector<int>& path = move.path;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) line += "->";
        line += std::to_string(path[i]);
        // A step ends where the next one begins.
        if (notation == MoveNotation::Steps && i > 0 && i + 1 < path.size())
            line += "->" + std::to_string(path[i]);
    }
    line += ':';
    for (int c : move.captured) line += std::to_string(c) + ',';
    return line;
}

std::string GameLog::ToWindows1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned cp =
                ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out += cp >= 0xA0 && cp <= 0xFF ? static_cast<char>(cp) : '?';
            i += 2;
        } else {
            // Longer sequences and stray bytes give a single '?', and the continuation bytes after
            // them are skipped.
            out += '?';
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

void GameLog::SetDirectory(std::string directory) {
    directory_ = std::move(directory);
}

void GameLog::SetClock(std::function<std::time_t()> clock) {
    clock_ = std::move(clock);
}

void GameLog::SetWriter(Writer writer) {
    writer_ = std::move(writer);
}

// lastPath_ names the plain name before any try, so when every numbered name is taken it still
// names a path. A failure other than a taken name stops at once with that path in lastPath_.
bool GameLog::Create() {
    const std::time_t now = clock_();
    std::tm local{};
    localtime_r(&now, &local);
    const std::string folder = directory_.empty() ? std::string() : directory_ + "/";
    const std::string name = FileNameFor(local);
    lastPath_ = folder + name;
    // Created only when no file has its name, so that a log opened in the same second, by
    // this program or another, is never truncated: the next number is tried instead.
    for (int number = 1; number <= kMaxLogsInOneSecond; ++number) {
        const std::string path = folder + NumberedName(name, number);
        bool nameTaken = false;
        const int fd = CreateNewFile(path, nameTaken);
        if (fd < 0 && nameTaken) continue;
        lastPath_ = path;
        if (fd < 0) return false;
        fd_ = fd;
        size_ = 0;
        path_ = path;
        return true;
    }
    return false;
}

std::string GameLog::FirstBytes(Level level, const std::vector<std::string>& lines) {
    std::string bytes = BytesOf(log_text::kHeader) + BytesOf(LevelText(level));
    for (const std::string& line : lines) bytes += BytesOf(line + "\r\n");
    return bytes;
}

// Closing first settles the previous log, kept or removed, before the next name is taken.
bool GameLog::Open(Level level, const std::vector<std::string>& lines) {
    Close();
    stopped_ = false;
    if (!Create()) return false;
    keep_ = !lines.empty();
    // A failed WriteBytes has already closed the file and cleared path_, so Close would not remove
    // it; lastPath_, set by Create, still names it.
    if (WriteBytes(FirstBytes(level, lines))) return true;
    // A log without its first lines is no log.
    RemoveFile(lastPath_);
    keep_ = false;
    return false;
}

// No file is made and no name is taken here; only the first bytes wait.
void GameLog::OpenLater(Level level, const std::vector<std::string>& lines) {
    Close();
    stopped_ = false;
    later_ = true;
    laterKept_ = !lines.empty();
    laterBytes_ = FirstBytes(level, lines);
}

// An empty or already full path is returned as it is. Working folder "/w" with "a.log" gives
// "/w/a.log", and a folder already ending in '/' gets no second one.
std::string GameLog::FullPath(const std::string& path) {
    if (path.empty() || IsFullPath(path)) return path;
    const std::string folder = WorkingFolder();
    if (folder.empty()) return path;
    return folder + (folder.back() == '/' ? "" : "/") + path;
}

// later_ is cleared before Create, so after a failed creation the next write finds fd_ at -1 and
// returns false without trying again.
bool GameLog::MakeLater() {
    if (!later_) return true;
    later_ = false;
    if (!Create()) return false;
    // Lines beyond the header and the level line hold a game: the file stays.
    keep_ = laterKept_;
    if (WriteBytes(laterBytes_)) return true;
    RemoveFile(lastPath_);
    return false;
}

// The removal is decided before the descriptor is cleared. stopped_ is left as it is, so Stopped()
// still answers after Close.
void GameLog::Close() {
    const bool remove = fd_ >= 0 && !keep_;
    if (fd_ >= 0) CloseFile(fd_);
    fd_ = -1;
    if (remove) RemoveFile(path_);
    path_.clear();
    later_ = false;
    laterBytes_.clear();
    keep_ = false;
}

bool GameLog::MarkNamed() {
    if (!MakeLater()) return false;
    keep_ = true;
    return fd_ >= 0;
}

bool GameLog::IsOpen() const {
    return fd_ >= 0 || later_;
}

std::string GameLog::Path() const {
    return path_;
}

std::string GameLog::BytesOf(const std::string& utf8) {
    std::string bytes;
    for (char c : ToWindows1252(utf8)) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

// The loop repeats because the writer may take fewer bytes than asked; EINTR is retried, while
// zero or any other error ends it. size_ grows only by whole writes, so it is the end of the last
// whole line, the length CutFile cuts back to.
bool GameLog::WriteBytes(const std::string& bytes) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = writer_(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done == bytes.size()) {
        size_ += done;
        return true;
    }
    // Stopped: the file keeps its whole lines only, and nothing more goes into it.
    // A file that cannot be cut back keeps a part of the line, which no reader takes for one.
    const bool cut = CutFile(fd_, size_);
    static_cast<void>(cut);
    CloseFile(fd_);
    fd_ = -1;
    path_.clear();
    stopped_ = true;
    return false;
}

bool GameLog::WriteText(const std::string& utf8) {
    if (!MakeLater()) return false;
    return WriteBytes(BytesOf(utf8));
}

bool GameLog::WriteMove(const Move& move, MoveNotation notation) {
    const bool written = WriteText(MoveLine(move, notation) + "\r\n");
    keep_ = keep_ || written;
    return written;
}

bool GameLog::WritePosition(const std::string& savedGame) {
    const bool written = WriteText(PositionLine(savedGame) + "\r\n");
    keep_ = keep_ || written;
    return written;
}

bool GameLog::WriteUndo() {
    const bool written = WriteText(log_text::kUndo);
    keep_ = keep_ || written;
    return written;
}

// keep_ is left alone, so a log whose only lines after its first ones are level lines is still
// removed on Close.
bool GameLog::WriteLevel(Level level) {
    return WriteText(LevelText(level));
}

bool GameLog::WriteLayout(int middleRowVariant) {
    const bool written =
        WriteText(middleRowVariant == 0 ? log_text::kLayoutLeft : log_text::kLayoutRight);
    keep_ = keep_ || written;
    return written;
}

// Lines go straight to the writer with nothing held back, so Flush only makes a later log's file
// and reports whether a file is open.
bool GameLog::Flush() {
    return MakeLater() && fd_ >= 0;
}
