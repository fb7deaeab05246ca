#pragma once

// The desktop program's parts, put together once: the settings, the main window, and the
// controller that plays the game in it (it makes the board widget, puts it in the window and
// answers the window's actions). The application makes one; the tests make one per window.
// The controller goes first and the settings last, so that nothing outlives what it uses.

#include <QString>
#include <memory>

#include "shell/GameController.h"

class MainWindow;
class Settings;

class Program {
  public:
    // Logs in logDirectory (the working directory when empty), the settings of settingsFile
    // (the user's own when empty), the game started as asked.
    explicit Program(const QString& logDirectory = QString(),
                     const QString& settingsFile = QString(),
                     const StartRequest& start = StartRequest{});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainWindow& window() const { return *window_; }
    GameController& controller() const { return *controller_; }
    Settings& settings() const { return *settings_; }

  private:
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<GameController> controller_;
};
