/*
 * Turns a position and its marked points into the 46 saved-game bytes and back, and reads and
 * writes such files whole through ReadFileBytes and ReplaceFileWith. Decoding gives a
 * SavedPosition by place, which PlaceSavedGame puts on a board and MarkedPlaces turns into the
 * list of marks.
 */
#include "records/SavedGame.h"

#include <cctype>

#include "records/ReplaceFile.h"

namespace {
constexpr std::size_t kSideByte = 0;
constexpr std::size_t kFirstContentByte = 1;
// A marked piece of side a or side b.
constexpr char kMarkedA = 'A';
constexpr char kMarkedB = 'B';
}  // namespace

std::string EncodeSavedGame(const Position& position, const std::vector<Point>& marked) {
    std::string bytes(kSavedGameSize, Letter(Content::Empty));
    bytes[kSideByte] = Letter(position.sideToMove);
    for (Point p = 0; p < kPointCount; ++p)
        bytes[kFirstContentByte + static_cast<std::size_t>(position.LabelAt(p))] =
            Letter(position.At(p));
    // A piece's letter is raised in place: a marked piece of side a on the point labelled 7 makes
    // byte 8 'A', and a point listed twice stays 'A'.
    for (Point p : marked) {
        if (position.IsEmptyAt(p)) continue;
        char& byte = bytes[kFirstContentByte + static_cast<std::size_t>(position.LabelAt(p))];
        byte = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    }
    return bytes;
}

std::optional<SavedPosition> DecodeSavedGame(const std::string& bytes) {
    if (bytes.size() != kSavedGameSize) return std::nullopt;
    // Only the lower-case letters name a side to move.
    const char sideByte = bytes[kSideByte];
    if (sideByte != Letter(Side::A) && sideByte != Letter(Side::B)) return std::nullopt;
    SavedPosition saved;
    // Cannot be empty, as the byte was just checked against both sides' letters.
    saved.sideToMove = *SideFromLetter(sideByte);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kPointCount); ++i) {
        const char byte = bytes[kFirstContentByte + i];
        // Marks are undone before parsing, so 'A' reads as the piece 'a' with marked set; 'V' is
        // not lowered, and any other byte refuses the whole file.
        const bool marked = byte == kMarkedA || byte == kMarkedB;
        const std::optional<Content> content =
            ContentFromLetter(marked ? static_cast<char>(std::tolower(byte)) : byte);
        if (!content) return std::nullopt;
        saved.contents[i] = *content;
        saved.marked[i] = marked;
    }
    return saved;
}

void PlaceSavedGame(Position& position, const SavedPosition& saved) {
    for (Point p = 0; p < kPointCount; ++p)
        position.Set(p, saved.contents[static_cast<std::size_t>(p)]);
    position.sideToMove = saved.sideToMove;
}

std::vector<Point> MarkedPlaces(const SavedPosition& saved) {
    std::vector<Point> places;
    for (Point p = 0; p < kPointCount; ++p)
        if (saved.marked[static_cast<std::size_t>(p)]) places.push_back(p);
    return places;
}

std::optional<SavedPosition> ReadSavedGameFile(const std::string& path, FileReadFault* fault) {
    // The limit is the exact size, so a 47-byte file is refused as TooLarge before any byte is
    // read.
    const FileBytes file = ReadFileBytes(path, kSavedGameSize);
    if (fault != nullptr) *fault = file.fault;
    if (file.fault != FileReadFault::None) return std::nullopt;
    return DecodeSavedGame(file.bytes);
}

bool WriteSavedGameFile(const std::string& path, const std::string& bytes) {
    return ReplaceFileWith(path, bytes);
}
