#pragma once

// The About box: the program's name, version and origin, its picture, and three links: the
// help, the folder where the game logs are written, and the log of the game being played.

#include <QDialog>

class CChildView;
class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    CAboutDlg(CChildView& view, QWidget* parent = nullptr);

    // The links, in the order above; each opens what it names.
    static constexpr int kLinks = 3;
    QLabel* Link(int i) const { return links_.at(i); }

  private:
    void OnLinkActivated(const QString& link);

    CChildView& view_;
    QList<QLabel*> links_;
};
