#pragma once

// What the game session asks of the desktop: message boxes, questions, file choices, repaint,
// the status line and help, and the hand-over of the computer's result from its worker thread.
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
        SaveGame,  // save dialog for a saved game (.mvl); an existing file is replaced
        LoadGame,  // open dialog for a saved game; the name need not exist
        ReplayLog  // open dialog owned by the view for a game log; the file must exist
    };

    virtual ~Platform() = default;

    // A modal message box with the single button OK. Texts are UTF-8 and may hold "\r\n".
    // An empty caption means the application title.
    virtual void ShowMessage(const std::string& text, const std::string& caption, Owner owner) = 0;
    // A question with a question icon and the buttons Yes and No: true for Yes only.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // A file dialog; nullopt when cancelled.
    virtual std::optional<std::string> ChooseFile(FileChoice choice) = 0;
    // The file the last dialog of that kind chose has been saved or read: its folder is worth
    // remembering. Never called for a file that could not be used.
    virtual void FileUsed(FileChoice choice, const std::string& path) = 0;

    // The board view, its shown move and its cursor are to be drawn again.
    virtual void Repaint() = 0;
    // The status line and the state of the commands are to be rebuilt from the session.
    virtual void RefreshStatusLine() = 0;
    // Open the help.
    virtual void ShowHelp() = 0;

    // The only call made from another thread: the computer's worker hands its result over.
    // Runs `task` on the user-interface thread soon, without waiting for it.
    virtual void PostToUserInterface(std::function<void()> task) = 0;
};
