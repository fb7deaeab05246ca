#include "shell/MoveList.h"

#include <QHeaderView>

#include "records/GameLog.h"
#include "session/GameReviewer.h"
#include "shell/SidePanel.h"

namespace {
constexpr const char* kProposedSuffix = " (proposé)";
constexpr const char* kProposedTip = "Le coup choisi par l'ordinateur, pas encore joué";
// Where a long move may break: after each arrow, the colon and each comma.
constexpr QChar kBreak(0x200B);
// One column a side.
constexpr int kSides = 2;
const QColor kCurrentBackground(255, 226, 140);

QString breakable(QString text) {
    for (const QString& mark : {QStringLiteral("->"), QStringLiteral(":"), QStringLiteral(",")})
        text.replace(mark, mark + kBreak);
    return text;
}
}  // namespace

MoveList::MoveList(QWidget* parent) : QTableWidget(0, kSides, parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showMoves({}, Side::B);
}

QString MoveList::notation(const RecordedMove& recorded) {
    const std::string line = GameLog::MoveLine(recorded.move, recorded.notation);
    // "joueur b: " comes first.
    const std::size_t start = line.find(": ");
    return QString::fromStdString(start == std::string::npos ? line : line.substr(start + 2));
}

QString MoveList::notationAt(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell == nullptr ? QString() : cell->data(kNotationRole).toString();
}

void MoveList::showMoves(const GameMoves& moves, Side sideToMove) {
    if (!moves.played.empty())
        firstSide_ = moves.played.front().move.side;
    else
        firstSide_ = moves.shown ? moves.shown->move.side : sideToMove;
    setHorizontalHeaderLabels(
        {SidePanel::sideName(firstSide_), SidePanel::sideName(Other(firstSide_))});

    std::vector<const RecordedMove*> entries;
    for (const RecordedMove& move : moves.played) entries.push_back(&move);
    if (moves.shown) entries.push_back(&*moves.shown);

    clearContents();
    setRowCount(0);
    current_ = proposed_ = nullptr;
    played_.clear();
    int row = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RecordedMove& move = *entries[i];
        const int column = move.move.side == firstSide_ ? 0 : 1;
        // A turn begins with the first side's move; the other's reply shares its row.
        if (row < 0 || column == 0 || item(row, 1) != nullptr) {
            ++row;
            setRowCount(row + 1);
        }
        const bool proposed = moves.shown && i + 1 == entries.size();
        const QString text = notation(move);
        auto* cell = new QTableWidgetItem(breakable(text) +
                                          (proposed ? QString::fromUtf8(kProposedSuffix) : ""));
        cell->setData(kNotationRole, text);
        cell->setToolTip(text);
        if (proposed) {
            QFont font = cell->font();
            font.setItalic(true);
            cell->setFont(font);
            cell->setData(kProposedRole, true);
            cell->setToolTip(text + QLatin1Char('\n') + QString::fromUtf8(kProposedTip));
            proposed_ = cell;
        } else if (i + 1 == moves.played.size()) {
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
            cell->setBackground(kCurrentBackground);
            current_ = cell;
        }
        if (!proposed) played_.push_back(cell);
        setItem(row, column, cell);
    }
    resizeRowsToContents();
    if (row >= 0) scrollToItem(item(row, 0) != nullptr ? item(row, 0) : item(row, 1));
}

QTableWidgetItem* MoveList::itemOfMove(int index) const {
    return index >= 0 && index < static_cast<int>(played_.size())
               ? played_[static_cast<std::size_t>(index)]
               : nullptr;
}

void MoveList::showReview(const std::vector<ReviewedMove>* reviewed) {
    if (reviewed == nullptr) return;
    const std::size_t count = std::min(reviewed->size(), played_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const ReviewedMove& move = (*reviewed)[i];
        QTableWidgetItem* cell = played_[i];
        const QString text = cell->data(kNotationRole).toString();
        if (move.mistake) {
            cell->setText(breakable(text) + QLatin1Char(' ') +
                          QString::fromUtf8(text::kMistakeMark));
            cell->setData(kMistakeRole, true);
        }
        cell->setToolTip(text + QLatin1Char('\n') +
                         QString::fromStdString(text::ReviewedMoveText(move)));
    }
    resizeRowsToContents();
}

void MoveList::showChosenMove(int index) {
    for (std::size_t i = 0; i < played_.size(); ++i) {
        QFont font = played_[i]->font();
        font.setUnderline(static_cast<int>(i) == index);
        played_[i]->setFont(font);
    }
    if (QTableWidgetItem* cell = itemOfMove(index)) scrollToItem(cell);
}
