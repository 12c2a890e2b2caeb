#pragma once

namespace engine {

/// The game's application object: the host (desktop program, phone library, test driver) makes one, sets up the
/// GL context and the Director's frame size, and then calls its three handlers: once at start, and each time the
/// application goes to the background or comes back. A host may first call `applicationWillFinishLaunching`.
class Application
{
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Called, where the host can, once the resources can be found and before the window and its GL context are
    /// made, so that work needing neither (reading and decoding the first pictures) runs while they are.
    virtual void applicationWillFinishLaunching() {}

    /// Configures the frame loop and runs the first scene; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
