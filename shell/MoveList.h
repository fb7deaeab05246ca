#pragma once

// The moves of the game in the side panel, in the log's notation ("31->22:13,4,"; a chain names
// each point once, whoever played it: text::ShownMoveText), numbered by turn in two columns: the
// first is the side that moved first in this game, the second the other. The last move played is
// highlighted; the computer's chosen move, shown and not yet played, ends the list in italics,
// marked as such. Undone moves are gone. While the game that ended last is kept
// (GameMoves::finished), its moves are listed, none highlighted: each of them is a past move, End
// and a step after the last one stand for the next game.
//
// A click on a move, or Left, Right and End while the list has the focus, asks for the position
// after that move (the last move, End and the shown move stand for the game as it is now), Home
// (and Left from the first move) for the game's start, before its first move; the move on show
// is highlighted apart. The context menu of a move offers "Reprendre
// d'ici" where the game can be taken back to it.
//
// After the Expert's review, a mistake is marked "?" and every reviewed move's tooltip gives
// the Expert's evaluations (and a mistake's better move).

#include <QTableWidget>
#include <optional>
#include <vector>

#include "session/GameSession.h"

class MoveList : public QTableWidget {
    Q_OBJECT

  public:
    // The role of an item's move in the log's notation (its text may break where it is long).
    static constexpr int kNotationRole = Qt::UserRole;
    // The role set on the item of the shown move that is not yet played.
    static constexpr int kProposedRole = Qt::UserRole + 1;
    // The role of an item's index among the moves played (the shown move's is their number).
    static constexpr int kMoveIndexRole = Qt::UserRole + 2;
    // The role set on the item of a move the review marks as a mistake.
    static constexpr int kMistakeRole = Qt::UserRole + 10;

    // The rows of one line it always has room for.
    static constexpr int kLeastRows = 8;

    explicit MoveList(QWidget* parent = nullptr);

    // No taller than its kLeastRows rows: the panel's stretch gives it the room there is, and
    // where the room is short the panel's other parts are not pushed out of sight by rows the
    // list does not need.
    QSize sizeHint() const override;

    // The moves of the game; sideToMove names the first column while no move is listed. The
    // past move on show, if any, and for each move played whether the game may be taken back
    // to it.
    void showMoves(const GameMoves& moves, Side sideToMove,
                   std::optional<int> pastShown = std::nullopt, std::vector<bool> resumable = {});

    // The side of the first column.
    Side firstSide() const { return firstSide_; }
    // The notation in a cell ("" when empty).
    QString notationAt(int row, int column) const;
    // The highlighted item: the last move played (none when no move was played, and for the
    // moves of a game that has ended).
    QTableWidgetItem* currentMoveItem() const { return current_; }
    // The item of the shown move that is not yet played, or none.
    QTableWidgetItem* proposedItem() const { return proposed_; }
    // The item of the past move on show, or none.
    QTableWidgetItem* pastItem() const { return past_; }
    // The item of a move played, by its index.
    QTableWidgetItem* itemOfMove(int index) const;
    // The context menu's item for the move at index (enabled where the game may go back to it).
    static QString resumeText();

    // The review of the first moves played (none: no marks); after showMoves.
    void showReview(const std::vector<ReviewedMove>* reviewed);

    // A move as the list shows it: the log's notation after "joueur x: ", each point the piece
    // stood on named once, a person's move as the computer's.
    static QString notation(const RecordedMove& recorded);

  signals:
    // The position after the move played at index is asked for (GameSession::kGameStart: the
    // start).
    void pastMoveChosen(int index);
    // The game as it is now is asked for.
    void presentChosen();
    // "Reprendre d'ici" on the move played at index.
    void resumeChosen(int index);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void choose(int index);

    Side firstSide_ = Side::B;
    QTableWidgetItem* current_ = nullptr;
    QTableWidgetItem* proposed_ = nullptr;
    QTableWidgetItem* past_ = nullptr;
    int played_ = 0;
    // The moves are those of the game that ended last: none of them is the present.
    bool finished_ = false;
    std::optional<int> pastShown_;
    std::vector<bool> resumable_;
};
