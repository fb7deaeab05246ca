#pragma once

// The application object: starts the program by creating and showing the main window.

#include <QApplication>
#include <memory>

class CMainFrame;

class CMorvelan_MfcApp : public QApplication {
    Q_OBJECT

  public:
    CMorvelan_MfcApp(int& argc, char** argv);
    ~CMorvelan_MfcApp() override;

    // Creates the main window (and with it the game and its first log) and shows it.
    bool InitInstance();

  private:
    std::unique_ptr<CMainFrame> mainFrame_;
};
