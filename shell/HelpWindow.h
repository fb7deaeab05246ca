#pragma once

// The help window: the program's French help document, shown in a window of its own. It opens
// at its preferred size where the screen has room, else as large as the screen's available area
// leaves it inside its frame, centred there; Échap or Ctrl+W closes it.

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    // The size the window opens with on a screen with room for it.
    static constexpr QSize kPreferredSize{720, 600};

    explicit HelpWindow(QWidget* owner);

    // Shows (creating it at the first call) the help window that belongs to owner's window.
    static HelpWindow* showFor(QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

  private:
    // Sized and placed on the screen of the owner's window (or the primary one).
    void fitOnScreen(const QWidget* owner);

    QTextBrowser* browser_;
};
