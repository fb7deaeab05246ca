#pragma once

// The main window's status line, in the window's status bar: five parts, the guidance (what the
// player is to do now, shortened to fit, whole in its tooltip), "TOUR :", the side to move shown
// as its piece icon, the level and the match phase; and at its right end a note while the Expert's
// endgame tables are being prepared. While the side panel is shown, which says whose turn it is,
// the level and the match in full, the four parts after the guidance are hidden and the guidance
// has the whole line. A prompt (an item or a button hovered) replaces the guidance while it lasts.

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>

#include "session/GameSession.h"

class QLabel;
class QStatusBar;

class StatusLineView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kParts = 5;

    // Puts itself in the bar.
    explicit StatusLineView(QStatusBar& bar);

    // A part, 0 to 4.
    QLabel* part(int index) const { return parts_.at(static_cast<std::size_t>(index)); }
    QLabel* note() const { return note_; }

    void showLine(const StatusLine& line, const QString& guidance);
    void showGuidance(const QString& guidance);
    // The prompt of the item or button hovered; empty when none.
    void showPrompt(const QString& prompt);
    // The text the first part holds in full (it is shortened to fit).
    QString firstPartText() const { return prompt_.isEmpty() ? guidance_ : prompt_; }
    // The side panel is shown: the parts after the guidance give way to it.
    void setPanelShown(bool shown);
    // The note at the right end; empty hides it.
    void showNote(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showFirstPart();

    std::array<QLabel*, kParts> parts_{};
    QLabel* note_;
    // The icons of the side to move: side a (yellow), side b (brown).
    std::array<QPixmap, 2> sideIcons_;
    QString guidance_;
    QString prompt_;
};
