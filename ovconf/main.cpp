/*
 * Starts the application, runs its event loop and ends the window before the application object
 * goes.
 */
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"

int main(int argc, char** argv)
{
    registerOvConfResources();
    OvConfApp app(argc, argv);
    std::unique_ptr<MainOvConfWindow> window = startConfigurator(app);
    if (!window)
        return 1;
    const int exitCode = app.exec();
    window.reset();
    return exitCode;
}
