// Morvelan: the desktop program.

#include <new>

#include "shell/Application.h"

// Installed first, so a failed allocation anywhere later, even inside the Application constructor,
// calls reportAllocationFailure.
int main(int argc, char** argv) {
    std::set_new_handler(&Application::reportAllocationFailure);
    Application::answerHelpOrVersion(argc, argv);
    Application application(argc, argv);
    application.showMainWindow();
    return application.exec();
}
