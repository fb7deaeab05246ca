// Logs written by the game itself: whole turns played through the rules and the session, with
// undos that take back two moves each, as against the computer. Selecting any line of
// the log must show the position the game had when that line was written: before the move of
// a move line, after the undo of an undo line.

#include <gtest/gtest.h>

#include <random>

#include "records/LogReplay.h"
#include "session/GameSession.h"
#include "tests/records/RecordsTesting.h"
#include "tests/support/BoardText.h"
#include "tests/support/FakePlatform.h"

namespace {

constexpr int kTurns = 60;
constexpr int kHeaderLines = 2;  // the header and the level line

class ProgramLogTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        session.logFile.SetDirectory(folder.Path());
        session.logFile.SetClock([this] { return clock++; });
        session.Initialise();
        session.mode = '2';
        session.middleRowVariant = static_cast<std::uint8_t>(GetParam());
        session.PrepareBoard();
        logPath = session.logFile.Path();
    }

    struct Step {
        BoardPoint* from;
        Direction direction;
    };

    std::vector<Step> StepsOf(const std::vector<BoardPoint*>& pieces) {
        std::vector<Step> steps;
        for (BoardPoint* p : pieces)
            for (Direction d : kStepDirections)
                if (BoardPoint* n = p->Neighbour(d);
                    n && n->IsEmpty() &&
                    session.rules.CanStep(p, d, session.velaRestriction, session.velaSide))
                    steps.push_back({p, d});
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
        Rules& rules = session.rules;
        const std::vector<Step> first = StepsOf(rules.movable.Items());
        if (first.empty()) return {false, true};
        Step step = Pick(first);
        session.selected = step.from;
        step.from->Mark();
        session.history.BeginRecord(step.from);
        while (true) {
            BoardPoint* c = step.from;
            BoardPoint* n = c->Neighbour(step.direction);
            rules.PushPath(c);
            c->content = kEmpty;
            n->content = Upper(session.sideToMove);
            session.selected = n;
            rules.PushPath(n);
            if (!rules.plainMoves &&
                rules.ApplyCaptures(n, step.direction, session.velaRestriction)) {
                // Both first victims are marked: take one line, unmark the other.
                const Direction approach = step.direction;
                BoardPoint* approachVictim = n->Neighbour(approach);
                BoardPoint* withdrawalVictim = c->Neighbour(Opposite(approach));
                const bool takeApproach = random() % 2 == 0;
                (takeApproach ? withdrawalVictim : approachVictim)->Unmark();
                rules.CaptureLine(session.history, takeApproach ? approach : Opposite(approach),
                                  takeApproach ? approachVictim : withdrawalVictim,
                                  session.velaRestriction);
            }
            int a = 0, b = 0;
            if (session.CheckNoPieces(a, b)) return {false, true};
            const bool over =
                rules.IsChainOver(n, session.velaRestriction, session.velaSide) || rules.turnEnds;
            if (!over) n->Mark();
            const std::vector<Step> next = over ? std::vector<Step>{} : StepsOf({n});
            if (over || next.empty() || random() % 5 == 0) {
                if (!over) a = b = kPiecesPerSide;  // the chain ended by the person
                session.FinishTurn(a, b);
                session.PassTurn();
                rules.ClearPath();
                rules.ComputeMovable();
                return {true, session.CheckNoMoves()};
            }
            step = Pick(next);
        }
    }

    // The undo against the computer: its line, then the last two moves taken back.
    void UndoTwoMoves() {
        session.logFile.WriteUndo();
        session.history.UndoLast(session.sideToMove);
        session.history.UndoLast(session.sideToMove);
        session.rules.ClearPath();
        session.rules.ComputeMovable();
    }

    std::time_t clock = 1551794829;
    ScratchFolder folder{"program-log-" + std::to_string(GetParam())};
    FakePlatform platform;
    Board board;
    GameSession session{board, platform};
    std::string logPath;
    std::mt19937 random{static_cast<unsigned>(11 + GetParam())};
};

TEST_P(ProgramLogTest, EveryLineShowsThePositionOfItsMoment) {
    std::vector<std::string> expected(kHeaderLines, BoardString(board.root));
    // The k-th undo line of a run takes back the 2k lines before the run, which are the moves
    // the game takes back as long as they are moves played since the run before: the undos
    // below keep to that.
    int movesSinceUndo = 0, undoRun = 0, undos = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        while (movesSinceUndo >= 2 * (undoRun + 1) && random() % 4 == 0) {
            UndoTwoMoves();
            expected.push_back(BoardString(board.root));
            ++undoRun;
            ++undos;
        }
        const std::string before = BoardString(board.root);
        const TurnResult result = PlayTurn();
        if (result.written) {
            expected.push_back(before);
            if (undoRun > 0) movesSinceUndo = undoRun = 0;
            ++movesSinceUndo;
        }
        if (result.gameOver) break;
    }
    session.logFile.Flush();
    ASSERT_GT(undos, 1);

    LogReplay replay;
    ASSERT_TRUE(replay.Open(logPath));
    ASSERT_EQ(replay.Lines().size(), expected.size());
    Board replayBoard;
    replayBoard.Build();
    SessionState game;
    game.middleRowVariant = static_cast<std::uint8_t>(GetParam());
    Rules rules(replayBoard, game);
    ShownMove shown;
    for (int sel = 0; sel < static_cast<int>(expected.size()); ++sel) {
        SCOPED_TRACE(replay.Lines()[static_cast<std::size_t>(sel)]);
        const LogReplay::Selection s = replay.Select(sel, rules, shown);
        EXPECT_EQ(BoardString(replayBoard.root), expected[static_cast<std::size_t>(sel)]);
        const LogReplay::LineKind kind =
            LogReplay::KindOf(replay.Lines()[static_cast<std::size_t>(sel)]);
        EXPECT_EQ(s.drawMove, kind == LogReplay::LineKind::Move);
        if (kind == LogReplay::LineKind::Undo) {
            EXPECT_EQ(s.state, 'S');
        }
        if (s.drawMove) {
            // The shown move starts on a piece of the side named by the line.
            EXPECT_EQ(shown.origin->content, replay.Lines()[static_cast<std::size_t>(sel)][7]);
            EXPECT_EQ(shown.path.front(), shown.origin);
            EXPECT_EQ(shown.path.back(), shown.destination);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, ProgramLogTest, ::testing::Values(0, 1));

}  // namespace
