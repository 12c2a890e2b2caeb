/*
 * Runs the engine without a display and feeds it time and input by hand. The constructor sets up
 * the environment, folders, GL context and director, in that order, and the destructor takes the
 * clock, context, window and data folder away again. Game time moves through frames, which hands
 * the director a fixed slice for each one, while touches, keys and text go to the engine's own
 * dispatchers. These are singletons, so a driver changes state for the whole process. When no
 * context can be made, m_drawing stays false and the rest still runs.
 */
#include "tests/support/Driver.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/label/FontRegistry.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testsupport {
namespace {

using Phase = engine::TouchDispatcher::Phase;

std::string resourceFolder(const std::string& given)
{
    if (!given.empty())
        return given;
    // A variable that is set but empty counts as unset, so the build's folder is used.
    if (const char* env = std::getenv("TESSARION_RESOURCES"); env && *env)
        return env;
    return TESSARION_RESOURCES_DIR;
}

std::string freshFolder()
{
    // mkdtemp writes the real name over the X's in this string, so pattern holds the folder's path
    // afterwards; on failure the result is empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarion-driver-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

bool copyFolder(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::create_directories(to, error);
    std::filesystem::copy(
        from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

} // namespace

Driver::Driver() : Driver(Options{}) {}

Driver::Driver(Options options) : m_options(std::move(options))
{
    // The 0 keeps a value already in the environment, so a run can choose another SDL driver from
    // outside. SDL reads these when it starts, so they come before openContext.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogVerbose(std::getenv("TESSARION_VERBOSE") != nullptr);
    auto& files = engine::FileUtils::instance();
    files.setResourcePath(resourceFolder(m_options.resources));
    m_dataFolder = freshFolder();
    // Copied before the folder becomes the writable path, so the engine finds the files there from
    // the start. A failed copy is logged and the run goes on.
    if (!m_options.dataFrom.empty() && !copyFolder(m_options.dataFrom, m_dataFolder))
        engine::logError("driver: could not copy the data folder %s", m_options.dataFrom.c_str());
    files.setWritablePath(m_dataFolder);
    engine::AudioEngine::instance().setRecording(true);
    engine::FontRegistry::instance().setFallbackFont(m_options.fallbackFont);

    if (m_options.draw)
        openContext();
    auto& director = engine::Director::instance();
    director.setDrawingEnabled(m_drawing);
    // The textures, programs and frame buffers a driver before this one made belong to its context, which went
    // with it: rebuilt from their sources in the new one, as after a lost context, or they would draw black.
    static bool contextBefore = false;
    if (m_drawing && contextBefore)
        director.reloadGLState();
    // Once true it stays true: after a driver that draws and one that does not, a third that draws
    // still rebuilds.
    contextBefore = contextBefore || m_drawing;
    director.setFrameSize(m_windowWidth, m_windowHeight);
    director.setDesignResolution(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director.setContentScaleFactor(kPixelsPerPoint);
    director.setAnimationInterval(kFrame);
}

Driver::~Driver()
{
    // The clock is global to the engine, so a pinned one would carry over into whatever runs next.
    engine::setWallClock({});
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    // Writes still queued would land in, or fail on, the folder being removed.
    engine::WriteQueue::instance().drain();
    std::error_code ignored;
    if (!m_dataFolder.empty())
        std::filesystem::remove_all(m_dataFolder, ignored);
}

void Driver::openContext()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::logError("driver: no video (%s); drawing is skipped", SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The surface is never smaller than the starting window: a room 300 pixels wide gives 640, one
    // of 1000 gives 1000.
    const int width = std::max(m_options.roomWidth, m_windowWidth);
    const int height = std::max(m_options.roomHeight, m_windowHeight);
    auto* window = SDL_CreateWindow("driver", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    m_window = window;
    m_context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!m_context) {
        engine::logError("driver: no GL ES context (%s); drawing is skipped", SDL_GetError());
        return;
    }
    SDL_GL_MakeCurrent(window, m_context);
    m_drawing = true;
}

// Clock ------------------------------------------------------------------------------------------------------------

void Driver::run(engine::Scene* scene)
{
    auto& director = engine::Director::instance();
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    frames(1);
}

void Driver::redraw()
{
    engine::Director::instance().drawFrame(0);
}

bool Driver::resizeWindow(int pixelsWide, int pixelsHigh)
{
    // The surface keeps its size and only the frame size given to the director changes, so the
    // request has to fit what openContext made.
    if (pixelsWide < 1 || pixelsHigh < 1 || pixelsWide > std::max(m_options.roomWidth, m_windowWidth) ||
        pixelsHigh > std::max(m_options.roomHeight, m_windowHeight)) {
        engine::logError("driver: a window of %d x %d is beyond the room of %d x %d", pixelsWide, pixelsHigh,
                         m_options.roomWidth, m_options.roomHeight);
        return false;
    }
    m_windowWidth = pixelsWide;
    m_windowHeight = pixelsHigh;
    // The window's corner is the surface's lower left, where GL's default viewport starts.
    engine::Director::instance().setFrameSize(pixelsWide, pixelsHigh);
    redraw();
    return true;
}

void Driver::frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine::Director::instance().drawFrame(kFrame);
}

void Driver::step(float seconds)
{
    // Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2. The small amount taken off keeps
    // a float error from turning 30.00001 frames into 31, and max gives one frame for 0 s.
    frames(std::max(1, static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))));
}

void Driver::setWallClock(std::int64_t seconds)
{
    // Shared with the function given to the engine, which keeps the number alive and sees each
    // advance at once.
    m_wallClock = std::make_shared<std::int64_t>(seconds);
    engine::setWallClock([clock = m_wallClock] { return *clock; });
}

void Driver::advanceWallClock(std::int64_t seconds)
{
    // An unpinned clock is first pinned at its present reading: at 1000, advancing by 60 gives
    // 1060, and it stands still from then on.
    if (!m_wallClock)
        setWallClock(engine::wallClockSeconds());
    *m_wallClock += seconds;
}

bool Driver::copyDataFolder(const std::string& to) const
{
    return copyFolder(m_dataFolder, to);
}

// Player -----------------------------------------------------------------------------------------------------------

void Driver::touchDown(engine::Vec2 view, int id)
{
    engine::TouchDispatcher::instance().handle(Phase::Began, id, view);
}

void Driver::touchMove(engine::Vec2 view, int id)
{
    engine::TouchDispatcher::instance().handle(Phase::Moved, id, view);
}

void Driver::touchUp(engine::Vec2 view, int id)
{
    engine::TouchDispatcher::instance().handle(Phase::Ended, id, view);
}

void Driver::tap(engine::Vec2 view)
{
    touchDown(view);
    frames(1);
    touchUp(view);
    frames(1);
}

bool Driver::tap(const engine::Node* node)
{
    if (!node || !isShown(node))
        return false;
    tap(centreOf(node));
    return true;
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to, int moves)
{
    touchDown(from);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
        // The last move lands on the end point: from x = 0 to 80 in 8 moves the touch passes 10,
        // 20 and so on up to 80, so lifting it adds no jump. Without the cast the integer division
        // would give 0 until the last move.
        touchMove(from + (to - from) * (float(i) / moves));
        frames(1);
    }
    touchUp(to);
    frames(1);
}

void Driver::back()
{
    engine::BackKeyDispatcher::instance().dispatchBackKey();
    frames(1);
}

void Driver::type(const std::string& utf8)
{
    // No frame is run here, unlike in tap and back, so a caller steps before looking at what the
    // game drew.
    engine::TextInput::instance().insertText(utf8);
}

void Driver::backspace()
{
    engine::TextInput::instance().deleteBackward();
}

void Driver::pressReturn()
{
    engine::TextInput::instance().pressReturn();
}

void Driver::compose(const std::string& utf8)
{
    engine::TextInput::instance().setComposition(utf8);
}

bool Driver::replaceContext()
{
    if (!m_drawing)
        return false;
    auto* window = static_cast<SDL_Window*>(m_window);
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(m_context);
    m_context = SDL_GL_CreateContext(window);
    // m_context is null now, so the destructor has no context to delete, and isDrawing turns
    // false.
    if (!m_context)
        return m_drawing = false;
    // The new context has to be current before the reload, as GL objects are made in whichever
    // context is current.
    SDL_GL_MakeCurrent(window, m_context);
    engine::Director::instance().reloadGLState();
    frames(1);
    return true;
}

} // namespace testsupport
