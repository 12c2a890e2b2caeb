#pragma once

#include <string>

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

namespace desktop {

/// The game's window and its GL ES 2.0 context: resizable and HiDPI-aware, opening at the largest size of the
/// design's proportions that fits the display.
class DesktopWindow
{
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Opens the window for a design size in points; false with `error()` set to a one-line reason.
    bool open(const char* title, int designWidth, int designHeight);
    const std::string& error() const { return m_error; }

    /// The drawable's size in pixels, and pixels per window coordinate (2 on a HiDPI screen).
    void drawableSize(int& width, int& height) const;
    float pixelsPerWindowUnit() const;
    void swap();
    SDL_Window* sdlWindow() const { return m_window; }

private:
    bool fail(const std::string& what);
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::string m_error;
};

} // namespace desktop
