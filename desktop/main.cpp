#include "desktop/BlankApplication.h"
#include "desktop/DesktopApp.h"
#include "desktop/Options.h"

int main(int argc, char** argv)
{
    int exitCode = 0;
    auto options = desktop::parseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;
    desktop::BlankApplication application;
    return desktop::DesktopApp(*options).run(application);
}
