#pragma once

// The application: names the program, speaks French in Qt's own texts too (buttons, file
// dialogs), creates and shows the main window (and with it the game and its first log), and
// reports a failed allocation.

#include <QApplication>
#include <memory>

class MainWindow;

// The message of a failed allocation.
inline constexpr const char* kAllocationFailureText = "Erreur d'allocation mémoire!";

class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);
    ~Application() override;

    void showMainWindow();

    // Qt's own texts in French, from the translations of the Qt installation (none when they
    // are not installed), and French as the default locale. True when the translations loaded.
    static bool speakFrench(QCoreApplication& application);

    // The handler main() installs with std::set_new_handler: shows the allocation failure
    // message (captioned with the application title; also written on stderr) and ends the
    // process with exit status 0. From another thread the message is shown on the
    // user-interface thread first.
    [[noreturn]] static void reportAllocationFailure();

  private:
    std::unique_ptr<MainWindow> mainWindow_;
};
