/*
 * Fills a two-column table with the game's moves and turns clicks, keys and the context menu back
 * into requests for a position. Each cell keeps its plain notation and its move index in item
 * roles. Clicks, keys and the menu read the index back from the cell or from the stored move
 * count. showMoves rebuilds every cell and records the current, proposed and past items afresh.
 * showReview must follow it, since it finds the cells by index and rewrites their text and
 * tooltips.
 */
#include "shell/MoveList.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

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
const QColor kPastBackground(170, 205, 255);
constexpr const char* kResume = "Reprendre d'ici";

// Inserts a zero-width space after each mark, so "31->22:13" wraps after "->" or ":" instead of
// overflowing the column.
QString breakable(QString text) {
    for (const QString& mark : {QStringLiteral("->"), QStringLiteral(":"), QStringLiteral(",")})
        text.replace(mark, mark + kBreak);
    return text;
}
}  // namespace

MoveList::MoveList(QWidget* parent) : QTableWidget(0, kSides, parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The keys go through the past moves while the list has the focus.
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for kLeastRows rows of one line each, measured on a row of that kind.
    setRowCount(1);
    setItem(0, 0, new QTableWidgetItem(QStringLiteral("0->1:")));
    resizeRowToContents(0);
    setMinimumHeight(horizontalHeader()->sizeHint().height() + kLeastRows * rowHeight(0) +
                     2 * frameWidth());
    showMoves({}, Side::B);
    connect(this, &QTableWidget::itemClicked, this,
            [this](QTableWidgetItem* cell) { choose(cell->data(kMoveIndexRole).toInt()); });
}

QString MoveList::resumeText() {
    return QString::fromUtf8(kResume);
}

QTableWidgetItem* MoveList::itemOfMove(int index) const {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < kSides; ++column) {
            // Scans row by row; nullptr when no cell has that index.
            QTableWidgetItem* cell = item(row, column);
            if (cell != nullptr && cell->data(kMoveIndexRole).toInt() == index) return cell;
        }
    return nullptr;
}

void MoveList::choose(int index) {
    // The last move played, and the shown move after it, are the game as it is now: the game
    // shows them as the present, a step to them moving.
    if (index < GameSession::kGameStart || index >= played_)
        emit presentChosen();
    else
        emit pastMoveChosen(index);
}

void MoveList::keyPressEvent(QKeyEvent* event) {
    // The present is the last move, or after the moves of a game that has ended.
    const int now = pastShown_.value_or(finished_ ? played_ : played_ - 1);
    switch (event->key()) {
        case Qt::Key_Home:
            // Home and Left do nothing while no move is played.
            if (played_ > 0) choose(GameSession::kGameStart);
            break;
        case Qt::Key_Left:
            if (played_ > 0) choose(std::max(GameSession::kGameStart, now - 1));
            break;
        case Qt::Key_Right:
            choose(now + 1);
            break;
        case Qt::Key_End:
            choose(played_);
            break;
        default:
            // Other keys keep the table's own handling and are not marked accepted here.
            QTableWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void MoveList::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens only over a cell.
    const QTableWidgetItem* cell = itemAt(event->pos());
    if (cell == nullptr) return;
    const int index = cell->data(kMoveIndexRole).toInt();
    QMenu menu(this);
    QAction* resume = menu.addAction(resumeText());
    // An index beyond resumable_ leaves the item disabled.
    resume->setEnabled(index < static_cast<int>(resumable_.size()) &&
                       resumable_[static_cast<std::size_t>(index)]);
    if (menu.exec(event->globalPos()) == resume) emit resumeChosen(index);
}

QString MoveList::notation(const RecordedMove& recorded) {
    return QString::fromStdString(text::ShownMoveText(recorded.move));
}

QSize MoveList::sizeHint() const {
    // The height asked for is the minimum measured in the constructor, whatever the rows hold.
    return {QTableWidget::sizeHint().width(), minimumHeight()};
}

QString MoveList::notationAt(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell == nullptr ? QString() : cell->data(kNotationRole).toString();
}

void MoveList::showMoves(const GameMoves& moves, Side sideToMove, std::optional<int> pastShown,
                         std::vector<bool> resumable) {
    played_ = static_cast<int>(moves.played.size());
    finished_ = moves.finished;
    pastShown_ = pastShown;
    resumable_ = std::move(resumable);
    // The first column goes to the first move played, else to the shown move, else to sideToMove.
    if (!moves.played.empty())
        firstSide_ = moves.played.front().move.side;
    else
        firstSide_ = moves.shown ? moves.shown->move.side : sideToMove;
    setHorizontalHeaderLabels(
        {SidePanel::sideName(firstSide_), SidePanel::sideName(Other(firstSide_))});

    std::vector<const RecordedMove*> entries;
    for (const RecordedMove& move : moves.played) entries.push_back(&move);
    // The shown move goes last, so its index equals the number of moves played.
    if (moves.shown) entries.push_back(&*moves.shown);

    // clearContents deletes the old items, so the stored item pointers are reset with them.
    clearContents();
    setRowCount(0);
    current_ = proposed_ = past_ = nullptr;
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
        cell->setData(kMoveIndexRole, static_cast<int>(i));
        cell->setToolTip(text);
        if (proposed) {
            QFont font = cell->font();
            font.setItalic(true);
            cell->setFont(font);
            cell->setData(kProposedRole, true);
            cell->setToolTip(text + QLatin1Char('\n') + QString::fromUtf8(kProposedTip));
            proposed_ = cell;
        } else if (i + 1 == moves.played.size() && !moves.finished) {
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
            cell->setBackground(kCurrentBackground);
            current_ = cell;
        }
        if (pastShown && static_cast<int>(i) == *pastShown) {
            // The past colour overrides the current one when both fall on the same cell.
            cell->setBackground(kPastBackground);
            past_ = cell;
        }
        setItem(row, column, cell);
    }
    resizeRowsToContents();
    // The view scrolls to the past move on show, to the top when the start is shown, else to the
    // last row.
    if (past_ != nullptr)
        scrollToItem(past_);
    else if (pastShown == GameSession::kGameStart)
        scrollToTop();
    else if (row >= 0)
        scrollToItem(item(row, 0) != nullptr ? item(row, 0) : item(row, 1));
}

void MoveList::showReview(const std::vector<ReviewedMove>* reviewed) {
    // A null review leaves the list as it is.
    if (reviewed == nullptr) return;
    // Limited to the moves played, so the shown move is never marked.
    const int count = std::min(static_cast<int>(reviewed->size()), played_);
    for (int i = 0; i < count; ++i) {
        const ReviewedMove& move = (*reviewed)[static_cast<std::size_t>(i)];
        QTableWidgetItem* cell = itemOfMove(i);
        if (cell == nullptr) continue;
        const QString text = cell->data(kNotationRole).toString();
        if (move.mistake) {
            // The text is rebuilt from the plain notation, so a second review does not add a
            // second mark.
            cell->setText(breakable(text) + QLatin1Char(' ') +
                          QString::fromUtf8(text::kMistakeMark));
            cell->setData(kMistakeRole, true);
        }
        cell->setToolTip(text + QLatin1Char('\n') +
                         QString::fromStdString(text::ReviewedMoveText(move)));
    }
    resizeRowsToContents();
}
