// The English text of each way a game record is refused, as morvelan-cli prints it, and the
// excerpt of a value a fault quotes.

#include <cassert>

#include "records/GameRecord.h"

namespace {

// Lists up to kRecordListedLabels labels, each followed by a comma as a move line writes them,
// then kRecordExcerptCut when there are more; {4, 13} gives "4,13," when at least two are listed,
// and no labels give "nothing".
std::string Labels(const std::vector<int>& labels) {
    std::string text;
    for (std::size_t i = 0; i < labels.size() && i < kRecordListedLabels; ++i)
        text += std::to_string(labels[i]) + ",";
    if (labels.size() > kRecordListedLabels) text += kRecordExcerptCut;
    return text.empty() ? "nothing" : text;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// Each case reads only the fields of error that its text names: found, expected, toMove and mover,
// from and to, or the two label lists.
std::string RecordReason(const RecordError& error) {
    switch (error.fault) {
        case RecordFault::Unreadable:
            return "the file cannot be read";
        case RecordFault::TooLarge:
            return "the file is larger than a game record may be";
        case RecordFault::NotAFile:
            return "not a regular file (a folder, a FIFO or a device)";
        case RecordFault::Empty:
            return "the file is empty";
        case RecordFault::UnknownVersion:
            return "version " + Quoted(error.found) + " is unknown: this program reads version " +
                   std::to_string(kGameRecordVersion);
        case RecordFault::NotEnded:
            return "the line has no line end: the record is cut short";
        case RecordFault::MissingLine:
            return "the record ends before its line " + Quoted(error.expected);
        case RecordFault::UnexpectedLine:
            return "expected " + Quoted(error.expected);
        case RecordFault::NotOneOf:
            // expected goes in as given, unquoted, while found is quoted: found "c" with expected
            // "a or b" reads "c" is not one of a or b.
            return Quoted(error.found) + " is not one of " + error.expected;
        case RecordFault::BadDate:
            return "the date is neither YYYY-MM-DD HH:MM:SS nor empty";
        case RecordFault::BadVelaLosses:
            return "the Vela losses are not a number from 0 to " +
                   std::to_string(kMaxRecordedVelaLosses);
        case RecordFault::RestrictionOutsideVela:
            return "the Vela restriction holds only in the Vela phase, with a Vela side";
        case RecordFault::BadPosition:
            return "the position is not the 46 characters of a saved game (side a or b, then 45 "
                   "of a, b, V, A, B)";
        case RecordFault::PositionSideDiffers:
            return "the position's side to move is not the side line's";
        case RecordFault::UnreadableMoveLine:
            return "an unreadable move line (\"joueur b: 31->22:4,13,\")";
        case RecordFault::PositionNotFirst:
            return "not a move line: a position line comes only first";
        case RecordFault::NotAMoveLine:
            return "not a move line";
        case RecordFault::GameOver:
            return "the game is already over";
        case RecordFault::WrongSide:
            return std::string("side ") + Letter(error.toMove) + " is to move, not side " +
                   Letter(error.mover);
        case RecordFault::PathOfNeitherForm:
            return "the path is neither a person's (each point between two steps twice) nor the "
                   "computer's (each point once)";
        case RecordFault::IllegalStep:
            return "the step " + std::to_string(error.from) + "->" + std::to_string(error.to) +
                   " is not legal";
        case RecordFault::PathGoesOn:
            return "the move is over at " + std::to_string(error.to) + " but its path goes on";
        case RecordFault::CapturesDiffer:
            return "the move captures " + Labels(error.captured) + " but the line names " +
                   Labels(error.named);
        case RecordFault::WrongCount:
            // Here expected is the count, unquoted, and found the text read: expected "12" and
            // found "x" give: the record holds 12 moves, not "x".
            return "the record holds " + error.expected + " moves, not " + Quoted(error.found);
        case RecordFault::LineAfterLast:
            return "nothing may follow the last line";
    }
    // Reached only for a fault value that no case names: the assert stops a debug build, and a
    // build without asserts returns an empty reason.
    assert(false && "a record fault without a text");
    return {};
}

// Cuts a value to at most kRecordExcerptBytes bytes for quoting in a fault, adding
// kRecordExcerptCut when anything was cut; a value that fits is returned whole.
std::string RecordExcerpt(const std::string& text) {
    if (text.size() <= kRecordExcerptBytes) return text;
    std::size_t end = kRecordExcerptBytes;
    // Never within a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + kRecordExcerptCut;
}
