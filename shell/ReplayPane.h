#pragma once

// The log replay's pane, docked beside the board (tabbed with the side panel) so that it never
// covers the replayed position: the lines of a game log, one per row, then a row "Fin du
// journal" whose selection shows the position after the last line, a box that numbers the
// points, and "Précédent" / "Suivant", which select the line before or after the selected one.
// It says which line is selected (-1 for none) and whether the box is checked. Its title is short
// ("Rejouer", also the tab's label when tabbed with the side panel); the log's path stands above
// the list, shortened in the middle to the pane's width, whole in its tooltip. Enter or Esc in
// the list, or its close button, close it, and then it says so.

#include <QDockWidget>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class ReplayPane : public QDockWidget {
    Q_OBJECT

  public:
    // path is the log's; lines are the log's lines as read (Windows-1252, line ends kept); the
    // box starts checked when the points are numbered.
    ReplayPane(const QString& path, const std::vector<std::string>& lines, bool numbering,
               QWidget* parent = nullptr);

    QListWidget* lines() const { return lines_; }
    QCheckBox* numbering() const { return numbering_; }
    QLabel* pathLabel() const { return path_; }
    QPushButton* previous() const { return previous_; }
    QPushButton* next() const { return next_; }

    // A line as listed: Windows-1252 decoded, its line end removed.
    static QString displayText(const std::string& line);

  signals:
    void lineSelected(int line);
    void numberingToggled(bool on);
    // The pane has been closed.
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void onSelectionChanged();
    void onNumberingClicked(bool checked);
    // Selects the line `offset` rows from the selected one (the first when none is).
    void step(int offset);
    void showButtonStates();

    QLabel* path_;
    QListWidget* lines_;
    QCheckBox* numbering_;
    QPushButton* previous_;
    QPushButton* next_;
};
