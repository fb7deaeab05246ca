#pragma once

// The platform layer on Qt: message boxes, questions and file dialogs, the board view's
// cursor, repaint and status line, the help window, and the computer worker's report.
//
// The worker thread reaches the user-interface thread by blocking queued calls (its report
// and its message boxes). Closing waits for the worker, so once closing has begun the worker's
// calls are dropped, and a call already on its way is delivered (and ignored) rather than left
// waiting for a thread that is busy joining it.

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

#include "board/Platform.h"

class CChildView;
class QWidget;

class QtPlatform : public Platform {
  public:
    // The view must outlive the platform's use; it is only stored here.
    explicit QtPlatform(CChildView& view);

    void ShowMessage(const std::string& text, const std::string& caption, Owner owner) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::string> ChooseFile(FileChoice choice) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void Repaint() override;
    void RefreshStatusLine() override;
    void ShowHelp() override;
    void ReportComputerTurn(char state) override;
    [[noreturn]] void ExitOnAllocationFailure() override;

    // Closing has begun: the worker's calls from now on are dropped; returns once no call of
    // the worker waits for this thread any more. On the user-interface thread.
    void BeginClosing();
    bool IsClosing() const { return closing_.load(); }
    // The path of the last log chosen for the replay.
    const QString& LastReplayPath() const { return lastReplayPath_; }

    // The text of a message box as shown: UTF-8 decoded, CR LF turned into LF.
    static QString MessageText(const std::string& text);
    // The caption shown for a message box: its own, or the application title when empty.
    static QString MessageCaption(const std::string& caption);

  private:
    bool OnUserInterfaceThread() const;
    // Runs call on the user-interface thread and waits for it; from the worker, nothing once
    // closing has begun.
    void CallAndWait(const std::function<void()>& call);
    // Runs call on the user-interface thread without waiting for it.
    void Post(const std::function<void()>& call);

    CChildView& view_;
    std::mutex gate_;
    std::atomic<bool> closing_{false};
    int callsInFlight_ = 0;  // under gate_
    QString lastReplayPath_;
};
