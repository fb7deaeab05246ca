#include "records/LogReplay.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "records/GameLog.h"

namespace {

// The line buffer of the reader holds 1024 bytes, its terminating zero included.
constexpr std::size_t kLineBufferSize = 1024;
constexpr std::size_t kMaxLineLength = kLineBufferSize - 1;
constexpr std::size_t kReadChunk = 64 * 1024;

// "joueur a:": the side letter sits at kSidePosition, the move text starts at kMoveTextStart.
constexpr const char* kMovePrefix = "joueur ";
constexpr std::size_t kSidePosition = 7;
constexpr std::size_t kMoveTextStart = 9;

// A number larger than this is no label whatever follows, so reading stops growing it.
constexpr long kNumberCap = 1000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

const std::string& UndoLine() {
    static const std::string line = GameLog::ToWindows1252(log_text::kUndo);
    return line;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDelimiter(char c) {
    return c == ':' || c == '-' || c == ',';
}

// The label written at text[from, end): blanks skipped, an optional sign, decimal digits. -1
// when there are no digits or the number is no label.
int LabelAt(const std::string& text, std::size_t from, std::size_t end) {
    std::size_t i = from;
    while (i < end && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    bool digits = false;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        value = std::min(value * 10 + (text[i] - '0'), kNumberCap);
    }
    if (!digits || negative || value >= kPointCount) return -1;
    return static_cast<int>(value);
}

// The labels a move text names; -1 for a piece that names no point.
struct MoveText {
    int origin = -1;
    std::vector<int> path;      // after the origin, in the order written
    std::vector<int> captured;  // in the order written
};

MoveText ParseMoveText(const std::string& raw) {
    // Like a C string, the text ends at a zero byte.
    const std::string text = raw.substr(0, raw.find('\0'));
    const std::size_t colon = std::min(text.find(':'), text.size());
    MoveText move;
    bool first = true;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsDelimiter(text[i])) ++i;
        if (i == text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && !IsDelimiter(text[i])) ++i;
        if (first) {
            move.origin = LabelAt(text, start, i);
            first = false;
        } else if (text[start] == '\r' || text[start] == '\n') {
            break;
        } else if (start < colon) {
            // A path piece follows "->": its number starts after the '>'.
            move.path.push_back(LabelAt(text, start + 1, i));
        } else {
            move.captured.push_back(LabelAt(text, start, i));
        }
    }
    return move;
}

BoardPoint* PointAt(Board& board, int label) {
    return label < 0 ? nullptr : board.byIndex[static_cast<std::size_t>(label)];
}

void SetContent(Board& board, int label, char content) {
    if (BoardPoint* p = PointAt(board, label)) p->content = content;
}

}  // namespace

bool LogReplay::Open(const std::string& path) {
    lines_.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::string bytes;
    std::vector<char> chunk(kReadChunk);
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0)
        bytes.append(chunk.data(), n);
    // A folder opens on some systems but cannot be read.
    if (std::ferror(file.get())) return false;
    Read(bytes);
    return true;
}

void LogReplay::Read(const std::string& bytes) {
    lines_.clear();
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            c = '\n';
            ++i;
        }
        line += c;
        if (c == '\n' || line.size() == kMaxLineLength) {
            lines_.push_back(std::move(line));
            line.clear();
        }
    }
    if (!line.empty()) lines_.push_back(std::move(line));
}

LogReplay::LineKind LogReplay::KindOf(const std::string& line) {
    if (line.size() >= kMoveTextStart && line.compare(0, kSidePosition, kMovePrefix) == 0 &&
        (line[kSidePosition] == 'a' || line[kSidePosition] == 'b') &&
        line[kSidePosition + 1] == ':')
        return LineKind::Move;
    if (line == UndoLine()) return LineKind::Undo;
    return LineKind::Other;
}

LogReplay::Selection LogReplay::Select(int sel, Rules& rules, ShownMove& shown) const {
    rules.LayOutPieces();
    shown.captured.clear();
    shown.path.clear();
    Selection selection{0, false};
    if (sel <= 0) return selection;

    const int count = static_cast<int>(lines_.size());
    const int last = std::min(sel, count - 1);
    int undoRun = 0;
    auto takeBack = [&](int i) {
        if (i < 0 || KindOf(lines_[static_cast<std::size_t>(i)]) != LineKind::Move) return;
        const std::string& line = lines_[static_cast<std::size_t>(i)];
        const char mover = line[kSidePosition];
        RevertMoveLine(line.substr(kMoveTextStart), mover, OtherSide(mover), rules.board);
    };
    for (int i = 0; i <= last; ++i) {
        const std::string& line = lines_[static_cast<std::size_t>(i)];
        switch (KindOf(line)) {
            case LineKind::Move:
                undoRun = 0;
                ReplayMoveLine(line.substr(kMoveTextStart), line[kSidePosition], i == sel,
                               rules.board, shown);
                selection.state = 'O';
                break;
            case LineKind::Undo: {
                // The k-th undo line of a run takes back the 2k lines before the run, newest
                // first. The first 2k - 2 were taken back by the earlier undo lines of the run
                // and nothing has changed since, so taking them back again would change nothing.
                ++undoRun;
                const int newest = i - undoRun - 2 * (undoRun - 1);
                takeBack(newest);
                takeBack(newest - 1);
                selection.state = 'S';
                break;
            }
            case LineKind::Other:
                undoRun = 0;
                break;
        }
    }
    selection.drawMove = sel == last &&
                         KindOf(lines_[static_cast<std::size_t>(sel)]) == LineKind::Move &&
                         shown.origin != nullptr && shown.destination != nullptr;
    return selection;
}

void LogReplay::ReplayMoveLine(const std::string& text, char mover, bool show, Board& board,
                               ShownMove& shown) {
    const MoveText move = ParseMoveText(text);
    int end = -1;
    if (show) {
        shown.origin = PointAt(board, move.origin);
        if (shown.origin) shown.path.push_back(shown.origin);
        for (int label : move.path) {
            if (BoardPoint* p = PointAt(board, label)) shown.path.push_back(p);
            if (label >= 0) end = label;
        }
        for (int label : move.captured)
            if (BoardPoint* p = PointAt(board, label)) shown.captured.push_back(p);
        shown.destination = PointAt(board, end);
        return;
    }
    SetContent(board, move.origin, kEmpty);
    for (int label : move.path)
        if (label >= 0) end = label;
    for (int label : move.captured) SetContent(board, label, kEmpty);
    // Points of the path before its end keep their contents: the piece only passed there.
    SetContent(board, end, Lower(mover));
}

void LogReplay::RevertMoveLine(const std::string& text, char mover, char other, Board& board) {
    const MoveText move = ParseMoveText(text);
    SetContent(board, move.origin, mover);
    for (int label : move.path) SetContent(board, label, kEmpty);
    for (int label : move.captured) SetContent(board, label, other);
}
