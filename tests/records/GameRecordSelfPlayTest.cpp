// Seeded random games played through the board core's Play, one match after another game, as
// the program plays them: both modes, capture chains ended at random, choices between approach
// and withdrawal, undos, games begun from loaded positions, Vela games, and moves written in
// the computer's path form (captures in any order) as well as in a person's. Every game's
// record reads back to the same start, moves, positions, match and end, and so does its import;
// a record cut at any byte is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "board/Play.h"
#include "records/GameRecord.h"
#include "records/SavedGame.h"
#include "tests/support/BoardText.h"

namespace {

constexpr unsigned kSeed = 20261217;
constexpr int kGames = 160;
constexpr int kTurnCap = 300;
// A loaded position: the initial layout with this many points emptied at random.
constexpr int kLoadedGaps = 12;
// Chances in a hundred.
constexpr int kEndChainChance = 15;
constexpr int kUndoChance = 4;
constexpr int kLoadedChance = 20;
constexpr int kComputerFormChance = 30;
// The least and most bytes of the record cut at every byte.
constexpr std::pair<std::size_t, std::size_t> kCutRecordSize = {700, 1200};

struct PlayedGame {
    GameRecord record;
    std::vector<Position> positions;
    Game game;
    std::optional<GameEnd> end;
};

class RecordSelfPlay {
  public:
    explicit RecordSelfPlay(unsigned seed) : random_(seed) {}

    PlayedGame PlayGame() {
        PlayedGame played;
        Begin(played);
        for (int turn = 0; turn < kTurnCap && !played.end; ++turn) PlayTurn(played);
        played.game = game_.game();
        if (played.end) ++ended;
        return played;
    }

    int chains = 0, choices = 0, undos = 0, loaded = 0, velaGames = 0, computerForm = 0, ended = 0,
        computerGames = 0;

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // The next game of the match: the side to move and the match as the last game left them.
    void Begin(PlayedGame& played) {
        mode_ = Chance(50) ? RecordMode::AgainstComputer : RecordMode::TwoPlayers;
        computerGames += mode_ == RecordMode::AgainstComputer;
        // Laid out in a layout of its own, the side to move kept.
        const Side toMove = game_.position().sideToMove;
        game_.NewGame(Pick(2));
        Position start = game_.position();
        start.sideToMove = toMove;
        if (Chance(kLoadedChance)) {
            ++loaded;
            for (int gap = 0; gap < kLoadedGaps; ++gap)
                start.Set(static_cast<Point>(Pick(kPointCount)), Content::Empty);
        }
        game_.SetPosition(start);
        velaGames += game_.game().velaRestriction();
        RecordStart& recorded = played.record.start;
        recorded.date = "2026-12-17 05:0" + std::to_string(Pick(10)) + ":00";
        recorded.mode = mode_;
        recorded.level = static_cast<Level>(Pick(3));
        recorded.middleRowVariant = game_.middleRowVariant();
        recorded.match = game_.match();
        recorded.velaRestriction = game_.game().velaRestriction();
        recorded.position = game_.position();
        played.positions.push_back(game_.position());
        played.end = EndIfStuck();
    }

    std::optional<GameEnd> EndIfStuck() {
        if (!game_.turn().movable.IsEmpty()) return std::nullopt;
        return game_.EndWithoutMoves(mode_ == RecordMode::AgainstComputer &&
                                     game_.position().sideToMove == Side::A);
    }

    std::vector<Point> StepsFrom(Point p) const {
        std::vector<Point> targets;
        const TurnState& t = game_.turn();
        for (Direction d : kStepDirections)
            if (const Point n = Neighbour(p, d);
                n != kNoPoint && game_.position().IsEmptyAt(n) &&
                CanStep(game_.position(), game_.handicap(), t.movable.plainMoves, t.path, p, d))
                targets.push_back(n);
        return targets;
    }

    void PlayTurn(PlayedGame& played) {
        std::vector<Point> pieces;
        for (Point p : game_.turn().movable)
            if (game_.IsSelectable(p) && !StepsFrom(p).empty()) pieces.push_back(p);
        ASSERT_FALSE(pieces.empty());
        const bool restrictionBefore = game_.game().velaRestriction();
        Move move;
        move.side = game_.position().sideToMove;
        Point at = pieces[static_cast<std::size_t>(Pick(static_cast<int>(pieces.size())))];
        move.path.push_back(game_.position().LabelAt(at));
        for (int steps = 1;; ++steps) {
            const std::vector<Point> targets = StepsFrom(at);
            ASSERT_FALSE(targets.empty());
            const Point to =
                targets[static_cast<std::size_t>(Pick(static_cast<int>(targets.size())))];
            move.path.push_back(game_.position().LabelAt(to));
            StepResult result = game_.Step(at, to);
            if (result.outcome == StepOutcome::ChooseVictim) {
                ++choices;
                result = game_.ChooseVictim(Chance(50) ? result.approachVictim
                                                       : result.withdrawalVictim);
            }
            chains += steps == 2;
            at = to;
            if (result.outcome == StepOutcome::GameOver) {
                move.captured = game_.history().Top().captured;
                played.end = result.end;
                break;
            }
            if (result.outcome == StepOutcome::TurnOver) {
                EXPECT_EQ(result.move.path, move.path);
                move.captured = result.move.captured;
                break;
            }
            ASSERT_EQ(result.outcome, StepOutcome::ChainGoesOn);
            if (StepsFrom(at).empty() || Chance(kEndChainChance)) {
                move.captured = game_.EndChain().captured;
                break;
            }
        }
        if (!played.end) played.end = EndIfStuck();
        const bool computers = mode_ == RecordMode::AgainstComputer && move.side == Side::A;
        RecordedMove recorded{move, MoveNotation::Steps};
        if (computers || Chance(kComputerFormChance)) WriteAsComputer(recorded);
        played.record.moves.push_back(recorded);
        played.positions.push_back(game_.position());

        // An undo takes the move back, as long as it changed neither the game's end nor the
        // handicap, which the history does not restore.
        if (!played.end && game_.game().velaRestriction() == restrictionBefore &&
            Chance(kUndoChance)) {
            ++undos;
            game_.Undo(1);
            played.record.moves.pop_back();
            played.positions.pop_back();
            ASSERT_EQ(game_.position(), played.positions.back());
        }
    }

    // The computer's form: each point once, the captures in any order.
    void WriteAsComputer(RecordedMove& recorded) {
        ++computerForm;
        recorded.notation = MoveNotation::Whole;
        std::shuffle(recorded.move.captured.begin(), recorded.move.captured.end(), random_);
    }

    std::mt19937 random_;
    Play game_;
    RecordMode mode_ = RecordMode::TwoPlayers;
};

bool SameStart(const RecordStart& x, const RecordStart& y) {
    return x.date == y.date && x.mode == y.mode && x.level == y.level &&
           x.middleRowVariant == y.middleRowVariant && x.match.velaMatch == y.match.velaMatch &&
           x.match.velaSide == y.match.velaSide && x.match.velaLosses == y.match.velaLosses &&
           x.velaRestriction == y.velaRestriction && x.position == y.position;
}

// The moves, whatever the notation of a plain step (a person's and the computer's are alike).
bool SameMoves(const std::vector<RecordedMove>& x, const std::vector<RecordedMove>& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& m, const auto& n) {
        return m.move.side == n.move.side && m.move.path == n.move.path &&
               m.move.captured == n.move.captured;
    });
}

// The move lines of a record's text.
std::string MoveLines(const std::string& text) {
    std::string lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin) + 1;
        if (text.compare(begin, 7, "joueur ") == 0) lines += text.substr(begin, end - begin);
        begin = end;
    }
    return lines;
}

TEST(GameRecordSelfPlay, EveryGameReadsBackAsItWasPlayed) {
    RecordSelfPlay play(kSeed);
    std::string longest, cut;
    int imports = 0;
    for (int g = 0; g < kGames && !::testing::Test::HasFailure(); ++g) {
        const PlayedGame played = play.PlayGame();
        const std::string text = EncodeGameRecord(played.record);
        SCOPED_TRACE(text);
        const auto read = DecodeGameRecord(text);
        if (const auto* error = std::get_if<RecordError>(&read))
            FAIL() << "line " << error->line << ": " << error->reason;
        const ReadRecord& back = std::get<ReadRecord>(read);
        EXPECT_TRUE(back.versioned);
        EXPECT_TRUE(SameStart(back.record.start, played.record.start));
        EXPECT_TRUE(SameMoves(back.record.moves, played.record.moves));
        EXPECT_EQ(back.positions, played.positions);
        EXPECT_EQ(back.game.position(), played.game.position());
        EXPECT_EQ(back.game.match().velaMatch, played.game.match().velaMatch);
        EXPECT_EQ(back.game.match().velaSide, played.game.match().velaSide);
        EXPECT_EQ(back.game.match().velaLosses, played.game.match().velaLosses);
        EXPECT_EQ(back.game.velaRestriction(), played.game.velaRestriction());
        ASSERT_EQ(back.end.has_value(), played.end.has_value());
        if (back.end) {
            EXPECT_EQ(back.end->kind, played.end->kind);
        }
        EXPECT_EQ(EncodeGameRecord(back.record), text);
        if (text.size() > longest.size()) longest = text;
        // The record cut below: a game from a loaded position, of some length (the cuts cost
        // the square of it).
        if (cut.empty() && text.find("\nposition: ") != std::string::npos &&
            text.size() >= kCutRecordSize.first && text.size() <= kCutRecordSize.second)
            cut = text;

        // Without its header, a game between two people in the Riatra phase is an import of its
        // position and its moves.
        const RecordStart& start = played.record.start;
        if (start.match.velaMatch || start.mode != RecordMode::TwoPlayers) continue;
        ++imports;
        const auto imported = DecodeGameRecord("position: " + EncodeSavedGame(start.position) +
                                               "\n" + MoveLines(text));
        ASSERT_TRUE(std::holds_alternative<ReadRecord>(imported));
        EXPECT_FALSE(std::get<ReadRecord>(imported).versioned);
        EXPECT_EQ(std::get<ReadRecord>(imported).positions, played.positions);
    }
    EXPECT_GT(play.chains, 50);
    EXPECT_GT(play.choices, 50);
    EXPECT_GT(play.undos, 10);
    EXPECT_GT(play.loaded, 10);
    EXPECT_GT(play.velaGames, 10);
    EXPECT_GT(play.computerForm, 100);
    EXPECT_GT(play.ended, kGames / 2);
    EXPECT_GT(play.computerGames, 10);
    EXPECT_GT(imports, 5);
    std::printf(
        "%d games, %d ended, %d against the computer, %d loaded, %d Vela; %d chains, "
        "%d choices, %d undos, %d moves in the computer's form; %d imports; the longest "
        "record %zu bytes, the one cut %zu bytes\n",
        kGames, play.ended, play.computerGames, play.loaded, play.velaGames, play.chains,
        play.choices, play.undos, play.computerForm, imports, longest.size(), cut.size());

    // Cut anywhere, a record is refused.
    ASSERT_FALSE(cut.empty());
    for (std::size_t size = 0; size < cut.size(); ++size)
        ASSERT_TRUE(std::holds_alternative<RecordError>(DecodeGameRecord(cut.substr(0, size))))
            << "cut after " << size << " bytes";
}

}  // namespace
