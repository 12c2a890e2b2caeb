#pragma once

#include "engine/platform/Application.h"

namespace desktop {

/// The application the program runs until the game's own is joined to it: the game's screen geometry and frame
/// rate on an empty scene, with the background handled as the game handles it.
class BlankApplication : public engine::Application
{
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace desktop
