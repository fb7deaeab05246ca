#pragma once

// The board view's logic on the scripted platform: presses and releases at the screen
// positions of labelled points, logs in a scratch folder, the log read back line by line, and
// a scripted computer that plays moves given in advance.

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "records/GameLog.h"
#include "session/BoardView.h"
#include "tests/support/BoardText.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TempDir.h"

// A scratch folder removed at the end of the test.
using ScratchDir = TempDir;

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A computer that plays the moves it is given, one per turn, like the real one: the log line
// when the move is chosen, the record when it is played.
class ScriptedComputer : public ComputerTurn {
  public:
    struct Move {
        int origin;
        int destination;
        std::vector<int> captured;
    };

    explicit ScriptedComputer(GameSession& session) : session_(session) {}

    void WorkerProcedure() override {
        ++turns;
        if (stop_) return;
        session_.rules.ClearPath();
        Board& board = session_.board;
        const Move move = moves.front();
        moves.pop_front();
        chosen_ = ShownMove{};
        chosen_.origin = board.byIndex[move.origin];
        chosen_.destination = board.byIndex[move.destination];
        for (int label : move.captured) chosen_.captured.push_back(board.byIndex[label]);
        chosen_.path = {chosen_.destination, chosen_.origin};
        hasMove_ = true;
        session_.logFile.WriteMove('a', {move.origin, move.destination}, move.captured);
        session_.sideToMove = 'b';
        session_.platform.ReportComputerTurn('O');
    }
    void ApplyChosenMove() override {
        ASSERT_TRUE(hasMove_);
        MoveHistory& history = session_.history;
        chosen_.origin->content = kEmpty;
        history.BeginRecord(chosen_.origin);
        for (BoardPoint* p : chosen_.captured) {
            p->content = kEmpty;
            history.AddCaptured(p);
        }
        chosen_.destination->content = 'a';
        history.SetRecordEnd(chosen_.destination);
        hasMove_ = false;
    }
    void ReleaseTree() override {
        ++releases;
        hasMove_ = false;
    }
    bool HasChosenMove() const override { return hasMove_; }
    ShownMove ChosenMove() const override { return chosen_; }
    void RequestStop() override { stop_ = true; }
    void ClearStop() override { stop_ = false; }

    std::deque<Move> moves;
    int turns = 0;
    int releases = 0;

  private:
    GameSession& session_;
    ShownMove chosen_;
    bool hasMove_ = false;
    std::atomic<bool> stop_{false};
};

class ViewTest : public ::testing::Test {
  protected:
    ViewTest() {
        session.logFile.SetDirectory(logs.path());
        session.logFile.SetClock([this] { return clock++; });
        session.Initialise();
        session.mode = '2';
        view.PrepareBoard();
    }
    ~ViewTest() override { view.Shutdown(); }

    BoardPoint* At(int label) const { return board.byIndex[label]; }
    void Press(int label) { view.OnLeftButtonDown(At(label)->x, At(label)->y); }
    void Release(int label) { view.OnLeftButtonUp(At(label)->x, At(label)->y); }
    void Drag(int from, int to) {
        Press(from);
        Release(to);
    }
    void Click(int label) { Drag(label, label); }

    // A position with the side to move and fresh movable pieces, in state 'S'.
    void Position(const BoardRows& rows, char side) {
        SetBoard(board, rows);
        session.sideToMove = side;
        session.rules.ClearPath();
        session.rules.ComputeMovable();
    }
    std::string Shown() const { return BoardString(board.root); }

    // The computer's turn: waits for the worker and hands its reports to the view.
    void FinishComputerTurn() {
        view.JoinWorker();
        for (char letter : platform.TakeReports()) view.OnComputerReport(letter);
    }
    void PlayAgainstScript() {
        session.computer = &computer;
        session.mode = 'M';
    }

    // The lines of the open log without their line ends, in UTF-8.
    std::vector<std::string> LogLines() {
        session.logFile.Flush();
        return SplitLog(ReadBytes(session.logFile.Path()));
    }
    static std::vector<std::string> SplitLog(const std::string& bytes) {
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
    // The lines written after the header and the level line.
    std::vector<std::string> GameLines() {
        std::vector<std::string> lines = LogLines();
        lines.erase(lines.begin(), lines.begin() + 2);
        return lines;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& m : platform.TakeMessages()) texts.push_back(m.text);
        return texts;
    }

    std::time_t clock = 1551794829;
    ScratchDir logs;
    FakePlatform platform;
    Board board;
    GameSession session{board, platform};
    ScriptedComputer computer{session};
    BoardView view{session};
};

// The chain position: side b's piece on 40 takes 22, 13 and 4 stepping to 31, then 33 and 34
// stepping on to 32; side a keeps its piece on 0. Only 40 can capture.
constexpr BoardRows kChainRows = {"a...a....", "....a....", "....a....", "......aa.", "....b...b"};
constexpr const char* kUndoLine = "coup précédent annulé.";
