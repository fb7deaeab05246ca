// morvelan-cli match: games between two levels of the computer, played through the board
// core's Turn as the program plays them (the rules, the chains and the Vela handicap apply; the
// core says when and how a game ends).
//
// The games come in pairs: each opening (a few random plies from the start layout) is played
// once with player a on side a and once with player a on side b. A game that reaches the move
// cap is a draw. Every chosen move is first replayed step by step on a copy of the game
// (Turn::Step, the victim chosen where a step could take two lines) and the match stops with an
// error if the rules refuse it; then it is played with Turn::PlayWholeMove.
//
// Expert is given the game's positions since the last capture (unless --no-history) and keeps
// its transposition table from one of its moves to the next (unless --cold), the best case;
// with both switches each search starts afresh from the position, as the program starts it.
// Given endgame tables (--tables), the Expert players use them (unless --tables-a or
// --tables-b none), and a game drawn at the cap is judged by them on its stderr line.

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>

#include "board/Play.h"
#include "cli/AnalysisCommands.h"
#include "computer/Endgame.h"
#include "computer/Expert.h"
#include "computer/ExpertTable.h"

namespace {

using computer_detail::EvalWeights;

constexpr int kDefaultGames = 20;
constexpr int kDefaultTimeMs = 100;
constexpr int kDefaultMoveCap = 300;  // plies after the opening; then a draw
constexpr std::uint64_t kDefaultSeed = 1;
constexpr int kFewestOpeningPlies = 2;
constexpr int kMostOpeningPlies = 6;
constexpr int kOpeningTries = 1000;
// An opening is kept when a short Expert search (kBalanceNodes nodes) scores it for the side
// to move within kBalancedScore (hundredths of a piece) either way: the early captures are
// large, and an opening won for one side would score 1-1 whoever plays it.
constexpr std::uint64_t kBalanceNodes = 100000;
constexpr int kBalancedScore = 150;
// The normal distribution's two-sided 95% point.
constexpr double kZ95 = 1.959964;

struct Player {
    Level level = Level::Beginner;
    int timeMs = kDefaultTimeMs;
    int depth = 0;
    std::uint64_t nodes = 0;
    std::optional<EvalWeights> weights;
    // The threads of its searches (--threads-a, --threads-b; else --threads).
    int threads = 1;
    std::shared_ptr<const computer_detail::EndgameTables> tables;
    // Each search without the game's earlier positions; without the previous search's table.
    bool noHistory = false;
    bool cold = false;
    // The player's own transposition table, kept from one search to the next unless cold.
    std::shared_ptr<computer_detail::ExpertMemory> memory;

    std::string Name() const {
        std::string name = LevelName(level);
        if (level != Level::Expert) return name;
        if (depth > 0)
            name += " depth " + std::to_string(depth);
        else if (nodes > 0)
            name += " " + std::to_string(nodes) + " nodes";
        else
            name += " " + std::to_string(timeMs) + " ms";
        if (threads > 1) name += ", " + std::to_string(threads) + " threads";
        if (tables) name += ", endgame tables";
        return name;
    }
};

EvalWeights ParseWeights(const std::string& text) {
    EvalWeights weights = computer_detail::kExpertWeights;
    std::istringstream in(text);
    std::string item;
    int i = 0;
    for (; std::getline(in, item, ','); ++i) {
        char* end = nullptr;
        const long value = std::strtol(item.c_str(), &end, 10);
        if (i >= computer_detail::kEvalWeightCount || item.empty() || *end != '\0' ||
            std::labs(value) > computer_detail::kExpertPiece * 10)
            throw UsageError("bad weights: " + text);
        weights.*computer_detail::kEvalWeightFields[i] = static_cast<int>(value);
    }
    if (i != computer_detail::kEvalWeightCount) throw UsageError("bad weights: " + text);
    return weights;
}

// LEVEL is debutant, avance, expert, or expert:MS (its own budget a move).
Player ParsePlayer(const CliArguments& args, const std::string& key,
                   const std::shared_ptr<const computer_detail::EndgameTables>& tables) {
    const auto named = args.extra.find(key);
    if (named == args.extra.end()) throw UsageError("match needs --" + key + " LEVEL");
    const std::string& text = named->second;
    const std::size_t colon = text.find(':');
    Player player;
    const std::optional<Level> level = LevelNamed(text.substr(0, colon));
    if (!level || (colon != std::string::npos && *level != Level::Expert))
        throw UsageError("bad --" + key + ": " + text);
    player.level = *level;
    player.timeMs = args.timeGiven ? args.timeMs : kDefaultTimeMs;
    if (colon != std::string::npos) {
        player.timeMs = ParseInt(text.substr(colon + 1), "--" + key + " time");
        if (player.timeMs < 1) throw UsageError("bad --" + key + ": " + text);
    }
    player.depth = args.depth;
    player.nodes = args.nodes;
    const auto threads = args.extra.find("threads-" + key);
    player.threads = threads != args.extra.end() ? ParseThreads(threads->second, "--threads-" + key)
                                                 : args.threads;
    const auto weights = args.extra.find("weights-" + key);
    if (weights != args.extra.end()) {
        if (player.level != Level::Expert) throw UsageError("weights are Expert's");
        player.weights = ParseWeights(weights->second);
    }
    player.tables = tables;
    if (const auto own = args.extra.find("tables-" + key); own != args.extra.end())
        player.tables = own->second == "none" ? nullptr : LoadTablesOrFail(own->second);
    if (player.level != Level::Expert) player.tables = nullptr;
    player.noHistory = args.extra.count("no-history") > 0;
    player.cold = args.extra.count("cold") > 0;
    if (!player.cold) player.memory = std::make_shared<computer_detail::ExpertMemory>();
    return player;
}

// The fixed levels play side a only. To let one play side b it is shown the position with the
// colours swapped: every piece changes side, side a is to move and the Vela side is the other
// one. The points keep their labels, so the move it chooses there, by labels, is the same move
// of side b on the real board.
SearchRequest WithColoursSwapped(SearchRequest request) {
    Position& position = request.position;
    for (Point p = 0; p < kPointCount; ++p) {
        const std::optional<Side> owner = Owner(position.At(p));
        if (owner) position.Set(p, PieceOf(Other(*owner)));
    }
    position.sideToMove = Other(position.sideToMove);
    if (request.handicap.velaSide) request.handicap.velaSide = Other(*request.handicap.velaSide);
    return request;
}

struct PlayerTally {
    std::uint64_t moves = 0;
    std::uint64_t depthSum = 0;
    double msSum = 0;
    double msMost = 0;
};

ComputerChoice Choose(const Player& player, const Play& play, PlayerTally& tally) {
    SearchRequest request = RequestFor(play, player.level);
    if (player.noHistory) request.earlierPositions.clear();
    request.threads = player.threads;
    request.endgameTables = player.tables;
    request.memory = player.memory;
    request.timeBudgetMs = player.timeMs;
    request.maxDepth = player.depth;
    request.maxNodes = player.nodes;
    const bool swapped = player.level != Level::Expert && request.position.sideToMove == Side::B;
    if (swapped) request = WithColoursSwapped(request);
    const auto start = std::chrono::steady_clock::now();
    ComputerChoice choice =
        player.weights ? computer_detail::ChooseExpertMove(request, *player.weights, nullptr)
                       : ChooseComputerMove(request);
    if (swapped) choice.move.side = Other(choice.move.side);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++tally.moves;
    tally.depthSum += static_cast<std::uint64_t>(choice.depthReached);
    tally.msSum += ms;
    tally.msMost = std::max(tally.msMost, ms);
    return choice;
}

// The position as text, to tell openings apart.
std::string ContentsText(const Position& position) {
    std::string text;
    for (Point p = 0; p < kPointCount; ++p) text += Letter(position.At(p));
    return text + Letter(position.sideToMove);
}

struct Opening {
    int variant = 0;
    std::vector<Move> moves;
};

// The game laid out as the program starts one (side b first) with the opening's plies played.
Play StartFrom(const Opening& opening, bool& ended) {
    Play play;
    play.NewGame(opening.variant);
    ended = false;
    for (const Move& m : opening.moves) {
        const StepResult r = play.PlayMove(m);
        if (r.outcome == StepOutcome::GameOver || play.CheckNoMoves()) ended = true;
        if (ended) break;
    }
    return play;
}

bool IsBalanced(const Play& play) {
    SearchRequest request = RequestFor(play, Level::Expert);
    request.maxNodes = kBalanceNodes;
    const ComputerChoice choice = ChooseComputerMove(request);
    return choice.kind == ComputerChoice::Kind::Move && choice.depthReached > 0 &&
           std::abs(choice.rootScores.front().score) <= kBalancedScore;
}

// Openings of random plies, all different and balanced, none of which ends the game.
std::vector<Opening> MakeOpenings(int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Opening> openings;
    std::set<std::string> seen;
    for (int tries = 0; static_cast<int>(openings.size()) < count; ++tries) {
        if (tries > count * kOpeningTries) throw UsageError("too few different openings");
        Opening opening;
        opening.variant = static_cast<int>(random() % 2);
        const int plies =
            kFewestOpeningPlies +
            static_cast<int>(random() % (kMostOpeningPlies - kFewestOpeningPlies + 1));
        bool ended = false;
        Play play = StartFrom(opening, ended);
        for (int i = 0; i < plies && !ended; ++i) {
            const std::vector<Move> moves =
                computer_detail::ExpertLegalMoves(RequestFor(play, Level::Expert));
            opening.moves.push_back(moves[random() % moves.size()]);
            play = StartFrom(opening, ended);
        }
        if (ended || !IsBalanced(play) || !seen.insert(ContentsText(play.position())).second)
            continue;
        openings.push_back(std::move(opening));
    }
    return openings;
}

enum class Outcome { Win, Draw, Loss };

// Plays the game on until it ends or reaches the cap; the outcome for player a.
Outcome PlayUntilTheEnd(Play& play, const Player& a, const Player& b, Side aSide, int cap,
                        PlayerTally (&tallies)[2], int& plies) {
    auto outcomeOf = [&](const GameEnd& end) {
        if (end.kind == GameEnd::Kind::NoResult) return Outcome::Draw;
        return end.news.winner == aSide ? Outcome::Win : Outcome::Loss;
    };
    for (plies = 0; plies < cap; ++plies) {
        if (const std::optional<GameEnd> end = play.CheckNoMoves()) return outcomeOf(*end);
        const bool aToMove = play.position().sideToMove == aSide;
        const ComputerChoice choice = Choose(aToMove ? a : b, play, tallies[aToMove ? 0 : 1]);
        if (choice.kind != ComputerChoice::Kind::Move || !play.PlaysStepByStep(choice.move)) {
            const std::string name = (aToMove ? a : b).Name();
            throw std::runtime_error((choice.kind != ComputerChoice::Kind::Move
                                          ? "no move from "
                                          : "illegal move from ") +
                                     name + " on " + ContentsText(play.position()));
        }
        const StepResult result = play.PlayMove(choice.move);
        if (result.outcome == StepOutcome::GameOver) {
            ++plies;
            return outcomeOf(result.end);
        }
    }
    return Outcome::Draw;
}

struct Played {
    Outcome outcome = Outcome::Draw;  // for player a
    int plies = 0;
    PieceCounts pieces;  // at the end, by side
    Position last;       // the position at the end
    bool velaMatch = false;
};

// A game drawn at the cap as the endgame tables see its last position.
enum class Judged { WonForA, Drawn, WonForB, Beyond };
Judged Judge(const computer_detail::EndgameTables& tables, const Position& position, Side aSide,
             bool velaMatch) {
    using namespace computer_detail;
    const BitBoard board = BitsOf(position);
    const Side toMove = position.sideToMove;
    const std::optional<EndgameValue> value =
        velaMatch ? std::nullopt : tables.Probe(board.Of(toMove), board.Of(Other(toMove)));
    if (!value) return Judged::Beyond;
    if (value->outcome == EndgameOutcome::Draw) return Judged::Drawn;
    const bool toMoveWins = value->outcome == EndgameOutcome::Win;
    return toMoveWins == (toMove == aSide) ? Judged::WonForA : Judged::WonForB;
}
constexpr const char* kJudgedNames[] = {"won for a", "drawn", "won for b", "beyond the tables"};

// One game from the opening, player a on side aSide.
Played PlayGame(const Opening& opening, const Player& a, const Player& b, Side aSide, int cap,
                PlayerTally (&tallies)[2]) {
    bool ended = false;
    Play play = StartFrom(opening, ended);
    Played played;
    played.outcome = PlayUntilTheEnd(play, a, b, aSide, cap, tallies, played.plies);
    played.pieces = play.position().CountPieces();
    played.last = play.position();
    played.velaMatch = play.match().velaMatch;
    return played;
}

// The Elo difference of a score share s: -400 log10(1/s - 1).
double EloOf(double s) {
    return -400.0 * std::log10(1.0 / s - 1.0) + 0.0;  // never -0
}

}  // namespace

int PlayMatch(const CliArguments& args) {
    if (!args.positional.empty()) throw UsageError("usage: morvelan-cli match --a LEVEL --b LEVEL");
    std::shared_ptr<const computer_detail::EndgameTables> tables;
    if (const auto path = args.extra.find("tables"); path != args.extra.end())
        tables = LoadTablesOrFail(path->second);
    const Player a = ParsePlayer(args, "a", tables);
    const Player b = ParsePlayer(args, "b", tables);
    auto option = [&](const char* key, int fallback) {
        const auto found = args.extra.find(key);
        return found == args.extra.end() ? fallback : ParseInt(found->second, key);
    };
    const int games = option("games", kDefaultGames);
    const int openingCount = option("openings", std::max(1, (games + 1) / 2));
    const auto seedGiven = args.extra.find("seed");
    const std::uint64_t seed =
        seedGiven == args.extra.end() ? kDefaultSeed : ParseSeed(seedGiven->second, "seed");
    const int cap = option("cap", kDefaultMoveCap);
    if (games < 1 || openingCount < 1 || cap < 1)
        throw UsageError("a match needs games, openings and plies");

    std::printf("a: %s\nb: %s\n", a.Name().c_str(), b.Name().c_str());
    std::printf("games %d from %d openings (seed %" PRIu64 "), a draw after %d plies\n", games,
                openingCount, seed, cap);
    std::fflush(stdout);
    const std::vector<Opening> openings = MakeOpenings(openingCount, seed);
    int wins = 0, draws = 0, losses = 0;
    int judged[4] = {};  // the draws at the cap by Judged
    PlayerTally tallies[2];
    for (int g = 0; g < games; ++g) {
        const std::size_t o = static_cast<std::size_t>(g / 2 % openingCount);
        const Side aSide = g % 2 == 0 ? Side::A : Side::B;
        Played played;
        try {
            played = PlayGame(openings[o], a, b, aSide, cap, tallies);
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "morvelan-cli: %s\n", error.what());
            return 1;
        }
        const Outcome outcome = played.outcome;
        (outcome == Outcome::Win ? wins : outcome == Outcome::Draw ? draws : losses) += 1;
        std::string verdict;
        if (tables && outcome == Outcome::Draw && played.plies >= cap) {
            const Judged j = Judge(*tables, played.last, aSide, played.velaMatch);
            ++judged[static_cast<int>(j)];
            verdict = std::string(", tables: ") + kJudgedNames[static_cast<int>(j)];
        }
        std::fprintf(stderr,
                     "game %d: opening %zu, a on side %c, %s after %d plies (pieces: side a %d, "
                     "side b %d)%s\n",
                     g + 1, o + 1, Letter(aSide),
                     outcome == Outcome::Win    ? "a wins"
                     : outcome == Outcome::Draw ? "draw"
                                                : "b wins",
                     played.plies, played.pieces.a, played.pieces.b, verdict.c_str());
    }

    // The score share s of player a, and its 95% interval from the games' spread (each game
    // scores 1, 1/2 or 0): s +- 1.96 sqrt(var / n), var the mean squared deviation from s.
    const double n = games;
    const double s = (wins + 0.5 * draws) / n;
    const double variance =
        (wins * (1 - s) * (1 - s) + draws * (0.5 - s) * (0.5 - s) + losses * s * s) / n;
    const double margin = kZ95 * std::sqrt(variance / n);
    std::printf("wins %d, draws %d, losses %d\n", wins, draws, losses);
    if (tables)
        std::printf(
            "draws at the cap by the tables: won for a %d, drawn %d, won for b %d, "
            "beyond %d\n",
            judged[0], judged[1], judged[2], judged[3]);
    std::printf("score %.1f/%d = %.1f%%\n", wins + 0.5 * draws, games, 100.0 * s);
    if (s <= 0.0 || s >= 1.0) {
        std::printf("elo %s\n", s <= 0.0 ? "-inf" : "+inf");
    } else {
        const double low = EloOf(std::max(s - margin, 1e-6));
        const double high = EloOf(std::min(s + margin, 1 - 1e-6));
        std::printf("elo %+.0f +- %.0f (95%%)\n", EloOf(s), (high - low) / 2);
    }
    for (int i = 0; i < 2; ++i) {
        const Player& p = i == 0 ? a : b;
        const PlayerTally& t = tallies[i];
        const double moves = t.moves > 0 ? double(t.moves) : 1.0;
        std::printf("%c: %" PRIu64 " moves, %.1f ms a move (most %.1f)", i == 0 ? 'a' : 'b',
                    t.moves, t.msSum / moves, t.msMost);
        if (p.level == Level::Expert) std::printf(", depth %.1f", t.depthSum / moves);
        std::printf("\n");
    }
    return 0;
}
