#pragma once

// The moves of the game in the side panel, in the log's notation ("31->22:13,4,"), numbered by
// turn in two columns: the first is the side that moved first in this game, the second the
// other. The last move played is highlighted; the computer's chosen move, shown and not yet
// played, ends the list in italics, marked as such. Undone moves are gone. Read-only. After the
// Expert's review, a mistake is marked "?" and every reviewed move's tooltip gives the Expert's
// evaluations (and a mistake's better move).

#include <QTableWidget>

#include "session/GameSession.h"

class MoveList : public QTableWidget {
    Q_OBJECT

  public:
    // The role of an item's move in the log's notation (its text may break where it is long).
    static constexpr int kNotationRole = Qt::UserRole;
    // The role set on the item of the shown move that is not yet played.
    static constexpr int kProposedRole = Qt::UserRole + 1;
    // The role set on the item of a move the review marks as a mistake.
    static constexpr int kMistakeRole = Qt::UserRole + 10;

    explicit MoveList(QWidget* parent = nullptr);

    // The moves of the game; sideToMove names the first column while no move is listed.
    void showMoves(const GameMoves& moves, Side sideToMove);

    // The side of the first column.
    Side firstSide() const { return firstSide_; }
    // The notation in a cell ("" when empty).
    QString notationAt(int row, int column) const;
    // The highlighted item: the last move played (none when no move was played).
    QTableWidgetItem* currentMoveItem() const { return current_; }
    // The item of the shown move that is not yet played, or none.
    QTableWidgetItem* proposedItem() const { return proposed_; }

    // The review of the first moves played (none: no marks); after showMoves.
    void showReview(const std::vector<ReviewedMove>* reviewed);
    // The item of a move played, by its index among them (none past them).
    QTableWidgetItem* itemOfMove(int index) const;
    // Brings a move played into view and underlines it (the graph's click); -1: none.
    void showChosenMove(int index);

    // A move as the log writes it after "joueur x: ".
    static QString notation(const RecordedMove& recorded);

  private:
    Side firstSide_ = Side::B;
    QTableWidgetItem* current_ = nullptr;
    QTableWidgetItem* proposed_ = nullptr;
    std::vector<QTableWidgetItem*> played_;
};
