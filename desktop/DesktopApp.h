#pragma once

#include "desktop/DataFolder.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FrameScript.h"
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
/// lets the application start its work that needs no window, starts the game's services (its Host and the game
/// server) on a thread of their own while it opens the window, then runs the application's frame loop at 60
/// frames a second. The mouse is the finger and Escape the back key; a minimised window is the background, where
/// the loop sleeps in the event queue.
///
/// With `TESSARION_TRACE_STARTUP=1` it prints one line on stderr once the first frame that draws anything is shown
/// (for the title screen, its picture): the steady clock's reading then, in seconds, for a benchmark that started
/// the program to compare with its own clock.
class DesktopApp
{
public:
    static constexpr int kDesignWidth = 320;
    static constexpr int kDesignHeight = 568;

    explicit DesktopApp(Options options);
    ~DesktopApp();

    /// Runs the application to the end; the program's exit code. A start that fails prints one line, and shows it
    /// in a message box too when a display is there, stderr is no terminal (a player who started the game from a
    /// desktop menu sees none) and `TESSARION_NO_MESSAGE_BOX` is not set (the tests set it, as nobody would close
    /// the box).
    int run(engine::Application& app);

    /// The environment setting that keeps refusals at start to their line.
    static constexpr const char* kNoMessageBoxSetting = "TESSARION_NO_MESSAGE_BOX";

    /// Ends the loop after the current frame (the host's quit call).
    static void requestQuit();

    /// Plays the script instead of waiting for a person (the benchmark's player); it must outlive `run`.
    void setScript(FrameScript* script) { m_script = script; }

private:
    bool prepare(engine::Application& app);
    bool fail(const std::string& reason);
    void loop(engine::Application& app);
    void handle(const SDL_Event& event, engine::Application& app);
    void handleWindow(const SDL_Event& event, engine::Application& app);
    void updateFrameSize();
    void traceStartup();

    Options m_options;
    DataFolder m_data;
    DesktopWindow m_window;
    std::unique_ptr<InputBridge> m_input;
    std::unique_ptr<DesktopServices> m_services;
    FrameScript* m_script = nullptr;
    bool m_quit = false;
    bool m_minimised = false;
    bool m_traceStartup = false;
};

} // namespace desktop
