#pragma once

#include <memory>

union SDL_Event;

namespace desktop {

class DesktopWindow;
class SdlTextInputHost;

/// Turns the window's input into the game's: the left mouse button is the finger, Escape (or the keyboard's own
/// back key) the back key, and typing, with the input method's composition, goes to the edit box that has the
/// keyboard. SDL's text input is on only while an edit box asks for it.
class InputBridge
{
public:
    explicit InputBridge(const DesktopWindow& window);
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    /// Hands on an input event; false when the event is not input.
    bool handle(const SDL_Event& event);
    /// Lifts the finger: the window went to the background.
    void cancelTouches();

private:
    void handleKey(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);

    const DesktopWindow& m_window;
    std::unique_ptr<SdlTextInputHost> m_textHost;
    bool m_mouseDown = false;
};

} // namespace desktop
