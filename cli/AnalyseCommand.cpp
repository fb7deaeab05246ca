// morvelan-cli analyse FILE [--nodes N | --depth D | --time MS] [--tables PATH] [--variant 0|1]:
// the Expert's review of a game record, an import of move lines or a game log (read as game
// reads it), one line a move:
//   K SIDE MOVE BEFORE AFTER BEST [mistake]
// K the move's number from 1, SIDE a or b, MOVE and BEST (the Expert's choice in the position
// before the move) as the log names a whole move ("31->22:13,4,"), BEFORE and AFTER the
// Expert's evaluation of the positions before and after the move in pieces from the mover's
// side, signed with one decimal ("+1.5", "-0.3", "+0.0"), or "+win" / "-loss" for a game the
// search sees won or lost; "mistake" ends the line of a move that loses more than a piece
// (computer/Review.h). A refused record prints "line K: reason" on stderr and exits with 2.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/AnalysisCommands.h"
#include "computer/Review.h"
#include "records/GameLog.h"
#include "records/GameRecord.h"
#include "records/LogGame.h"

namespace {

constexpr const char* kUsage =
    "usage: morvelan-cli analyse FILE [--nodes N | --depth D | --time MS]";
constexpr int kRefused = 2;

// A whole move as the log names it, without "joueur b: ".
std::string MoveText(const Move& move) {
    const std::string line = GameLog::MoveLine(move, MoveNotation::Whole);
    return line.substr(line.find(": ") + 2);
}

std::string ScoreText(int score) {
    if (IsDecisive(score)) return score > 0 ? "+win" : "-loss";
    const int tenths = ScoreTenths(score);
    char text[32];
    std::snprintf(text, sizeof text, "%c%d.%d", tenths < 0 ? '-' : '+', std::abs(tenths) / 10,
                  std::abs(tenths) % 10);
    return text;
}

ReviewBudget BudgetOf(const CliArguments& args) {
    const int given = (args.nodes > 0) + (args.depth > 0) + args.timeGiven;
    if (given > 1) throw UsageError("give one of --nodes, --depth and --time");
    ReviewBudget budget;
    if (args.depth > 0) budget = {0, args.depth, 0};
    if (args.timeGiven) budget = {0, 0, args.timeMs};
    if (args.nodes > 0) budget = {args.nodes, 0, 0};
    return budget;
}

}  // namespace

int Analyse(const CliArguments& args) {
    if (args.positional.size() != 1) throw UsageError(kUsage);
    const ReviewBudget budget = BudgetOf(args);
    std::shared_ptr<const computer_detail::EndgameTables> tables;
    if (const auto path = args.extra.find("tables"); path != args.extra.end())
        tables = LoadTablesOrFail(path->second);
    const std::string& file = args.positional[0];
    const auto reading = ReadGameFile(file, MiddleRowVariant(args));
    if (const auto* error = std::get_if<RecordError>(&reading)) {
        if (error->line == 0) throw UsageError(file + ": " + error->reason);
        std::fprintf(stderr, "line %d: %s\n", error->line, error->reason.c_str());
        return kRefused;
    }
    const GameRecord& record = std::get<ReadRecord>(reading).record;
    ReviewedGame game;
    game.start = record.start.position;
    game.match = record.start.match;
    game.velaRestriction = record.start.velaRestriction;
    for (const RecordedMove& recorded : record.moves) game.moves.push_back(recorded.move);
    const GameReview review = ReviewGame(game, budget, tables);
    int number = 0;
    for (const ReviewedMove& m : review.moves) {
        std::printf("%d %c %s %s %s %s%s\n", ++number, Letter(m.move.side),
                    MoveText(m.move).c_str(), ScoreText(m.before).c_str(),
                    ScoreText(m.after).c_str(), MoveText(m.best).c_str(),
                    m.mistake ? " mistake" : "");
    }
    return 0;
}
