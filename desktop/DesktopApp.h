#pragma once

#include "desktop/DataFolder.h"
#include "desktop/DesktopWindow.h"
#include "desktop/Options.h"

#include <memory>

class DesktopServices;

union SDL_Event;

namespace engine {
class Application;
}

namespace desktop {

class InputBridge;

/// The desktop program around the game: finds the resources beside the program, opens and locks the data folder,
/// starts the game's services (its Host and the game server), opens the window, then runs the application's frame
/// loop at 60 frames a second. The mouse is the finger and
/// Escape the back key; a minimised window is the background, where the loop sleeps in the event queue.
class DesktopApp
{
public:
    static constexpr int kDesignWidth = 320;
    static constexpr int kDesignHeight = 568;

    explicit DesktopApp(Options options);
    ~DesktopApp();

    /// Runs the application to the end; the program's exit code. A start that fails prints one line.
    int run(engine::Application& app);

    /// Ends the loop after the current frame (the host's quit call).
    static void requestQuit();

private:
    bool prepare();
    bool fail(const std::string& reason);
    void loop(engine::Application& app);
    void handle(const SDL_Event& event, engine::Application& app);
    void handleWindow(const SDL_Event& event, engine::Application& app);
    void updateFrameSize();

    Options m_options;
    DataFolder m_data;
    DesktopWindow m_window;
    std::unique_ptr<InputBridge> m_input;
    std::unique_ptr<DesktopServices> m_services;
    bool m_quit = false;
    bool m_minimised = false;
};

} // namespace desktop
