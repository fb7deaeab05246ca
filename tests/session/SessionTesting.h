#pragma once

// A game session on the scripted platform, as the tests drive it: presses and releases on
// labelled points, logs in a scratch folder with a clock that moves on one second per log, the
// log read back line by line, and a scripted computer that answers each turn with the next
// choice of a queue.

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "tests/support/BoardText.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TempDir.h"

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of a log's bytes without their line ends, in UTF-8.
inline std::vector<std::string> SplitLog(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c == '\xE9') {
            line += "é";
        } else if (c != '\r') {
            line += c;
        }
    }
    return lines;
}

// A computer's move that goes straight from origin to destination.
inline ComputerChoice MoveChoice(int origin, int destination, std::vector<int> captured = {}) {
    ComputerChoice choice;
    choice.kind = ComputerChoice::Kind::Move;
    choice.move = Move{Side::A, {origin, destination}, std::move(captured)};
    return choice;
}

inline ComputerChoice NoMoveChoice() {
    ComputerChoice choice;
    choice.kind = ComputerChoice::Kind::NoMove;
    return choice;
}

// The session, its platform, its logs and the scripted computer. Starts a game in two-player
// mode.
class TestSession {
  public:
    TestSession() {
        session.log().SetDirectory(logs.path());
        session.log().SetClock([this] { return clock++; });
        session.SetComputer([this](const SearchRequest& request, SearchControl*) {
            // On the worker thread: the test thread queued the choice before the turn began
            // and reads what is recorded here only after joining the worker.
            ++computerTurns;
            lastRequest = request;
            if (choices.empty()) {
                ADD_FAILURE() << "the scripted computer has no choice left";
                return NoMoveChoice();
            }
            ComputerChoice choice = choices.front();
            choices.pop_front();
            return choice;
        });
        session.Start();
        session.SetMode(Mode::TwoPlayers);
    }
    ~TestSession() { session.Shutdown(); }
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    Point At(int label) const { return session.position().PointLabelled(label); }
    void Press(int label) { session.OnPress(At(label)); }
    void Release(int label) { session.OnRelease(At(label)); }
    void Drag(int from, int to) {
        Press(from);
        Release(to);
    }
    void Click(int label) { Drag(label, label); }
    void PressOffBoard() { session.OnPress(kNoPoint); }
    void ReleaseOffBoard() { session.OnRelease(kNoPoint); }
    void KeyDown(Key key) { session.OnKeyPress(key); }
    void KeyUp(Key key) { session.OnKeyRelease(key); }
    void Do(Command command) { session.Execute(command); }

    // A position with the side to move and the turn of that side begun, keeping the history.
    void Place(const BoardRows& rows, Side side) { session.SetPosition(MakePosition(rows, side)); }
    // The board by place, the marked pieces in upper case (see BoardString).
    std::string Shown() const { return BoardString(session.position(), session.MarkedPoints()); }
    Content ContentAt(int label) const { return session.position().At(At(label)); }
    bool MarkedAt(int label) const {
        const std::vector<Point> marked = session.MarkedPoints();
        return std::find(marked.begin(), marked.end(), At(label)) != marked.end();
    }
    Interaction state() const { return session.interaction(); }

    void PlayAgainstTheComputer() { session.SetMode(Mode::AgainstComputer); }
    // The real search instead of the script.
    void UseTheRealComputer() {
        session.SetComputer([](const SearchRequest& request, SearchControl* control) {
            return ChooseComputerMove(request, control);
        });
    }
    // The computer's turn: waits for the worker, then runs what it handed over.
    void FinishComputerTurn() {
        session.JoinWorker();
        platform.RunPosted();
    }

    // The lines of the open log, in UTF-8 without line ends.
    std::vector<std::string> LogLines() {
        session.log().Flush();
        return SplitLog(ReadBytes(session.log().Path()));
    }
    // The lines written after the header and the level line.
    std::vector<std::string> GameLines() {
        std::vector<std::string> lines = LogLines();
        lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(2, lines.size()));
        return lines;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& m : platform.TakeMessages()) texts.push_back(m.text);
        return texts;
    }
    std::string LogPath() { return session.log().Path(); }
    // The game-end message's ending, naming the log of the game that ended.
    static std::string Ending(const std::string& logPath) {
        return "\r\nSi vous le souhaitez, vous pouvez sauver le fichier log du jeu (" + logPath +
               ")\r\navant de cliquer sur Ok.";
    }

    // From now on records the board at each change told, and for each message the board shown
    // last before it.
    void WatchPainting() {
        platform.onChange = [this] { painted.push_back(Shown()); };
        platform.onMessage = [this](const FakePlatform::Message&) {
            paintedUnderMessages.push_back(painted.empty() ? std::string() : painted.back());
        };
    }
    std::vector<std::string> painted;
    std::vector<std::string> paintedUnderMessages;

    std::time_t clock = 1551794829;  // 5 March 2019, 14:07:09 UTC
    TempDir logs;
    FakePlatform platform;
    GameSession session{platform};
    // The scripted computer's answers, oldest first; filled before the turn that takes them.
    std::deque<ComputerChoice> choices;
    std::atomic<int> computerTurns{0};
    SearchRequest lastRequest;
};

class SessionTest : public ::testing::Test, public TestSession {};

// The chain position: side b's piece on 40 takes 22, 13 and 4 stepping to 31, then 33 and 34
// stepping on to 32; side a keeps its piece on 0. Only 40 can capture.
constexpr BoardRows kChainRows = {"a...a....", "....a....", "....a....", "......aa.", "....b...b"};
constexpr const char* kUndoLine = "coup précédent annulé.";
