#include "Classes/frontend/GameApplication.h"
#include "desktop/DesktopApp.h"
#include "desktop/Options.h"

int main(int argc, char** argv)
{
    int exitCode = 0;
    auto options = desktop::parseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;
    GameApplication application;
    return desktop::DesktopApp(*options).run(application);
}
