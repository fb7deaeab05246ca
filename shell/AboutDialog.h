#pragma once

// The About box: the program's name, version and origin, its picture, and three links: the
// help, the folder where the game logs are written, and the log of the game being played.

#include <QDialog>
#include <QList>

class QLabel;

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    // The folders and files the links open, as absolute paths.
    struct Places {
        QString logFolder;
        QString currentLog;
    };

    explicit AboutDialog(const Places& places, QWidget* parent = nullptr);

    // The links, in the order above; each opens what it names.
    static constexpr int kLinks = 3;
    QLabel* link(int i) const { return links_.at(i); }

  private:
    void openLink(const QString& link);

    Places places_;
    QList<QLabel*> links_;
};
