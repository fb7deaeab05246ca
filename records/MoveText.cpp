/*
 * Reads the move text of a log's move line into labels, and tells whether a line starts as a move
 * line. MoveTextReader moves at_ forward only over bytes it matches, so a failed step leaves the
 * position for the next step to try. Read succeeds only when every byte has been consumed.
 */
#include "records/MoveText.h"

#include "board/Points.h"
#include "board/Side.h"

namespace {

// The pieces of a move text, as the log writes them. A label is one or two decimal digits
// naming a point.
constexpr const char* kBlank = " ";
constexpr const char* kArrow = "->";
constexpr const char* kColon = ":";
constexpr const char* kComma = ",";
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kLf = "\n";
constexpr std::size_t kMaxLabelDigits = 2;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads text as " " LABEL ("->" LABEL)+ ":" (LABEL ",")* then blanks and the line end ("\r\n",
// "\n" or none); none when the text is anything else.
class MoveTextReader {
  public:
    explicit MoveTextReader(const std::string& text) : text_(text) {}

    std::optional<MoveText> Read() {
        MoveText move;
        std::optional<int> label;
        if (!Take(kBlank) || !(label = Label())) return std::nullopt;
        move.origin = *label;
        while (Take(kArrow)) {
            // The count is checked before each push, so a text naming more than kMaxPathLabels is
            // refused at once.
            if (!(label = Label()) || move.path.size() == kMaxPathLabels) return std::nullopt;
            move.path.push_back(*label);
        }
        if (move.path.empty() || !Take(kColon)) return std::nullopt;
        while ((label = Label())) {
            // Each captured label must be followed by a comma; a label without one refuses the
            // text.
            if (!Take(kComma) || move.captured.size() == kMaxCapturedLabels) return std::nullopt;
            move.captured.push_back(*label);
        }
        bool blank = true;
        while (blank) blank = Take(kBlank);
        // CR LF is tried first, then a bare LF; either may be absent.
        if (!Take(kLineEnd)) Take(kLf);
        if (at_ != text_.size()) return std::nullopt;
        return move;
    }

  private:
    bool Take(const char* expected) {
        const std::size_t n = std::char_traits<char>::length(expected);
        // at_ only moves over matched bytes, so it never passes the text's end and compare never
        // throws.
        if (text_.compare(at_, n, expected) != 0) return false;
        at_ += n;
        return true;
    }
    std::optional<int> Label() {
        std::size_t end = at_;
        while (end < text_.size() && IsDigit(text_[end])) ++end;
        // Three or more digits are refused even when small, for example 007. On any failure at_
        // stays put.
        if (end == at_ || end - at_ > kMaxLabelDigits) return std::nullopt;
        int value = 0;
        for (std::size_t i = at_; i < end; ++i) value = value * 10 + (text_[i] - '0');
        if (value >= kPointCount) return std::nullopt;
        at_ = end;
        return value;
    }

    // Only a reference is held, so the reader must not outlive the text; ReadMoveText uses both
    // within one expression.
    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

bool BeginsLikeMoveLine(const std::string& line) {
    // The length is checked first, so the letter and colon at indices 7 and 8 are in range.
    return line.size() >= kMoveTextStart &&
           line.compare(0, kMoveSidePosition, kMoveLinePrefix) == 0 &&
           (line[kMoveSidePosition] == Letter(Side::A) ||
            line[kMoveSidePosition] == Letter(Side::B)) &&
           line[kMoveSidePosition + 1] == ':';
}

std::optional<MoveText> ReadMoveText(const std::string& text) {
    return MoveTextReader(text).Read();
}
