#pragma once

// The platform layer: everything the game asks of the desktop (message boxes, questions, file
// choices, the wait cursor, repaint, the status line, help, and the computer worker's report
// to the user-interface thread). The game's logic calls only this interface; the desktop
// shell implements it with Qt, and the tests with a scripted fake.

#include <optional>
#include <string>

class Platform {
  public:
    // Who owns a message box: no window, or the board view.
    enum class Owner { None, View };
    // The file choices the game asks for.
    enum class FileChoice {
        SaveGame,  // save dialog, "Morvelan (*.mvl)" then "All Files (*.*)", extension mvl
        LoadGame,  // open dialog, same filter; the name need not exist
        ReplayLog  // open dialog owned by the view, "fichiers .log" then "All"; must exist
    };

    virtual ~Platform() = default;

    // A modal message box with the single button OK. Texts are UTF-8 and may hold "\r\n".
    // An empty caption means the application title. May be called from the computer's
    // worker thread; the box is then shown on the user-interface thread.
    virtual void ShowMessage(const std::string& text, const std::string& caption, Owner owner) = 0;
    // A question with a question icon and the buttons Yes and No: true for Yes only.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // A file dialog; nullopt when cancelled.
    virtual std::optional<std::string> ChooseFile(FileChoice choice) = 0;

    // The wait cursor while the computer computes.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Invalidate the whole board view.
    virtual void Repaint() = 0;
    // Rebuild the status line from the session.
    virtual void RefreshStatusLine() = 0;
    // Open the help contents.
    virtual void ShowHelp() = 0;

    // Called on the computer's worker thread at the end of its turn: hands the next
    // interaction state ('O' or 'S') to the board view on the user-interface thread and
    // returns once the view has handled it (the fake may queue it instead).
    virtual void ReportComputerTurn(char state) = 0;

    // "Erreur d'allocation mémoire!" then the end of the process with exit status 0.
    [[noreturn]] virtual void ExitOnAllocationFailure() = 0;
};

// A platform without a window, for headless tools: messages are dropped, every question is
// answered No, no file is chosen, and an allocation failure prints its text on stderr and ends
// the process with exit status 0.
class SilentPlatform : public Platform {
public:
    void ShowMessage(const std::string&, const std::string&, Owner) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> ChooseFile(FileChoice) override { return std::nullopt; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void Repaint() override {}
    void RefreshStatusLine() override {}
    void ShowHelp() override {}
    void ReportComputerTurn(char) override {}
    [[noreturn]] void ExitOnAllocationFailure() override;
};

// The application title, the caption of message boxes that have none of their own.
inline constexpr const char* kApplicationTitle = "-*-";
inline constexpr const char* kAllocationFailureText = "Erreur d'allocation mémoire!";

// The platform that handles allocation failures of the game's containers. Set once at start-up
// (before any game object exists); without one, a failed allocation aborts.
void SetAllocationFailurePlatform(Platform* platform);
[[noreturn]] void ReportAllocationFailure();
