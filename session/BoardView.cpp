/*
 * Holds the board view's logic that depends on its state letter and the session: the cursor, the
 * status line, the graph to paint, the shown move, menu enabling, and the computer's turn on a
 * worker thread. HandOverToComputer saves the status line, starts the wait cursor and launches the
 * worker. While the state is 'M', the status line, the painted root and the cursor come from that
 * saved copy or the board snapshot, not from the session the worker is using. OnComputerReport, on
 * the user-interface thread, moves to 'O' or 'S', marks the shown move, repaints and ends the wait
 * cursor.
 */
#include "session/BoardView.h"

#include <cassert>

#include "records/LogReplay.h"

namespace {
// The piece count while neither side has lost a piece; the first-move command is enabled only at
// this count.
constexpr int kFullBoardPieces = 2 * kPiecesPerSide;

namespace status_text {
constexpr const char* kTurn = "TOUR :";
constexpr const char* kBeginner = "Niveau \"Débutant\".";
constexpr const char* kAdvanced = "Niveau \"Avancé\".";
constexpr const char* kVela = "VELA";
constexpr const char* kRiatra = "RIATRA";
}  // namespace status_text

namespace menu_text {
constexpr const char* kFirstMoveToComputer = "Premier coup à l'ordinateur";
constexpr const char* kPassFirstMove = "Passer la première main";
}  // namespace menu_text
}  // namespace

Direction DirectionBetween(const BoardPoint* from, const BoardPoint* to) {
    for (Direction d :
         {kNorthWest, kNorth, kNorthEast, kWest, kEast, kSouthWest, kSouth, kSouthEast})
        if (from->Neighbour(d) == to) return d;
    return kNoDirection;
}

void StepPiece(BoardPoint*& piece, char side, Direction d) {
    // The point is emptied before the pointer moves, so when d has no neighbour the same point is
    // filled again and the piece stays.
    piece->content = kEmpty;
    if (BoardPoint* next = piece->Neighbour(d)) piece = next;
    piece->content = Upper(side);
}

BoardView::BoardView(GameSession& session) : session(session) {}

BoardView::~BoardView() {
    // A joinable std::thread that is destroyed ends the program, so the worker must be stopped and
    // joined here.
    Shutdown();
}

void BoardView::PrepareBoard() {
    session.PrepareBoard();
    state = 'S';
}

BoardView::Cursor BoardView::CurrentCursor() const {
    if (state == 'M') return Cursor::Wait;
    if (pieceHeld && (state == 'S' || state == 'C'))
        return session.sideToMove == 'a' ? Cursor::HandYellowPiece : Cursor::HandBrownPiece;
    return Cursor::Default;
}

void BoardView::OnComputerReport(char letter) {
    assert(state == 'M' && (letter == 'O' || letter == 'S'));
    state = letter;
    // Marking before the repaint makes the origin and the captured points appear with the marked
    // pictures.
    if (std::optional<ShownMove> shown = CurrentShownMove()) MarkShownMove(*shown);
    session.platform.Repaint();
    session.platform.EndWaitCursor();
}

void BoardView::StartComputerTurn() {
    assert(session.computer != nullptr);
    // Assigning to a still joinable std::thread ends the program, so the previous turn's thread is
    // joined first; ClearStop keeps an earlier stop request from ending this turn.
    JoinWorker();
    ComputerTurn* computer = session.computer;
    computer->ClearStop();
    worker_ = std::thread([computer] { computer->WorkerProcedure(); });
}

void BoardView::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void BoardView::Shutdown() {
    if (!worker_.joinable()) return;
    // The stop request comes first so the join does not wait for the search to finish.
    session.computer->RequestStop();
    worker_.join();
}

void BoardView::HandOverToComputer() {
    // Saved before the thread starts, since from then on the worker owns the session.
    statusDuringTurn_ = StatusFromSession();
    session.platform.BeginWaitCursor();
    StartComputerTurn();
}

BoardView::StatusLine BoardView::StatusLineContents() const {
    return state == 'M' ? statusDuringTurn_ : StatusFromSession();
}

BoardView::StatusLine BoardView::StatusFromSession() const {
    return {status_text::kTurn, session.sideToMove,
            session.beginnerLevel ? status_text::kBeginner : status_text::kAdvanced,
            session.velaMatch ? status_text::kVela : status_text::kRiatra};
}

BoardPoint* BoardView::PaintRoot() const {
    return state == 'M' ? session.board.snapshotRoot : session.board.root;
}

bool BoardView::NumberingShown() const {
    return session.numbering != 0;
}

std::optional<ShownMove> BoardView::CurrentShownMove() const {
    if (state != 'O') return std::nullopt;
    if (replay_) {
        if (!replayDrawsMove_) return std::nullopt;
        return replayShown_;
    }
    // With no computer, or before it has chosen, nothing is drawn even in 'O'.
    if (session.computer == nullptr || !session.computer->HasChosenMove()) return std::nullopt;
    return session.computer->ChosenMove();
}

void BoardView::MarkShownMove(const ShownMove& move) {
    for (BoardPoint* p : move.captured) p->Mark();
    if (move.origin != nullptr) move.origin->Mark();
}

std::optional<ShownMove> BoardView::PrepareShownMove() {
    std::optional<ShownMove> shown = CurrentShownMove();
    if (shown) MarkShownMove(*shown);
    return shown;
}

bool BoardView::TouchesGame(int id) const {
    switch (id) {
        case command_id::kNewGame:
        case command_id::kSave:
        case command_id::kLoad:
        case command_id::kTwoPlayers:
        case command_id::kAgainstComputer:
        case command_id::kUndoMove:
        case command_id::kFirstMove:
        case command_id::kLevel:
        case command_id::kInvertBoard:
        case command_id::kLayoutVariant:
        case command_id::kReplay:
            return true;
        default:
            return false;
    }
}

bool BoardView::IsCommandEnabled(int id) const {
    // While the computer computes, its worker owns the game; during a replay the board shows
    // the log, not the game.
    if (TouchesGame(id) && (state == 'M' || replay_)) return false;
    switch (id) {
        case command_id::kLevel:
            return session.mode == 'M';
        case command_id::kFirstMove: {
            // A shown computer move is already in the log: it must be played or undone.
            if (state == 'O') return false;
            int countA = 0, countB = 0;
            Rules::CountPieces(session.board.root, countA, countB);
            // For example, once a single capture has been made the total falls below
            // kFullBoardPieces and the command is disabled.
            return countA + countB == kFullBoardPieces;
        }
        case command_id::kInvertBoard:
            // The turned board would move the pieces that the choice or the shown move names.
            return state != 'A' && state != 'O';
        default:
            return true;
    }
}

std::optional<std::string> BoardView::CommandText(int id) const {
    if (id != command_id::kFirstMove) return std::nullopt;
    // Only the first-move item changes its text, which depends on whether the mode is 'M'.
    return session.mode == 'M' ? menu_text::kFirstMoveToComputer : menu_text::kPassFirstMove;
}

void BoardView::DropSelection() {
    // The piece is unmarked before the pointer is cleared, so no marked picture stays on the
    // board.
    if (session.selected != nullptr) session.selected->Unmark();
    session.selected = nullptr;
}

void BoardView::ReleaseShownComputerMove() {
    // Only a shown computer move, not a replay move, has a tree to release.
    if (state == 'O' && !replay_ && session.computer != nullptr) session.computer->ReleaseTree();
}
