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

// The label written at text[from, end): blanks skipped, an optional sign, decimal digits.
// None when there are no digits or the number is no label.
std::optional<int> LabelAt(const std::string& text, std::size_t from, std::size_t end) {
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
    if (!digits || negative || value >= kPointCount) return std::nullopt;
    return static_cast<int>(value);
}

// The labels a move text names; none for a piece that names no point.
struct MoveText {
    std::optional<int> origin;
    std::vector<std::optional<int>> path;      // after the origin, in the order written
    std::vector<std::optional<int>> captured;  // in the order written

    // The last path point that names one.
    std::optional<int> End() const {
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            if (*it) return *it;
        return std::nullopt;
    }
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

void SetContent(Position& position, std::optional<int> label, Content content) {
    if (label) position.Set(position.PointLabelled(*label), content);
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
        (line[kSidePosition] == Letter(Side::A) || line[kSidePosition] == Letter(Side::B)) &&
        line[kSidePosition + 1] == ':')
        return LineKind::Move;
    if (line == UndoLine()) return LineKind::Undo;
    return LineKind::Other;
}

ReplayState LogReplay::Select(int sel, Game& game, ReplayedMove& shown) const {
    game.LayOutPieces();
    shown = ReplayedMove{};
    ReplayState state = ReplayState::Unchanged;
    if (sel <= 0) return state;

    Position& position = game.position;
    const int count = static_cast<int>(lines_.size());
    const int last = std::min(sel, count - 1);
    auto line = [this](int i) -> const std::string& { return lines_[static_cast<std::size_t>(i)]; };
    auto mover = [&line](int i) { return *SideFromLetter(line(i)[kSidePosition]); };
    auto takeBack = [&](int i) {
        if (i < 0 || KindOf(line(i)) != LineKind::Move) return;
        RevertMoveLine(line(i).substr(kMoveTextStart), mover(i), position);
    };
    int undoRun = 0;
    for (int i = 0; i <= last; ++i) {
        switch (KindOf(line(i))) {
            case LineKind::Move:
                undoRun = 0;
                if (i == sel)
                    shown = ShowMoveLine(line(i).substr(kMoveTextStart));
                else
                    PlayMoveLine(line(i).substr(kMoveTextStart), mover(i), position);
                state = ReplayState::ShowingMove;
                break;
            case LineKind::Undo: {
                // The k-th undo line of a run takes back the 2k lines before the run, newest
                // first. The first 2k - 2 were taken back by the earlier undo lines of the run
                // and nothing has changed since, so taking them back again would change nothing.
                ++undoRun;
                const int newest = i - undoRun - 2 * (undoRun - 1);
                takeBack(newest);
                takeBack(newest - 1);
                state = ReplayState::Selecting;
                break;
            }
            case LineKind::Other:
                undoRun = 0;
                break;
        }
    }
    return state;
}

void LogReplay::PlayMoveLine(const std::string& text, Side mover, Position& position) {
    const MoveText move = ParseMoveText(text);
    SetContent(position, move.origin, Content::Empty);
    for (std::optional<int> label : move.captured) SetContent(position, label, Content::Empty);
    // Points of the path before its end keep their contents: the piece only passed there.
    SetContent(position, move.End(), PieceOf(mover));
}

ReplayedMove LogReplay::ShowMoveLine(const std::string& text) {
    const MoveText move = ParseMoveText(text);
    ReplayedMove shown;
    shown.origin = move.origin;
    if (move.origin) shown.path.push_back(*move.origin);
    for (std::optional<int> label : move.path)
        if (label) shown.path.push_back(*label);
    for (std::optional<int> label : move.captured)
        if (label) shown.captured.push_back(*label);
    shown.destination = move.End();
    return shown;
}

void LogReplay::RevertMoveLine(const std::string& text, Side mover, Position& position) {
    const MoveText move = ParseMoveText(text);
    SetContent(position, move.origin, PieceOf(mover));
    for (std::optional<int> label : move.path) SetContent(position, label, Content::Empty);
    for (std::optional<int> label : move.captured)
        SetContent(position, label, PieceOf(Other(mover)));
}
