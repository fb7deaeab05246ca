// morvelan-cli game FILE [--variant 0|1]: reads a game record, an import of move lines or a game
// log (read from the layout of the variant when it has no position line) and replays it through
// the board core, printing
//   board: the 45 contents in label order after the last move (as replay prints them)
//   side: a or b, the side to move
//   result: a or b (the winner), none (the game ended without a winner: a Vela game without
//           result, or the computer stuck in the Vela phase), or on (the game goes on)
// A refused record prints "line K: reason" on stderr and exits with 2.

#include <cstdio>
#include <string>

#include "cli/CliPosition.h"
#include "records/GameRecord.h"
#include "records/LogGame.h"

namespace {

constexpr const char* kUsage = "usage: morvelan-cli game FILE [--variant 0|1]";
constexpr int kRefused = 2;

std::string Result(const ReadRecord& read) {
    if (!read.end) return "on";
    const std::optional<Side> winner = WinnerOf(*read.end);
    return winner ? std::string(1, Letter(*winner)) : "none";
}

}  // namespace

int ReadGame(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError(kUsage);
    const std::string& path = args.positional[0];
    const auto reading = ReadGameFile(path, MiddleRowVariant(args));
    if (const auto* error = std::get_if<RecordError>(&reading)) {
        if (error->line == 0) throw UsageError(path + ": " + error->reason);
        std::fprintf(stderr, "line %d: %s\n", error->line, error->reason.c_str());
        return kRefused;
    }
    const ReadRecord& read = std::get<ReadRecord>(reading);
    const Position& position = read.positions.back();
    std::string contents;
    for (int label = 0; label < kPointCount; ++label)
        contents += Letter(position.At(position.PointLabelled(label)));
    std::printf("board: %s\nside: %c\nresult: %s\n", contents.c_str(), Letter(position.sideToMove),
                Result(read).c_str());
    return 0;
}
