/*
 * Sets the application's identity on construction and creates the main window in InitInstance.
 */
#include "shell/CMorvelan_MfcApp.h"

#include "shell/CMainFrame.h"
#include "shell/ProgramText.h"

CMorvelan_MfcApp::CMorvelan_MfcApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(program_text::Name());
    setApplicationVersion(program_text::Version());
    setDesktopFileName(QStringLiteral("org.morvelan.Morvelan"));
}

CMorvelan_MfcApp::~CMorvelan_MfcApp() = default;

bool CMorvelan_MfcApp::InitInstance() {
    // Owned here, so the window goes with the application object.
    mainFrame_ = std::make_unique<CMainFrame>();
    mainFrame_->show();
    return true;
}
