/*
 * Turns the command line and a position file into what a morvelan-cli command needs.
 * ParseArguments fills CliArguments from argv and throws UsageError on any bad option. LoadRequest
 * then reads the file through ReadPositionFile and DecodePositionBytes and copies the parsed
 * options into a SearchRequest, so parsing has to come first.
 */
#include "tools/cli/CliPosition.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// One side-to-move letter followed by one content letter per point, in point order.
constexpr std::size_t kPositionFileSize = 1 + kPointCount;
// The caption of messages that have none of their own.
constexpr const char* kApplicationTitle = "-*-";

// File's deleter: it closes the stream on every return from ReadPositionFile, early ones included;
// a null stream from a failed fopen is never handed to it.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Returns false and leaves i and value alone when arg is not name. On a match it moves i onto the
// value, so the caller's loop skips that value, and it throws when the option is the last
// argument.
bool Take(const std::string& arg, const char* name, int& i, int argc, char** argv,
          std::string& value) {
    if (arg != name) return false;
    if (i + 1 >= argc) throw UsageError(std::string("missing value for ") + name);
    value = argv[++i];
    return true;
}

}  // namespace

int ParseInt(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol leaves end at the first unread character, so "12x" fails the *end test; an empty text
    // parses as 0 with end at the terminator, hence the separate empty test.
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000)
        throw UsageError("bad " + what + ": " + text);
    return static_cast<int>(value);
}

CliArguments ParseArguments(int argc, char** argv) {
    CliArguments args;
    if (argc < 2) throw UsageError("usage: morvelan-cli COMMAND [ARGS] [OPTIONS]");
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (Take(arg, "--vela-match", i, argc, argv, value)) {
            if (value != "0" && value != "1") throw UsageError("bad --vela-match: " + value);
            args.velaMatch = value == "1";
        } else if (Take(arg, "--vela-restriction", i, argc, argv, value)) {
            if (value != "0" && value != "1") throw UsageError("bad --vela-restriction: " + value);
            args.velaRestriction = value == "1";
        } else if (Take(arg, "--vela-side", i, argc, argv, value)) {
            if (value != "a" && value != "b" && value != "V")
                throw UsageError("bad --vela-side: " + value);
            args.velaSide = value[0];
        } else if (Take(arg, "--level", i, argc, argv, value)) {
            if (value == "debutant")
                args.beginner = true;
            else if (value == "avance")
                args.beginner = false;
            else
                throw UsageError("bad --level: " + value);
        } else if (arg == "--scores") {
            args.scores = true;
        } else if (Take(arg, "--variant", i, argc, argv, value)) {
            if (value != "0" && value != "1") throw UsageError("bad --variant: " + value);
            args.extra["variant"] = value;
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            throw UsageError("unknown option: " + arg);
        } else {
            args.positional.push_back(arg);
        }
    }
    return args;
}

std::optional<Position> DecodePositionBytes(const std::string& bytes) {
    // Any other length is refused, including a file that ReadPositionFile read one byte past.
    if (bytes.size() != kPositionFileSize) return std::nullopt;
    if (bytes[0] != 'a' && bytes[0] != 'b') return std::nullopt;
    Position position;
    // Byte 0 was checked above to be 'a' or 'b', so SideFromLetter's result is dereferenced
    // without a check.
    position.sideToMove = *SideFromLetter(bytes[0]);
    for (Point p = 0; p < kPointCount; ++p) {
        const std::optional<Content> content =
            ContentFromLetter(bytes[1 + static_cast<std::size_t>(p)]);
        // One unknown content letter rejects the whole file.
        if (!content) return std::nullopt;
        position.Set(p, *content);
    }
    return position;
}

std::optional<Position> ReadPositionFile(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[64];
    std::size_t n;
    // Read one byte more than a position holds, so that a longer file is seen and refused.
    while (bytes.size() <= kPositionFileSize &&
           (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, n);
    // A read error yields nothing rather than decoding the bytes read so far.
    if (std::ferror(file.get())) return std::nullopt;
    return DecodePositionBytes(bytes);
}

SearchRequest LoadRequest(const CliArguments& args, const std::string& path) {
    const std::optional<Position> position = ReadPositionFile(path);
    if (!position) throw UsageError("not a position file (46 bytes: side, 45 contents): " + path);
    SearchRequest request;
    request.position = *position;
    request.velaMatch = args.velaMatch;
    request.handicap.restriction = args.velaRestriction;
    request.handicap.velaSide = SideFromLetter(args.velaSide);
    request.level = args.beginner ? Level::Beginner : Level::Advanced;
    return request;
}

void ShowMessage(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "[%s] %s\n", caption.empty() ? kApplicationTitle : caption.c_str(),
                 text.c_str());
}
