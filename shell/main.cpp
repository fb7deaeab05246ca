// Morvelan: the desktop program.

#include "shell/CMorvelan_MfcApp.h"

int main(int argc, char** argv) {
    CMorvelan_MfcApp app(argc, argv);
    if (!app.InitInstance()) return 0;
    return app.exec();
}
