#include "records/GameLog.h"

#include <algorithm>
#include <cstdio>

#include "records/SystemFiles.h"

namespace {
constexpr std::size_t kNameBufferSize = 255;
// strftime's "morvelan_%d_%B_%Y_%Hh_%Mmn_%Ss.log" in the "C" locale, on every system.
constexpr const char* kNamePattern = "morvelan_%02d_%s_%d_%02dh_%02dmn_%02ds.log";
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr int kMonths = 12;
constexpr int kTmFirstYear = 1900;
constexpr const char* kNameEnding = ".log";
// Logs opened in one second before the next is refused rather than another name tried.
constexpr int kMaxLogsInOneSecond = 1000;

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

GameLog::GameLog() : clock_([] { return std::time(nullptr); }) {}

GameLog::~GameLog() {
    Close();
}

std::string GameLog::FileNameFor(const std::tm& localTime) {
    char buffer[kNameBufferSize];
    const int month = localTime.tm_mon >= 0 && localTime.tm_mon < kMonths ? localTime.tm_mon : 0;
    const int n = std::snprintf(buffer, sizeof buffer, kNamePattern, localTime.tm_mday,
                                kMonthNames[month], localTime.tm_year + kTmFirstYear,
                                localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    return std::string(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

std::string GameLog::NumberedName(const std::string& name, int number) {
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

bool GameLog::Open(Level level) {
    Close();
    failed_ = false;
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
        file_.reset(CreateNewFile(path, nameTaken));
        if (!file_ && nameTaken) continue;
        lastPath_ = path;
        if (!file_) return false;
        break;
    }
    if (!file_) return false;
    path_ = lastPath_;
    WriteText(log_text::kHeader);
    WriteText(LevelText(level));
    return true;
}

void GameLog::Close() {
    const bool remove = file_ && !keep_;
    file_.reset();
    if (remove) RemoveFile(path_);
    path_.clear();
    keep_ = false;
}

bool GameLog::IsOpen() const {
    return file_ != nullptr;
}

std::string GameLog::Path() const {
    return path_;
}

bool GameLog::Failed() const {
    return failed_;
}

bool GameLog::WriteText(const std::string& utf8) {
    if (!file_) return false;
    std::string bytes;
    for (char c : ToWindows1252(utf8)) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
    failed_ = failed_ || !written;
    return written;
}

bool GameLog::FlushFile() {
    if (!file_) return false;
    const bool flushed = std::fflush(file_.get()) == 0;
    failed_ = failed_ || !flushed;
    return flushed;
}

bool GameLog::WriteMove(const Move& move, MoveNotation notation) {
    keep_ = true;
    const bool written = WriteText(MoveLine(move, notation) + "\r\n");
    return FlushFile() && written;
}

bool GameLog::WritePosition(const std::string& savedGame) {
    keep_ = true;
    return WriteText(PositionLine(savedGame) + "\r\n");
}

bool GameLog::WriteUndo() {
    keep_ = true;
    return WriteText(log_text::kUndo);
}

bool GameLog::WriteLevel(Level level) {
    return WriteText(LevelText(level));
}

bool GameLog::WriteLayout(int middleRowVariant) {
    keep_ = true;
    return WriteText(middleRowVariant == 0 ? log_text::kLayoutLeft : log_text::kLayoutRight);
}

bool GameLog::Flush() {
    return FlushFile();
}
