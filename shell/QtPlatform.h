#pragma once

// What the game session asks of the desktop, on Qt: message boxes, questions and file dialogs
// owned by the board widget, and the news of a change (the board repainted, the status line
// rebuilt) and the help request, which it hands to the functions it was given. Everything runs on
// the user-interface thread except PostToUserInterface, which the computer's worker calls to hand
// its result over.

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "session/Platform.h"

class QFont;
class QObject;
class QWidget;

// The application title: the caption of message boxes that have none of their own.
inline constexpr const char* kApplicationTitle = "Morvelan";

class QtPlatform : public Platform {
  public:
    struct Requests {
        std::function<void()> repaint;
        std::function<void()> refreshStatusLine;
        std::function<void()> showHelp;
        // The folder a file dialog opens in (none when empty), and the folder of a file chosen
        // in it once the game has saved or read that file.
        std::function<QString(FileChoice)> startFolder;
        std::function<void(FileChoice, const QString&)> folderUsed;
        // Where a message box of this outer size goes so as to hide no marked piece (none: where
        // it would go anyway).
        std::function<std::optional<QPoint>(QSize)> placeBox;
    };

    // view owns the dialogs; tasks handed over by the worker are queued for taskContext, which
    // must die no later than the session, so that a task queued at closing never runs on a dead
    // session, and only once the worker has been joined.
    QtPlatform(QWidget& view, QObject& taskContext, Requests requests);

    void ShowMessage(const std::string& text, const std::string& caption, Owner owner) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    bool ShowMessageWithOptOut(const std::string& text, const std::string& caption, Owner owner,
                               const std::string& optOut) override;
    OptOutAnswer AskYesNoWithOptOut(const std::string& text, const std::string& title,
                                    const std::string& optOut) override;
    std::optional<std::string> ChooseFile(FileChoice choice) override;
    void FileUsed(FileChoice choice, const std::string& path) override;
    void Changed() override;
    void ShowHelp() override;
    void PostToUserInterface(std::function<void()> task) override;

    // The path of the last log chosen for the replay.
    const QString& lastReplayPath() const { return lastReplayPath_; }

    // The text of a message box as shown: UTF-8 decoded, CR LF turned into LF.
    static QString messageText(const std::string& text);
    // The caption shown for a message box: its own, or the application title when empty.
    static QString messageCaption(const std::string& caption);
    // The least width of a box whose title bar shows this caption whole: the caption in the
    // box's font and room for the window manager's icon and buttons.
    static int widthForCaption(const QString& caption, const QFont& font);

  private:
    // A message box is set clear of the marked pieces before it shows.
    void placeClear(QWidget& box) const;

    QWidget& view_;
    QObject& taskContext_;
    Requests requests_;
    QString lastReplayPath_;
};
