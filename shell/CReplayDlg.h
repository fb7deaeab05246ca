#pragma once

// The log replay dialog: the lines of a game log, one per row. Selecting a line shows on the
// board the position before it with its move drawn; the check box numbers the points; Enter,
// Esc and the close box close the dialog, which starts a new game.

#include <QDialog>

class CChildView;
class QCheckBox;
class QListWidget;

class CReplayDlg : public QDialog {
    Q_OBJECT

  public:
    // The view's logic has the log open (BoardView::OnReplay or BeginReplay with path).
    CReplayDlg(CChildView& view, const QString& path, QWidget* parent = nullptr);

    QListWidget* lines() const { return lines_; }
    QCheckBox* numbering() const { return numbering_; }

    // Places the dialog under the window's board, as low as the screen allows, so that the
    // replayed position stays in sight.
    void PlaceBelow(const QWidget* window);

    // A line as listed: Windows-1252 decoded, its line end removed.
    static QString DisplayText(const std::string& line);

    // Closing, however it happens: the replay ends and a new game begins.
    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OnSelectionChanged();
    void OnNumberingClicked(bool checked);

    CChildView& view_;
    QListWidget* lines_;
    QCheckBox* numbering_;
};
