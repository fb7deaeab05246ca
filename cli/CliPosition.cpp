/*
 * Turns the morvelan-cli argument vector into a CliArguments record, and from that into a
 * SearchRequest, throwing UsageError at the first bad value. ParseArguments walks argv once. It
 * hands each known option to Take, which consumes the argument that follows it, and to the bounded
 * number parsers. Command-specific options go into the extra map under names without dashes.
 * LoadRequest then reads the position file and copies the parsed flags into the request.
 */
#include "cli/CliPosition.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// The caption of messages that have none of their own.
constexpr const char* kApplicationTitle = "-*-";

// Matches only the exact option name. On a match it moves i past the value, so the caller's loop
// skips that value. An option given as the last argument throws instead of reading past argv.
bool Take(const std::string& arg, const char* name, int& i, int argc, char** argv,
          std::string& value) {
    if (arg != name) return false;
    if (i + 1 >= argc) throw UsageError(std::string("missing value for ") + name);
    value = argv[++i];
    return true;
}

// A decimal number of up to 64 bits, no sign; nullopt for anything else.
std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
    // Requiring a leading digit rejects what strtoull would otherwise accept: leading spaces, '+'
    // and '-'. Without this check, "-1" would wrap to 18446744073709551615.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    char* end = nullptr;
    // Cleared because strtoull sets errno only on failure; a stale ERANGE left over from earlier
    // would reject a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // Trailing text such as "12x" fails the end check, and "18446744073709551616" sets ERANGE, so
    // both give nullopt.
    if (*end != '\0' || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace

std::uint64_t ParseCount(const std::string& text, const std::string& what) {
    const std::optional<std::uint64_t> value = ParseUnsigned(text);
    // A readable value above kMaxCount, such as 1000000000001, is refused just like unreadable
    // text.
    if (!value || *value > kMaxCount) throw UsageError("bad " + what + ": " + text);
    return *value;
}

std::uint64_t ParseSeed(const std::string& text, const std::string& what) {
    const std::optional<std::uint64_t> value = ParseUnsigned(text);
    // Any value ParseUnsigned accepts is a valid seed, so 64 bits is the only bound.
    if (!value) throw UsageError("bad " + what + ": " + text);
    return *value;
}

std::optional<Level> LevelNamed(const std::string& name) {
    if (name == "debutant") return Level::Beginner;
    if (name == "avance") return Level::Advanced;
    if (name == "expert") return Level::Expert;
    return std::nullopt;
}

// The reverse of LevelNamed; every level other than the first two is spelled expert.
const char* LevelName(Level level) {
    switch (level) {
        case Level::Beginner:
            return "debutant";
        case Level::Advanced:
            return "avance";
        default:
            return "expert";
    }
}

int ParseThreads(const std::string& text, const std::string& what) {
    const int threads = ParseInt(text, what);
    // ParseInt already bounds the value to 0..kMaxNumber; this narrows it to 1..kMaxThreads, so
    // "0" and "65" both throw.
    if (threads < 1 || threads > kMaxThreads) throw UsageError("bad " + what + ": " + text);
    return threads;
}

int MiddleRowVariant(const CliArguments& args) {
    const auto variant = args.extra.find("variant");
    // Only the exact text "1" selects variant 1. ParseArguments refuses any other value than 0 or
    // 1, and an absent option gives 0.
    return variant != args.extra.end() && variant->second == "1" ? 1 : 0;
}

int ParseInt(const std::string& text, const std::string& what) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An empty string, trailing characters, or a value outside 0..kMaxNumber all throw. A long
    // overflow clamps to LONG_MAX or LONG_MIN, and that also falls outside the bound.
    if (text.empty() || *end != '\0' || value < 0 || value > kMaxNumber)
        throw UsageError("bad " + what + ": " + text);
    // The cast cannot narrow, since the value is at most kMaxNumber.
    return static_cast<int>(value);
}

CliArguments ParseArguments(int argc, char** argv) {
    CliArguments args;
    if (argc < 2) throw UsageError("usage: morvelan-cli COMMAND [ARGS] [OPTIONS]");
    args.command = argv[1];
    // Scanning starts at index 2, so the command word in argv[1] never reaches the option chain.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        // Options are tried in order, and a matching Take has already consumed its value. A
        // repeated option overwrites the earlier one, so the last occurrence wins.
        if (Take(arg, "--vela-match", i, argc, argv, value)) {
            if (value != "0" && value != "1") throw UsageError("bad --vela-match: " + value);
            args.velaMatch = value == "1";
        } else if (Take(arg, "--vela-restriction", i, argc, argv, value)) {
            if (value != "0" && value != "1") throw UsageError("bad --vela-restriction: " + value);
            args.velaRestriction = value == "1";
        } else if (Take(arg, "--vela-side", i, argc, argv, value)) {
            if (value != "a" && value != "b" && value != "V")
                throw UsageError("bad --vela-side: " + value);
            // Only the first character is kept; the check above makes it a, b or V.
            args.velaSide = value[0];
        } else if (Take(arg, "--level", i, argc, argv, value)) {
            const std::optional<Level> level = LevelNamed(value);
            if (!level) throw UsageError("bad --level: " + value);
            args.level = *level;
        } else if (Take(arg, "--time", i, argc, argv, value)) {
            args.timeMs = ParseInt(value, "--time");
            // ParseInt accepts 0, but a zero budget is refused here, so --time ranges over
            // 1..kMaxNumber.
            if (args.timeMs < 1) throw UsageError("bad --time: " + value);
            // Records that --time was given, because timeMs alone cannot tell an explicit 1000
            // from the default.
            args.timeGiven = true;
        } else if (Take(arg, "--depth", i, argc, argv, value)) {
            args.depth = ParseInt(value, "--depth");
        } else if (Take(arg, "--nodes", i, argc, argv, value)) {
            args.nodes = ParseCount(value, "--nodes");
        } else if (Take(arg, "--threads", i, argc, argv, value)) {
            args.threads = ParseThreads(value, "--threads");
        } else if (arg == "--a" || arg == "--b" || arg == "--games" || arg == "--openings" ||
                   arg == "--seed" || arg == "--cap" || arg == "--weights-a" ||
                   arg == "--weights-b" || arg == "--threads-a" || arg == "--threads-b" ||
                   arg == "--pieces" || arg == "--out" || arg == "--tables" ||
                   arg == "--tables-a" || arg == "--tables-b") {
            // Passing the option's own name makes Take match unconditionally; the call only
            // fetches and consumes the value.
            Take(arg, arg.c_str(), i, argc, argv, value);
            // The result is discarded: this call only rejects a bad thread count, and the raw text
            // is what gets stored.
            if (arg == "--threads-a" || arg == "--threads-b") ParseThreads(value, arg);
            // Stored without the leading dashes, so --seed is later looked up as "seed".
            args.extra[arg.substr(2)] = value;
        } else if (arg == "--no-history" || arg == "--cold") {
            // Flags without a value are stored as "1" under the same dash-free keys.
            args.extra[arg.substr(2)] = "1";
        } else if (arg == "--scores") {
            args.scores = true;
        } else if (arg == "--compare") {
            args.compare = true;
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

SearchRequest LoadRequest(const CliArguments& args, const std::string& path) {
    const std::optional<SavedPosition> saved = ReadSavedGameFile(path);
    if (!saved) throw UsageError("not a position file (46 bytes: side, 45 contents): " + path);
    SearchRequest request;
    // The position comes from the file; every other field comes from the parsed options.
    PlaceSavedGame(request.position, *saved);
    request.velaMatch = args.velaMatch;
    request.handicap.restriction = args.velaRestriction;
    request.handicap.velaSide = SideFromLetter(args.velaSide);
    request.level = args.level;
    request.timeBudgetMs = args.timeMs;
    request.maxDepth = args.depth;
    request.maxNodes = args.nodes;
    request.threads = args.threads;
    return request;
}

void ShowMessage(const std::string& text, const std::string& caption) {
    // An empty caption, which is the default, is replaced by kApplicationTitle.
    std::fprintf(stderr, "[%s] %s\n", caption.empty() ? kApplicationTitle : caption.c_str(),
                 text.c_str());
}
