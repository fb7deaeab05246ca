/*
 * Builds the replay dock from a log's lines and reports the list's selection as lineSelected. Row
 * numbers equal line indices, and one extra row stands for the end of the log. The selection
 * drives everything: Previous and Next only move the current row, which in single-selection mode
 * also selects it. Each selection change updates the buttons before it is reported. displayText
 * decodes each raw line byte by byte. Enter, Return and Escape close the pane, and closing emits
 * closed.
 */
#include "shell/ReplayPane.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr const char* kTitle = "Rejouer";
constexpr const char* kNumberingText = "Numéroter les pions :";
constexpr const char* kPreviousText = "Précédent";
constexpr const char* kNextText = "Suivant";
// The row after the log's last line: the position the log ends on.
constexpr const char* kEndText = "Fin du journal";
// Wide enough for a move line of a long chain.
constexpr int kMinimumWidth = 260;
constexpr int kMargin = 4;

// The characters of Windows-1252 at 0x80 to 0x9F (0 where the code is unused).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A text shortened in the middle to the label's width; never wider than its room.
class ElidedLabel : public QLabel {
  public:
    ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
        // With an ignored width, a long path never widens the pane; the whole path stays in the
        // tooltip.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setToolTip(text);
        setText(text);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Elided again from the full text on every resize, so widening the pane brings back
        // characters that a narrower width had cut.
        setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, contentsRect().width()));
    }

  private:
    QString full_;
};
}  // namespace

ReplayPane::ReplayPane(const QString& path, const std::vector<std::string>& lines, bool numbering,
                       QWidget* parent)
    : QDockWidget(QString::fromUtf8(kTitle), parent) {
    setObjectName(QStringLiteral("replayPane"));
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    auto* content = new QWidget(this);
    content->setMinimumWidth(kMinimumWidth);
    path_ = new ElidedLabel(path, content);
    lines_ = new QListWidget(content);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row i holds line i, so the row reported is the line index; the end row added next is row
    // lines.size(), for example row 12 for 12 lines.
    for (const std::string& line : lines) lines_->addItem(displayText(line));
    auto* end = new QListWidgetItem(QString::fromUtf8(kEndText), lines_);
    QFont italic = end->font();
    italic.setItalic(true);
    end->setFont(italic);
    // At first no row is current or selected, so the board keeps showing the game until a line is
    // chosen.
    lines_->setCurrentRow(-1);

    numbering_ = new QCheckBox(QString::fromUtf8(kNumberingText), content);
    // The text stands to the left of the box.
    numbering_->setLayoutDirection(Qt::RightToLeft);
    numbering_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // As the board shows the points: its first click changes them.
    numbering_->setChecked(numbering);
    previous_ = new QPushButton(QString::fromUtf8(kPreviousText), content);
    next_ = new QPushButton(QString::fromUtf8(kNextText), content);
    for (QPushButton* button : {previous_, next_}) button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(path_);
    layout->addWidget(lines_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    layout->addLayout(buttons);
    layout->addWidget(numbering_);
    setWidget(content);

    // The selection, not the current row: the list makes its first row current (without
    // selecting it) when it takes the focus, and the board must keep showing the game.
    connect(lines_, &QListWidget::itemSelectionChanged, this, &ReplayPane::onSelectionChanged);
    connect(numbering_, &QCheckBox::clicked, this, &ReplayPane::onNumberingClicked);
    connect(previous_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { step(1); });
    // With nothing selected at first, Previous starts disabled and Next enabled; the list is never
    // empty because it always has the end row.
    showButtonStates();
    lines_->setFocus();
}

QString ReplayPane::displayText(const std::string& line) {
    QString text;
    text.reserve(static_cast<qsizetype>(line.size()));
    // Bytes below 0x80 and from 0xA0 up map to the same code point; only 0x80 to 0x9F go through
    // the table.
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            const char16_t high = kWindows1252High[byte - 0x80];
            text += high != 0 ? QChar(high) : QChar::ReplacementCharacter;
        } else {
            text += QChar(byte);
        }
    }
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

void ReplayPane::onSelectionChanged() {
    const QList<QListWidgetItem*> selected = lines_->selectedItems();
    // The buttons are updated before the line is reported, so receivers find them matching the new
    // selection.
    showButtonStates();
    // With nothing selected, -1 is reported.
    emit lineSelected(selected.isEmpty() ? -1 : lines_->row(selected.first()));
}

void ReplayPane::onNumberingClicked(bool checked) {
    emit numberingToggled(checked);
    // Focus goes back to the list, so after a click on the box the keyboard keeps moving through
    // the lines.
    lines_->setFocus();
}

void ReplayPane::step(int offset) {
    const QList<QListWidgetItem*> selected = lines_->selectedItems();
    // With nothing selected, the first row is chosen whatever the offset.
    const int row = selected.isEmpty() ? 0 : lines_->row(selected.first()) + offset;
    // Clamped to the list: with 12 lines (13 rows), Next on row 12 stays on 12 and Previous on row
    // 0 stays on 0. In single-selection mode, setting the current row also selects it, which
    // triggers onSelectionChanged.
    lines_->setCurrentRow(std::clamp(row, 0, std::max(0, lines_->count() - 1)));
    lines_->setFocus();
}

void ReplayPane::showButtonStates() {
    const QList<QListWidgetItem*> selected = lines_->selectedItems();
    const int row = selected.isEmpty() ? -1 : lines_->row(selected.first());
    // Row -1 (nothing selected) disables Previous; Next is disabled only on the last row, which is
    // the end row.
    previous_->setEnabled(row > 0);
    next_->setEnabled(row + 1 < lines_->count());
}

void ReplayPane::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

void ReplayPane::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    // Reported after the dock's own close handling.
    emit closed();
}
