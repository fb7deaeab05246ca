#pragma once

// The log replay dialog: the lines of a game log, one per row, and a box that numbers the
// points. It says which line is selected (-1 for none) and whether the box is checked; Enter,
// Esc and the close box close it.

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

class ReplayDialog : public QDialog {
    Q_OBJECT

  public:
    // path is the caption; lines are the log's lines as read (Windows-1252, line ends kept).
    ReplayDialog(const QString& path, const std::vector<std::string>& lines,
                 QWidget* parent = nullptr);

    QListWidget* lines() const { return lines_; }
    QCheckBox* numbering() const { return numbering_; }

    // Places the dialog under the window's board, as low as the screen allows, so that the
    // replayed position stays in sight.
    void placeBelow(const QWidget* window);

    // A line as listed: Windows-1252 decoded, its line end removed.
    static QString displayText(const std::string& line);

  signals:
    void lineSelected(int line);
    void numberingToggled(bool on);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void onSelectionChanged();
    void onNumberingClicked(bool checked);

    QListWidget* lines_;
    QCheckBox* numbering_;
};
