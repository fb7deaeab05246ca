#include "shell/ReplayDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr const char* kNumberingText = "Numéroter les pions :";
constexpr int kWidth = 830;
constexpr int kHeight = 185;
constexpr int kMargin = 4;
constexpr int kBoxIndent = 9;
// Room left for the caption the window manager adds above the dialog.
constexpr int kCaptionAllowance = 32;

// The characters of Windows-1252 at 0x80 to 0x9F (0 where the code is unused).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

ReplayDialog::ReplayDialog(const QString& path, const std::vector<std::string>& lines,
                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(path);
    lines_ = new QListWidget(this);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string& line : lines) lines_->addItem(displayText(line));
    lines_->setCurrentRow(-1);

    numbering_ = new QCheckBox(QString::fromUtf8(kNumberingText), this);
    // The text stands to the left of the box.
    numbering_->setLayoutDirection(Qt::RightToLeft);
    numbering_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    numbering_->setChecked(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kMargin);
    layout->addWidget(lines_, 1);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(kBoxIndent, 0, 0, 0);
    boxRow->addWidget(numbering_);
    boxRow->addStretch(1);
    layout->addLayout(boxRow);
    resize(kWidth, kHeight);

    // The selection, not the current row: the list makes its first row current (without
    // selecting it) when it takes the focus, and the board must keep showing the game.
    connect(lines_, &QListWidget::itemSelectionChanged, this, &ReplayDialog::onSelectionChanged);
    connect(numbering_, &QCheckBox::clicked, this, &ReplayDialog::onNumberingClicked);
    lines_->setFocus();
}

void ReplayDialog::placeBelow(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QRect outer = window->frameGeometry();
    const int x = outer.center().x() - width() / 2;
    const int y = std::min(outer.bottom() + 1, available.bottom() - height() - kCaptionAllowance);
    move(std::clamp(x, available.left(), std::max(available.left(), available.right() - width())),
         std::max(available.top(), y));
}

QString ReplayDialog::displayText(const std::string& line) {
    QString text;
    text.reserve(static_cast<qsizetype>(line.size()));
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

void ReplayDialog::onSelectionChanged() {
    const QList<QListWidgetItem*> selected = lines_->selectedItems();
    emit lineSelected(selected.isEmpty() ? -1 : lines_->row(selected.first()));
}

void ReplayDialog::onNumberingClicked(bool checked) {
    emit numberingToggled(checked);
    lines_->setFocus();
}

void ReplayDialog::keyPressEvent(QKeyEvent* event) {
    // Enter closes the dialog like Esc (it has no push button to press).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
