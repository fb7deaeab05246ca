// Logs written as the game writes them: whole turns played through the board core's Play,
// their move lines written with GameLog, and undos that take back two moves each, as against
// the computer; from the initial layout of either variant, or from a loaded position, which the
// log's position line names. Selecting any line of the log must show the position the game had
// when that line was written: before the move of a move line, after the undo of an undo line.

#include <gtest/gtest.h>

#include <random>

#include "board/Play.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"

namespace {

constexpr int kTurns = 60;
constexpr int kHeaderLines = 2;  // the header and the level line
// A chain is ended by hand about once in this many steps that could go on.
constexpr unsigned kEndChainOdds = 5;
// An undo is tried about once in this many turns.
constexpr unsigned kUndoOdds = 4;

// A loaded position: the initial layout with this many points emptied at random.
constexpr int kLoadedGaps = 10;

// The middle-row variant, and whether the game starts from a loaded position.
struct LogStart {
    int variant;
    bool loaded;
};

class ProgramLogTest : public ::testing::TestWithParam<LogStart> {
  protected:
    void SetUp() override {
        log.SetDirectory(folder.Path());
        log.SetClock([this] { return clock++; });
        play.NewGame(GetParam().variant);
        ASSERT_TRUE(log.Open(Level::Beginner));
        if (!GetParam().loaded) return;
        Position loaded = play.position();
        for (int gap = 0; gap < kLoadedGaps; ++gap)
            loaded.Set(static_cast<Point>(random() % kPointCount), Content::Empty);
        loaded.sideToMove = Side::A;
        play.Load(loaded);
        ASSERT_TRUE(log.WritePosition(EncodeSavedGame(play.position())));
    }

    struct Step {
        Point from, to;
    };

    // The legal steps of these pieces now.
    std::vector<Step> StepsOf(const std::vector<Point>& pieces) const {
        const TurnState& t = play.turn();
        std::vector<Step> steps;
        for (Point p : pieces)
            for (Direction d : kStepDirections)
                if (const Point n = Neighbour(p, d);
                    n != kNoPoint && play.position().IsEmptyAt(n) &&
                    CanStep(play.position(), play.handicap(), t.movable.plainMoves, t.path, p, d))
                    steps.push_back({p, n});
        return steps;
    }

    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[random() % items.size()];
    }

    // One whole turn of random legal steps, as a person plays it: a capture chain goes on at
    // random or is ended early, and a choice between approach and withdrawal is made at
    // random. Tells whether the move line was written and whether the game ended.
    struct TurnResult {
        bool written;
        bool gameOver;
    };
    TurnResult PlayTurn() {
        const Movable& movable = play.turn().movable;
        std::vector<Step> steps = StepsOf(std::vector<Point>(movable.begin(), movable.end()));
        if (steps.empty()) return {false, true};
        while (true) {
            const Step step = Pick(steps);
            StepResult result = play.Step(step.from, step.to);
            if (result.outcome == StepOutcome::ChooseVictim)
                result = play.ChooseVictim(random() % 2 == 0 ? result.approachVictim
                                                             : result.withdrawalVictim);
            switch (result.outcome) {
                case StepOutcome::GameOver:
                    return {false, true};
                case StepOutcome::TurnOver:
                    return Written(result.move);
                case StepOutcome::ChainGoesOn:
                    steps = StepsOf({step.to});
                    if (steps.empty() || random() % kEndChainOdds == 0)
                        return Written(play.EndChain());
                    break;
                default:
                    ADD_FAILURE() << "a legal step was refused";
                    return {false, true};
            }
        }
    }

    TurnResult Written(const Move& move) {
        EXPECT_TRUE(log.WriteMove(move, MoveNotation::Steps));
        return {true, play.CheckNoMoves().has_value()};
    }

    // The undo against the computer: its line, then the last two moves taken back.
    void UndoTwoMoves() {
        EXPECT_TRUE(log.WriteUndo());
        play.Undo(2);
    }

    std::time_t clock = 1551794829;
    ScratchFolder folder{"program-log-" + std::to_string(GetParam().variant) +
                         (GetParam().loaded ? "-loaded" : "")};
    GameLog log;
    Play play;
    std::mt19937 random{static_cast<unsigned>(11 + GetParam().variant + 2 * GetParam().loaded)};
};

TEST_P(ProgramLogTest, EveryLineShowsThePositionOfItsMoment) {
    std::vector<std::string> expected(kHeaderLines + (GetParam().loaded ? 1 : 0),
                                      BoardString(play.position()));
    // The k-th undo line of a run takes back the 2k lines before the run, which are the moves
    // the game takes back as long as they are moves played since the run before: the undos
    // below keep to that.
    int movesSinceUndo = 0, undoRun = 0, undos = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        while (movesSinceUndo >= 2 * (undoRun + 1) && random() % kUndoOdds == 0) {
            UndoTwoMoves();
            expected.push_back(BoardString(play.position()));
            ++undoRun;
            ++undos;
        }
        const std::string before = BoardString(play.position());
        const TurnResult result = PlayTurn();
        if (result.written) {
            expected.push_back(before);
            if (undoRun > 0) movesSinceUndo = undoRun = 0;
            ++movesSinceUndo;
        }
        if (result.gameOver) break;
    }
    ASSERT_TRUE(log.Flush());
    ASSERT_GT(undos, 1);

    LogReplay replay;
    ASSERT_TRUE(replay.Open(log.Path()));
    ASSERT_EQ(replay.Lines().size(), expected.size());
    for (int sel = 0; sel < static_cast<int>(expected.size()); ++sel) {
        const std::string& line = replay.Lines()[static_cast<std::size_t>(sel)];
        SCOPED_TRACE(line);
        const ReplayView view = replay.Select(sel, Position(), GetParam().variant);
        const ReplayState state = view.state;
        const ReplayedMove& shown = view.shown;
        EXPECT_EQ(BoardString(view.position), expected[static_cast<std::size_t>(sel)]);
        const LogReplay::LineKind kind = LogReplay::KindOf(line);
        EXPECT_EQ(shown.Drawable(), kind == LogReplay::LineKind::Move);
        if (kind == LogReplay::LineKind::Undo) {
            EXPECT_EQ(state, ReplayState::Selecting);
        }
        if (shown.Drawable()) {
            // The shown move starts on a piece of the side named by the line.
            const Position& p = view.position;
            EXPECT_EQ(Letter(p.At(p.PointLabelled(*shown.origin))), line[7]);
            EXPECT_EQ(shown.path.front(), shown.origin);
            EXPECT_EQ(shown.path.back(), shown.destination);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStart, ProgramLogTest,
                         ::testing::Values(LogStart{0, false}, LogStart{1, false},
                                           LogStart{0, true}, LogStart{1, true}));

}  // namespace
