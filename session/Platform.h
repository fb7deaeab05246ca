#pragma once

// What the game session asks of the desktop: message boxes, questions, file choices, the news
// that what it shows has changed, help, and the hand-over of the computer's result from its
// worker thread.
// The desktop program implements it with Qt; the tests with a scripted fake.

#include <functional>
#include <optional>
#include <string>

class Platform {
  public:
    // Who owns a message box: no window, or the board view.
    enum class Owner { None, View };
    // The file choices the game asks for.
    enum class FileChoice {
        SaveGame,    // save dialog for a saved game (.mvl); an existing file is replaced
        LoadGame,    // open dialog for a saved game; the name need not exist
        ReplayLog,   // open dialog owned by the view for a game log; the file must exist
        SaveRecord,  // save dialog for a game record (.mvlg); an existing file is replaced
        OpenRecord   // open dialog for a game record or a game log; the file must exist
    };

    virtual ~Platform() = default;

    // A modal message box with the single button OK. Texts are UTF-8 and may hold "\r\n".
    // An empty caption means the application title.
    virtual void ShowMessage(const std::string& text, const std::string& caption, Owner owner) = 0;
    // A question with a question icon and the buttons Yes and No: true for Yes only.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // The same boxes with a check box below the text (optOut, unchecked at first) by which the
    // user declines to see them again: the message says whether it was checked, the question
    // also whether the answer was Yes. A platform without check boxes shows the plain box,
    // never checked.
    struct OptOutAnswer {
        bool yes = false;
        bool optedOut = false;
    };
    virtual bool ShowMessageWithOptOut(const std::string& text, const std::string& caption,
                                       Owner owner, const std::string& /*optOut*/) {
        ShowMessage(text, caption, owner);
        return false;
    }
    virtual OptOutAnswer AskYesNoWithOptOut(const std::string& text, const std::string& title,
                                            const std::string& /*optOut*/) {
        return {AskYesNo(text, title), false};
    }
    // A file dialog; nullopt when cancelled.
    virtual std::optional<std::string> ChooseFile(FileChoice choice) = 0;
    // The file the last dialog of that kind chose has been saved or read: its folder is worth
    // remembering. Never called for a file that could not be used.
    virtual void FileUsed(FileChoice choice, const std::string& path) = 0;

    // What the session shows has changed: the board view, its cursor, the status line and the
    // state of the commands are to be rebuilt from its queries. Said once at the end of each
    // of the session's entry points, and before each message box or question, so that the
    // screen behind it is up to date.
    virtual void Changed() = 0;
    // Open the help.
    virtual void ShowHelp() = 0;

    // The only call made from another thread: the computer's worker hands its result over.
    // Runs `task` on the user-interface thread soon, without waiting for it.
    virtual void PostToUserInterface(std::function<void()> task) = 0;
};
