// Fuzz target for the readers of the files a player names, through real files of any size up
// to past their limits (the other reader targets feed them from memory). Input: one byte
// choosing what is at the path (a regular file, a FIFO that no one writes, a folder, a loop of
// links, nothing), one byte of size, one byte more, then a unit of bytes. The regular file holds
// the unit repeated: the size byte times when it is below kLargeSize (at most kSmallMost bytes),
// else up to kMaxGameRecordSize plus the next byte less 128, so that both sides of the 16 MiB
// limit are tried. Whatever is there, every reader returns without waiting; anything but a
// regular file is refused as such; a file over a reader's limit is refused as too large; any
// other file reads as its bytes read from memory do.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"

namespace {

enum class Kind { Regular, Fifo, Folder, LinkLoop, Missing, kCount };
constexpr std::size_t kHeaderBytes = 3;
constexpr std::uint8_t kLargeSize = 0xFF;
constexpr std::size_t kSmallMost = 64 * 1024;
constexpr int kAroundTheLimit = 128;

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "morvelan-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    return folder;
}

// Puts what the input asks at the path; the bytes a regular file holds.
std::string Place(const std::string& path, Kind kind, const std::string& unit, std::uint8_t size,
                  std::uint8_t more) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::string bytes;
    switch (kind) {
        case Kind::Regular: {
            const std::size_t most = size < kLargeSize
                                         ? kSmallMost
                                         : kMaxGameRecordSize + static_cast<std::size_t>(more) -
                                               static_cast<std::size_t>(kAroundTheLimit);
            const std::size_t repeat = size < kLargeSize ? size : most;
            bytes.reserve(most);
            for (std::size_t i = 0; i < repeat && bytes.size() < most && !unit.empty(); ++i)
                bytes += unit;
            if (bytes.size() > most) bytes.resize(most);
            std::ofstream(path, std::ios::binary) << bytes;
            break;
        }
        case Kind::Fifo:
            Require(::mkfifo(path.c_str(), 0600) == 0);
            break;
        case Kind::Folder:
            std::filesystem::create_directory(path);
            break;
        case Kind::LinkLoop:
            std::filesystem::create_symlink(path, path);
            break;
        default:
            break;
    }
    return bytes;
}

bool SameReading(const std::variant<ReadRecord, RecordError>& a,
                 const std::variant<ReadRecord, RecordError>& b) {
    if (a.index() != b.index()) return false;
    if (const auto* error = std::get_if<RecordError>(&a)) {
        const RecordError& other = std::get<RecordError>(b);
        return error->line == other.line && error->fault == other.fault &&
               error->reason == other.reason;
    }
    return std::get<ReadRecord>(a).positions == std::get<ReadRecord>(b).positions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) return 0;
    const Kind kind = static_cast<Kind>(data[0] % static_cast<int>(Kind::kCount));
    const std::string unit(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes);
    const std::string path = Folder() + "/file";
    const std::string bytes = Place(path, kind, unit, data[1], data[2]);
    const bool regular = kind == Kind::Regular;

    const auto record = ReadGameRecordFile(path);
    if (!regular) {
        const RecordError* error = std::get_if<RecordError>(&record);
        Require(error != nullptr && error->line == 0);
        const RecordFault expected = kind == Kind::Fifo || kind == Kind::Folder
                                         ? RecordFault::NotAFile
                                         : RecordFault::Unreadable;
        Require(error->fault == expected);
    } else if (bytes.size() > kMaxGameRecordSize) {
        const RecordError* error = std::get_if<RecordError>(&record);
        Require(error != nullptr && error->fault == RecordFault::TooLarge && error->line == 0);
    } else {
        Require(SameReading(record, DecodeGameRecord(bytes)));
    }

    LogReplay replay;
    const bool opened = replay.Open(path);
    if (!regular) {
        Require(!opened && replay.Lines().empty());
        Require(replay.OpenFault() == (kind == Kind::Missing    ? FileReadFault::Missing
                                       : kind == Kind::LinkLoop ? FileReadFault::Unreadable
                                                                : FileReadFault::NotAFile));
    } else if (bytes.size() > kMaxLogSize) {
        Require(!opened && replay.OpenFault() == FileReadFault::TooLarge);
    } else if (bytes.size() <= kSmallMost) {
        LogReplay fromMemory;
        const bool read = fromMemory.Read(bytes);
        Require(opened == read && replay.Lines() == fromMemory.Lines());
        Require(opened || replay.OpenFault() == FileReadFault::TooLarge);
    } else {
        // Near the limit a second reading from memory would cost more than the file is worth:
        // the lines hold every byte, each CR LF pair read as LF.
        std::size_t held = 0;
        for (const std::string& line : replay.Lines()) held += line.size();
        std::size_t pairs = 0;
        for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; ++at) ++pairs;
        Require(!opened || held == bytes.size() - pairs);
        Require(opened || replay.OpenFault() == FileReadFault::TooLarge);
    }
    Require(replay.Lines().size() <= kMaxLogLines);

    FileReadFault fault = FileReadFault::None;
    const std::optional<SavedPosition> saved = ReadSavedGameFile(path, &fault);
    if (!regular) {
        Require(!saved && fault != FileReadFault::None && fault != FileReadFault::TooLarge);
    } else if (bytes.size() > kSavedGameSize) {
        Require(!saved && fault == FileReadFault::TooLarge);
    } else {
        Require(fault == FileReadFault::None);
        Require(saved.has_value() == DecodeSavedGame(bytes).has_value());
    }
    return 0;
}
