#include "records/GameLog.h"

#include <locale.h>

namespace {
constexpr std::size_t kNameBufferSize = 255;
constexpr const char* kNamePattern = "morvelan_%d_%B_%Y_%Hh_%Mmn_%Ss.log";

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
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::size_t n = strftime_l(buffer, sizeof buffer, kNamePattern, &localTime, cLocale);
    return std::string(buffer, n);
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
    file_.reset();
    path_.clear();
    failed_ = false;
    const std::time_t now = clock_();
    std::tm local{};
    localtime_r(&now, &local);
    std::string path = FileNameFor(local);
    if (!directory_.empty()) path = directory_ + "/" + path;
    lastPath_ = path;
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (!file_) return false;
    path_ = path;
    WriteText(log_text::kHeader);
    WriteText(LevelText(level));
    return true;
}

void GameLog::Close() {
    file_.reset();
    path_.clear();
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
    const bool written = WriteText(MoveLine(move, notation) + "\r\n");
    return FlushFile() && written;
}

bool GameLog::WriteUndo() {
    return WriteText(log_text::kUndo);
}

bool GameLog::WriteLevel(Level level) {
    return WriteText(LevelText(level));
}

bool GameLog::WriteLayout(int middleRowVariant) {
    return WriteText(middleRowVariant == 0 ? log_text::kLayoutLeft : log_text::kLayoutRight);
}

bool GameLog::Flush() {
    return FlushFile();
}
