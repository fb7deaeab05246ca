#pragma once

// What the tests of whole games through the session share: the session with records saved and
// opened through its file choices, seeded turns played by hand, the move lines of a game, the
// positions a log replays to, and what a refused record must leave as it was.

#include <filesystem>
#include <random>

#include "records/GameRecord.h"
#include "records/LogReplay.h"
#include "records/SavedGame.h"
#include "tests/session/SessionTesting.h"

namespace game_records {

using Strings = std::vector<std::string>;

class GameRecords : public SessionTest {
  protected:
    std::vector<std::string> LogFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(logs.path()))
            if (entry.path().extension() == ".log") files.push_back(entry.path().string());
        return files;
    }
    std::string SaveRecordTo(const std::string& name) {
        const std::string path = logs.File(name);
        platform.ChooseNext(path);
        Do(Command::SaveRecord);
        return path;
    }
    void OpenRecord(const std::string& path) {
        platform.ChooseNext(path);
        Do(Command::OpenRecord);
    }
};

// Plays `turns` seeded turns by hand on `t`, chains and choices included (a chain goes on or
// is ended by Esc at random); stops early when no person is to move.
inline void PlaySeededTurns(TestSession& t, int turns, unsigned seed) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](const std::vector<Point>& points) {
        return points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(rng)];
    };
    for (int turn = 0; turn < turns && t.state() == Interaction::Select; ++turn) {
        const std::vector<Point> pieces = t.session.MovablePieces();
        if (pieces.empty()) return;
        t.session.OnPress(pick(pieces));
        const std::vector<Point> destinations = t.session.Destinations();
        ASSERT_FALSE(destinations.empty());
        t.session.OnRelease(pick(destinations));
        for (int step = 0; step < kPointCount; ++step) {
            if (t.state() == Interaction::Choice) {
                // The victims are the marked pieces of the other side.
                std::vector<Point> victims;
                for (Point p : t.session.MarkedPoints())
                    if (!Holds(t.session.position().At(p), t.session.position().sideToMove))
                        victims.push_back(p);
                t.session.OnPress(pick(victims));
            } else if (t.state() == Interaction::Chain) {
                const std::vector<Point> next = t.session.Destinations();
                if (next.empty() || rng() % 4 == 0) {
                    t.KeyUp(Key::Escape);
                } else {
                    t.session.OnPress(t.session.MovablePieces().front());
                    t.session.OnRelease(pick(next));
                }
            } else {
                break;
            }
        }
        t.platform.TakeMessages();
    }
}

inline Strings MoveLines(const GameMoves& moves) {
    Strings lines;
    for (const RecordedMove& m : moves.played)
        lines.push_back(GameLog::MoveLine(m.move, m.notation));
    return lines;
}

// The positions a log replays to before each of its move lines, by label.
inline Strings ReplayedPositions(const std::string& logPath, const Position& board, int variant) {
    LogReplay replay;
    EXPECT_TRUE(replay.Open(logPath));
    Strings positions;
    for (int line = 0; line < static_cast<int>(replay.Lines().size()); ++line)
        if (LogReplay::KindOf(replay.Lines()[static_cast<std::size_t>(line)]) ==
            LogReplay::LineKind::Move)
            positions.push_back(BoardString(replay.Select(line, board, variant).position));
    return positions;
}

inline constexpr BoardRows kLoadedRows = {"aa.a.a..a", "a.a..aa..", "..a.a.b..", ".b..bb.b.",
                                          "b.bb..b.b"};

// What a refused record or resume file must leave as it was.
struct RunningGame {
    std::string shown;
    Strings moves;
    std::string log;
    Strings logLines;
    Mode mode;
    Level level;
    Match match;
    bool velaRestriction;

    explicit RunningGame(TestSession& t)
        : shown(t.Shown()),
          moves(MoveLines(t.session.Moves())),
          log(t.LogPath()),
          logLines(t.LogLines()),
          mode(t.session.mode()),
          level(t.session.level()),
          match(t.session.play().match()),
          velaRestriction(t.session.game().velaRestriction()) {}

    void ExpectSame(TestSession& t) const {
        const RunningGame now(t);
        EXPECT_EQ(now.shown, shown);
        EXPECT_EQ(now.moves, moves);
        EXPECT_EQ(now.log, log);
        EXPECT_EQ(now.logLines, logLines);
        EXPECT_EQ(now.mode, mode);
        EXPECT_EQ(now.level, level);
        EXPECT_EQ(now.match.velaMatch, match.velaMatch);
        EXPECT_EQ(now.match.velaSide, match.velaSide);
        EXPECT_EQ(now.match.velaLosses, match.velaLosses);
        EXPECT_EQ(now.velaRestriction, velaRestriction);
        EXPECT_EQ(t.state(), Interaction::Select);
    }
};

}  // namespace game_records
