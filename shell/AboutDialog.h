#pragma once

// The About box: the program's name, version, licence and origin, the state of the Expert's
// endgame tables, its picture, and three links: the help, the folder where the game logs are
// written, and the log of the game being played. The
// folder's and the log's paths are shown as text that can be selected and copied too, for a
// desktop where a link opens nothing. The help link closes the box, so that the help window
// it asks for is not held behind a modal box: whoever opened the box then shows the help.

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

    // endgameTables: the line on the Expert's endgame tables.
    AboutDialog(const Places& places, const QString& endgameTables, QWidget* parent = nullptr);

    // The links, in the order above; each opens what it names.
    static constexpr int kLinks = 3;
    QLabel* link(int i) const { return links_.at(i); }
    // The lines of the licence and of the endgame tables.
    QLabel* licenceText() const { return licence_; }
    QLabel* endgameTablesText() const { return endgameTables_; }
    // The paths of the places, as selectable text: the folder, then the log.
    QLabel* placeText(int i) const { return placeTexts_.at(i); }
    // The help link closed the box.
    bool helpRequested() const { return helpRequested_; }

  private:
    void openLink(const QString& link);

    Places places_;
    QList<QLabel*> links_;
    QList<QLabel*> placeTexts_;
    QLabel* licence_;
    QLabel* endgameTables_;
    bool helpRequested_ = false;
};
