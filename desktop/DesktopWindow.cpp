/*
 * Opens an SDL window with an OpenGL ES 2.0 context, sized to the display, and answers in pixels
 * for the code that draws and takes input. `open` stops at the first step that fails and leaves
 * what it made in the members, which the destructor releases. The size queries and `swap` use the
 * window that `open` made, so they come after it has succeeded.
 */
#include "desktop/DesktopWindow.h"

#include <SDL.h>
#include <algorithm>

namespace desktop {
namespace {

// Room left for the title bar and the panels of the desktop.
constexpr int kDesktopMargin = 80;

void largestFit(int designWidth, int designHeight, int& width, int& height)
{
    SDL_Rect usable{0, 0, designWidth, designHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    // Never less than half the design size, the same floor `open` sets for resizing.
    int roomW = std::max(designWidth / 2, usable.w - kDesktopMargin);
    int roomH = std::max(designHeight / 2, usable.h - kDesktopMargin);
    // The tighter side decides, which keeps the proportions: for a 320 by 568 design and 1920 by
    // 1216 usable, the room is 1840 by 1136, the ratios are 5.75 and 2, and the window is 640 by
    // 1136.
    double scale = std::min(double(roomW) / designWidth, double(roomH) / designHeight);
    width = std::max(1, int(designWidth * scale));
    height = std::max(1, int(designHeight * scale));
}

} // namespace

DesktopWindow::~DesktopWindow()
{
    // The context goes before the window it was made for.
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::fail(const std::string& what)
{
    m_error = what + ": " + SDL_GetError();
    return false;
}

bool DesktopWindow::open(const char* title, int designWidth, int designHeight)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("cannot reach a display");
    // These must be set before the window is created, as SDL chooses its pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int width = 0, height = 0;
    largestFit(designWidth, designHeight, width, height);
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        return fail("cannot open a window with OpenGL ES 2.0");
    SDL_SetWindowMinimumSize(m_window, designWidth / 2, designHeight / 2);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
        return fail("cannot make an OpenGL ES 2.0 context");
    SDL_GL_MakeCurrent(m_window, m_context);
    SDL_GL_SetSwapInterval(1); // vsync when offered; the frame pacer covers the rest
    return true;
}

void DesktopWindow::drawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(m_window, &width, &height);
}

float DesktopWindow::pixelsPerWindowUnit() const
{
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    drawableSize(pixelW, pixelH);
    // 1280 pixels across 640 units give 2; a window of no width gives 1 instead of a division by
    // zero.
    return windowW > 0 ? float(pixelW) / windowW : 1.0f;
}

void DesktopWindow::swap()
{
    SDL_GL_SwapWindow(m_window);
}

} // namespace desktop
