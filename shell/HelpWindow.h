#pragma once

// The help window: the program's French help document, shown in a window of its own.

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* owner);

    // Shows (creating it at the first call) the help window that belongs to owner's window.
    static HelpWindow* showFor(QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};
