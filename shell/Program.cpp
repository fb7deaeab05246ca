#include "shell/Program.h"

#include "shell/GameController.h"
#include "shell/MainWindow.h"
#include "shell/Settings.h"

Program::Program(const QString& logDirectory, const QString& settingsFile,
                 const StartRequest& start)
    : settings_(std::make_unique<Settings>(settingsFile)),
      window_(std::make_unique<MainWindow>(*settings_)),
      controller_(std::make_unique<GameController>(*window_, *settings_, logDirectory, start)) {
    // Placed once the board is in it, at the board's own size or where it was left.
    window_->placeWindow();
}

Program::~Program() {
    controller_.reset();
    window_.reset();
}
