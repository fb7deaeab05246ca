/*
 * Runs the endgame-build and endgame commands on top of the endgame tables. EndgameBuild settles
 * the piece limit and the output path, then builds the tables with a PrintProgress observer. It
 * tallies outcomes and the largest plies value from the table bytes, saves the file and prints
 * totals. Endgame loads a position request and a tables file, refuses positions the tables do not
 * cover, and prints the value for the side to move.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cli/AnalysisCommands.h"
#include "computer/CacheFolder.h"
#include "computer/Endgame.h"

using namespace computer_detail;

namespace {

// Tells each material as it is done, with the time so far.
class PrintProgress : public EndgameBuildProgress {
  public:
    explicit PrintProgress(std::chrono::steady_clock::time_point start) : start_(start) {}
    // Called by the builder as each material finishes. The elapsed time counts from the start
    // instant that EndgameBuild also uses for its total.
    void MaterialDone(int own, int enemy, std::size_t positions) override {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                .count();
        std::printf("material %d+%d positions %zu ms %.0f\n", own, enemy, positions, ms);
        // Flushed so each progress line appears at once, even when stdout is a pipe and the build
        // runs long.
        std::fflush(stdout);
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

std::string TablesPath(const CliArguments& args) {
    const auto given = args.extra.find("tables");
    // An explicit --tables always wins. Otherwise the default path is used, and an empty default
    // is treated as having no cache folder, which is an error.
    if (given != args.extra.end()) return given->second;
    const std::string path = DefaultEndgameTablesPath();
    if (path.empty())
        throw UsageError(std::string("no --tables and no cache folder (") + kCacheFolderVariables +
                         ")");
    return path;
}

}  // namespace

std::shared_ptr<const computer_detail::EndgameTables> LoadTablesOrFail(const std::string& path) {
    EndgameLoad load = LoadEndgameTables(path);
    // A failed load turns its error text into a UsageError, so callers only ever receive non-null
    // tables.
    if (!load.tables) throw UsageError(load.error);
    return load.tables;
}

int EndgameBuild(const CliArguments& args) {
    int pieces = kEndgameMaxPieces;
    if (const auto given = args.extra.find("pieces"); given != args.extra.end()) {
        pieces = ParseInt(given->second, "--pieces");
        // Narrows ParseInt's 0..kMaxNumber bound to kEndgameMinPieces..kEndgameMaxPieces.
        if (pieces < kEndgameMinPieces || pieces > kEndgameMaxPieces)
            throw UsageError("bad --pieces: " + given->second);
    }
    std::string out;
    if (const auto given = args.extra.find("out"); given != args.extra.end()) {
        out = given->second;
    } else {
        out = DefaultEndgameTablesPath();
        if (out.empty())
            throw UsageError(std::string("no --out and no cache folder (") + kCacheFolderVariables +
                             ")");
        std::error_code error;
        // The error_code overload does not throw, so a failure here stops nothing; only the save
        // below can end the command with an error.
        std::filesystem::create_directories(std::filesystem::u8path(out).parent_path(), error);
    }
    const auto start = std::chrono::steady_clock::now();
    PrintProgress progress(start);
    const auto tables = BuildEndgameTables(pieces, args.threads, &progress);
    // Indexed by the outcome's numeric value, which the print below and the names in Endgame read
    // as 0 draw, 1 win, 2 loss.
    std::size_t counts[3] = {};  // draws, wins, losses
    int longest = 0;
    // The byte count is printed as the position count, one packed value per byte.
    for (std::uint8_t byte : tables->Data()) {
        const EndgameValue value = EndgameValueOf(byte);
        ++counts[static_cast<int>(value.outcome)];
        longest = std::max(longest, value.plies);
    }
    const std::string error = SaveEndgameTables(*tables, out);
    if (!error.empty()) throw UsageError(error);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("pieces %d positions %zu wins %zu draws %zu losses %zu longest %d plies\n", pieces,
                tables->Data().size(), counts[1], counts[0], counts[2], longest);
    std::printf("file %s bytes %zu ms %.0f\n", out.c_str(),
                tables->Data().size() + kEndgameHeaderBytes, ms);
    return 0;
}

int Endgame(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError("usage: endgame FILE [--tables PATH]");
    const SearchRequest request = LoadRequest(args, args.positional[0]);
    const auto tables = LoadTablesOrFail(TablesPath(args));
    // Positions in a Vela match or under the restriction are refused before any probing.
    if (request.velaMatch || request.handicap.restriction)
        throw UsageError("outside the tables: they hold the Riatra phase without the handicap");
    const BitBoard board = BitsOf(request.position);
    const Side toMove = request.position.sideToMove;
    // Both sides' pieces count toward the limit; three against three is 6 pieces, which tables of
    // 5 refuse.
    const int pieces = CountOf(board.a | board.b);
    if (pieces > tables->MaxPieces())
        throw UsageError("outside the tables: " + std::to_string(pieces) + " pieces, at most " +
                         std::to_string(tables->MaxPieces()));
    // A side to move with no pieces is answered without probing, as a loss in 0 plies.
    EndgameValue value{EndgameOutcome::Loss, 0};  // no piece left: the game is lost
    if (board.Of(toMove) != 0) {
        // The mover's pieces go first. A nullopt here is reported as the side not to move having
        // no pieces.
        const auto probed = tables->Probe(board.Of(toMove), board.Of(Other(toMove)));
        if (!probed) throw UsageError("outside the tables: the side not to move has no piece");
        value = *probed;
    }
    // Uses the same 0 draw, 1 win, 2 loss order as the build's counts.
    const char* names[] = {"draw", "win", "loss"};
    std::printf("value %s\nplies %d\n", names[static_cast<int>(value.outcome)], value.plies);
    return 0;
}
