#include "records/SavedGame.h"

#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool IsContentByte(char c) {
    return c == 'a' || c == 'b' || c == 'V' || c == 'A' || c == 'B';
}
}  // namespace

std::string EncodeSavedGame(const Board& board, char sideToMove) {
    std::string bytes(kSavedGameSize, kEmpty);
    bytes[0] = sideToMove;
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
        bytes[1 + static_cast<std::size_t>(p->index)] = p->content;
    });
    return bytes;
}

std::optional<SavedPosition> DecodeSavedGame(const std::string& bytes) {
    if (bytes.size() != kSavedGameSize) return std::nullopt;
    if (bytes[0] != 'a' && bytes[0] != 'b') return std::nullopt;
    SavedPosition position;
    position.sideToMove = bytes[0];
    for (int i = 0; i < kPointCount; ++i) {
        const char c = bytes[1 + static_cast<std::size_t>(i)];
        if (!IsContentByte(c)) return std::nullopt;
        position.contents[static_cast<std::size_t>(i)] = c;
    }
    return position;
}

void PlaceSavedContents(Board& board, const SavedPosition& position) {
    std::size_t i = 0;
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) { p->content = position.contents[i++]; });
}

std::optional<SavedPosition> ReadSavedGameFile(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[64];
    std::size_t n;
    // Read one byte more than a saved game holds, so that a longer file is seen and refused.
    while (bytes.size() <= kSavedGameSize &&
           (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, n);
    if (std::ferror(file.get())) return std::nullopt;
    return DecodeSavedGame(bytes);
}

bool WriteSavedGameFile(const std::string& path, const std::string& bytes) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return std::fflush(file.get()) == 0 && written;
}
