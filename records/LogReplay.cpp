#include "records/LogReplay.h"

#include <algorithm>

#include "records/GameLog.h"
#include "records/MoveText.h"

namespace {

// The line buffer of the reader holds 1024 bytes, its terminating zero included.
constexpr std::size_t kLineBufferSize = 1024;
// One byte of the buffer is kept for the terminating zero, so a line with no LF sooner is cut
// after 1023 bytes.
constexpr std::size_t kMaxLineLength = kLineBufferSize - 1;

// The position line's ends as the reader sees them.
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kLf = "\n";

// Built once, on the first call, in the log's encoding, so that KindOf compares bytes as they were
// read.
const std::string& UndoLine() {
    static const std::string line = GameLog::ToWindows1252(log_text::kUndo);
    return line;
}

// PointLabelled maps the label to a point, so a label names the same point however the board is
// turned.
void SetContent(Position& position, int label, Content content) {
    position.Set(position.PointLabelled(label), content);
}

}  // namespace

bool LogReplay::Open(const std::string& path) {
    lines_.clear();
    const FileBytes file = ReadFileBytes(path, kMaxLogSize);
    openFault_ = file.fault;
    if (openFault_ != FileReadFault::None) return false;
    // Read fails only on too many lines, and that is reported as TooLarge, like an oversized file.
    if (!Read(file.bytes)) openFault_ = FileReadFault::TooLarge;
    return openFault_ == FileReadFault::None;
}

bool LogReplay::Read(const std::string& bytes) {
    lines_.clear();
    // Each LF ends a line at least: too many are seen before any line is made.
    if (static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) > kMaxLogLines)
        return false;
    // Every CR LF pair read as LF, then cut after each LF or kMaxLineLength bytes.
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        // Only the CR of each pair is dropped: the text before it is copied and the scan resumes
        // at the LF, so CR CR LF becomes CR LF.
        const std::size_t pair = bytes.find(kLineEnd, at);
        if (pair == std::string::npos) {
            text.append(bytes, at, std::string::npos);
            break;
        }
        text.append(bytes, at, pair - at);
        at = pair + 1;
    }
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t lf = text.find('\n', at);
        // An entry ends just after its LF, at the text's end or 1023 bytes on, whichever comes
        // first: a 2000-byte line with no LF gives entries of 1023 and 977 bytes.
        const std::size_t end =
            std::min(lf == std::string::npos ? text.size() : lf + 1, at + kMaxLineLength);
        // Cut long lines can pass the LF count above and still be refused here, leaving the table
        // empty.
        if (lines_.size() == kMaxLogLines) {
            lines_.clear();
            return false;
        }
        lines_.push_back(text.substr(at, end - at));
        at = end;
    }
    return true;
}

std::optional<SavedPosition> LogReplay::PositionOfLine(const std::string& line) {
    const std::string prefix = log_text::kPositionPrefix;
    if (line.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::size_t end = prefix.size() + kSavedGameSize;
    if (line.size() < end) return std::nullopt;
    const std::string rest = line.substr(end);
    // Only a line end may follow the saved game's characters.
    if (!rest.empty() && rest != kLineEnd && rest != kLf) return std::nullopt;
    return DecodeSavedGame(line.substr(prefix.size(), kSavedGameSize));
}

std::optional<SavedPosition> LogReplay::StartPosition() const {
    for (const std::string& line : lines_) {
        // A move, undo or unreadable move line ends the search, so a position line counts only
        // before the first of them.
        if (KindOf(line) != LineKind::Other) return std::nullopt;
        if (std::optional<SavedPosition> start = PositionOfLine(line)) return start;
    }
    return std::nullopt;
}

LogReplay::LineKind LogReplay::KindOf(const std::string& line) {
    if (BeginsLikeMoveLine(line))
        return ReadMoveText(line.substr(kMoveTextStart)) ? LineKind::Move : LineKind::Unreadable;
    // Exact match, line end included: an undo text ending in a bare LF, or with trailing blanks,
    // is Other.
    if (line == UndoLine()) return LineKind::Undo;
    return LineKind::Other;
}

ReplayView LogReplay::Select(int sel, const Position& start, int middleRowVariant) const {
    ReplayView view;
    view.position = start;
    // The variant's layout goes down first, so that with a start position its contents then
    // replace every point by label.
    view.position.LayOut(middleRowVariant);
    if (const std::optional<SavedPosition> saved = StartPosition()) {
        for (int label = 0; label < kPointCount; ++label)
            SetContent(view.position, label, saved->contents[static_cast<std::size_t>(label)]);
    }
    ReplayState& state = view.state;
    ReplayedMove& shown = view.shown;
    if (sel <= 0) return view;

    Position& position = view.position;
    const int count = static_cast<int>(lines_.size());
    const int last = std::min(sel, count - 1);
    auto line = [this](int i) -> const std::string& { return lines_[static_cast<std::size_t>(i)]; };
    // Called only on Move lines, whose letter BeginsLikeMoveLine has matched to Letter(Side::A) or
    // Letter(Side::B).
    auto mover = [&line](int i) { return *SideFromLetter(line(i)[kMoveSidePosition]); };
    auto takeBack = [&](int i) {
        if (i < 0 || KindOf(line(i)) != LineKind::Move) return;
        RevertMoveLine(line(i).substr(kMoveTextStart), mover(i), position);
    };
    int undoRun = 0;
    for (int i = 0; i <= last; ++i) {
        const LineKind kind = KindOf(line(i));
        if (i == sel && kind == LineKind::Unreadable) {
            state = ReplayState::Unreadable;
            return view;
        }
        switch (kind) {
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
            case LineKind::Unreadable:
            case LineKind::Other:
                undoRun = 0;
                break;
        }
    }
    return view;
}

void LogReplay::PlayMoveLine(const std::string& text, Side mover, Position& position) {
    const std::optional<MoveText> move = ReadMoveText(text);
    if (!move) return;
    // The destination is set last, so it holds the mover's piece even when it is also the origin
    // or a captured point.
    SetContent(position, move->origin, Content::Empty);
    for (int label : move->captured) SetContent(position, label, Content::Empty);
    // Points of the path before its end keep their contents: the piece only passed there.
    SetContent(position, move->path.back(), PieceOf(mover));
}

ReplayedMove LogReplay::ShowMoveLine(const std::string& text) {
    const std::optional<MoveText> move = ReadMoveText(text);
    ReplayedMove shown;
    if (!move) return shown;
    shown.origin = move->origin;
    // The origin leads the path so it can be drawn from start to end; an unreadable text leaves
    // every field empty and Drawable false.
    shown.path.push_back(move->origin);
    shown.path.insert(shown.path.end(), move->path.begin(), move->path.end());
    shown.captured = move->captured;
    shown.destination = move->path.back();
    return shown;
}

void LogReplay::RevertMoveLine(const std::string& text, Side mover, Position& position) {
    const std::optional<MoveText> move = ReadMoveText(text);
    if (!move) return;
    SetContent(position, move->origin, PieceOf(mover));
    for (int label : move->path) SetContent(position, label, Content::Empty);
    // Captured points are refilled last, so one also named on the path ends with the other side's
    // piece.
    for (int label : move->captured) SetContent(position, label, PieceOf(Other(mover)));
}
