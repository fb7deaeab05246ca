#include "session/GameSession.h"

#include <cassert>

GameSession::GameSession(Board& board, Platform& platform)
    : board(board), rules(board, *this), platform(platform) {}

void GameSession::Initialise() {
    velaMatch = 0;
    velaRestriction = 0;
    velaSide = 'b';
    selected = nullptr;
    numbering = 0;
    mode = 'M';
    sideToMove = 'b';
    beginnerLevel = 1;
    middleRowVariant = 0;
    logFile.Open(beginnerLevel != 0);
}

void GameSession::PrepareBoard() {
    board.Build();
    rules.LayOutPieces();
    board.AssignScreenPositions();
    rules.ComputeMovable();
}

void GameSession::ShowGameEnd(const std::string& firstSentence) {
    platform.ShowMessage(match_text::WithEnding(firstSentence), match_text::kCaption,
                         Platform::Owner::None);
}

bool GameSession::CheckNoPieces(int& countA, int& countB) {
    countA = 0;
    countB = 0;
    Rules::CountPieces(board.root, countA, countB);
    std::string text;
    if (countB == 0) {
        sideToMove = RecordGameResult(*this, 'b', 'a', text);
        ShowGameEnd(mode == 'M' ? match_text::kComputerWon : text);
    }
    if (countA == 0) {
        sideToMove = RecordGameResult(*this, 'a', 'b', text);
        ShowGameEnd(mode == 'M' ? match_text::kPersonWon : text);
    }
    if (countA == 0 || countB == 0) {
        StartNextGame();
        return true;
    }
    if ((countA == 5 && velaSide == 'b') || (countB == 5 && velaSide == 'a')) velaRestriction = 0;
    return false;
}

bool GameSession::CheckNoMoves() {
    if (!rules.movable.IsEmpty()) return false;
    std::string text;
    if (velaMatch == 0) {
        if (sideToMove == 'b') {
            sideToMove = RecordGameResult(*this, 'b', 'a', text);
            ShowGameEnd(mode == 'M' ? match_text::kComputerWon : text);
        } else if (sideToMove == 'a') {
            sideToMove = RecordGameResult(*this, 'a', 'b', text);
            ShowGameEnd(mode == 'M' ? match_text::kPersonWon : text);
        }
    } else {
        int countA = 0, countB = 0;
        Rules::CountPieces(board.root, countA, countB);
        if (countB > 5 && velaSide == 'b') {
            sideToMove = RecordGameResult(*this, 'a', 'b', text);
            ShowGameEnd(mode == 'M' ? match_text::kPersonFreed : text);
        }
        if (countA > 5 && velaSide == 'a') {
            sideToMove = RecordGameResult(*this, 'b', 'a', text);
            ShowGameEnd(mode == 'M' ? match_text::kComputerFreed : text);
        }
    }
    StartNextGame();
    return true;
}

void GameSession::StartNextGame() {
    rules.LayOutPieces();
    history.ClearHistory();
    rules.ClearPath();
    rules.ComputeMovable();
    logFile.Open(beginnerLevel != 0);
    selected = nullptr;
}

void GameSession::NewGame() {
    logFile.Open(beginnerLevel != 0);
    rules.LayOutPieces();
    history.ClearHistory();
    sideToMove = 'b';
    rules.ClearPath();
    rules.ComputeMovable();
}

std::vector<int> GameSession::Labels(const PointList& points) {
    std::vector<int> labels;
    labels.reserve(points.Items().size());
    for (BoardPoint* p : points) labels.push_back(p->index);
    return labels;
}

std::vector<int> GameSession::PathLabels() const {
    std::vector<int> labels;
    for (BoardPoint* p : rules.chainPath.Items()) labels.push_back(p->index);
    return labels;
}

void GameSession::FinishTurn(int countA, int countB) {
    assert(!history.IsEmpty() && selected != nullptr);
    logFile.WriteMove(sideToMove, PathLabels(), Labels(history.Top().captured));
    history.SetRecordEnd(selected);
    selected->Unmark();
    selected = nullptr;
    if (velaRestriction && ((velaSide == 'a' && countB <= 5) || (velaSide == 'b' && countA <= 5)))
        velaRestriction = 0;
}

char GameSession::PassTurn() {
    if (sideToMove == 'a') {
        sideToMove = 'b';
        return 'S';
    }
    sideToMove = 'a';
    if (mode == 'M') {
        board.TakeSnapshot();
        return 'M';
    }
    return 'S';
}
