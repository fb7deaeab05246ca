#include "shell/StatusLineView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {
// The right edges of the parts, in pixels from the left of the window, with all five shown: the
// guidance takes what the others leave, 650 pixels in a window 1000 pixels wide.
constexpr std::array<int, StatusLineView::kParts> kPartEdges = {650, 700, 750, 900, 1000};
constexpr int kSideIconPart = 2;
constexpr int kLineHeight = 32;
constexpr int kPartFrame = 2;
constexpr int kIconMargin = 5;
}  // namespace

StatusLineView::StatusLineView(QStatusBar& bar) : QWidget(&bar) {
    bar.setSizeGripEnabled(false);
    bar.setMinimumHeight(kLineHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int left = 0;
    for (int i = 0; i < kParts; ++i) {
        auto* part = new QLabel(this);
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        part->setMinimumHeight(kLineHeight - 2 * kPartFrame);
        const int edge = kPartEdges[static_cast<std::size_t>(i)];
        // The guidance takes what the other parts leave; its text is shortened to fit.
        const bool guidance = i == 0;
        if (guidance)
            part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else
            part->setFixedWidth(edge - left);
        left = edge;
        if (i == kSideIconPart) part->setAlignment(Qt::AlignCenter);
        parts_[static_cast<std::size_t>(i)] = part;
        layout->addWidget(part, guidance ? 1 : 0);
    }
    parts_[0]->installEventFilter(this);
    note_ = new QLabel(this);
    note_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    note_->setMinimumHeight(kLineHeight - 2 * kPartFrame);
    note_->hide();
    layout->addWidget(note_);
    bar.addWidget(this, 1);
    // The hand-and-piece icons of the sides, drawn from their larger picture to fit the part.
    const int iconSize = kLineHeight - 2 * kIconMargin;
    for (const char side : {'a', 'b'}) {
        const QPixmap picture(QStringLiteral(":/pictures/cursor-hand-%1-48.png").arg(side));
        sideIcons_[side == 'a' ? 0 : 1] =
            picture.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
}

void StatusLineView::showLine(const StatusLine& line, const QString& guidance) {
    showGuidance(guidance);
    parts_[1]->setText(QString::fromStdString(line.turnLabel));
    parts_[kSideIconPart]->setPixmap(sideIcons_[line.sideToMove == Side::A ? 0 : 1]);
    parts_[3]->setText(QString::fromStdString(line.level));
    parts_[4]->setText(QString::fromStdString(line.matchPhase));
}

void StatusLineView::showGuidance(const QString& guidance) {
    guidance_ = guidance;
    showFirstPart();
}

void StatusLineView::showPrompt(const QString& prompt) {
    prompt_ = prompt;
    showFirstPart();
}

void StatusLineView::setPanelShown(bool shown) {
    for (int i = 1; i < kParts; ++i) parts_[static_cast<std::size_t>(i)]->setVisible(!shown);
}

void StatusLineView::showNote(const QString& text) {
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
}

void StatusLineView::showFirstPart() {
    QLabel* part = parts_[0];
    const int room = part->contentsRect().width() - 2 * part->margin() - part->indent();
    part->setText(part->fontMetrics().elidedText(firstPartText(), Qt::ElideRight, room));
    part->setToolTip(firstPartText());
}

bool StatusLineView::eventFilter(QObject* watched, QEvent* event) {
    // The guidance is shortened again to the first part's new width.
    if (watched == parts_[0] && event->type() == QEvent::Resize) showFirstPart();
    return QWidget::eventFilter(watched, event);
}
