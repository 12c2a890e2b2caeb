#include "desktop/DesktopApp.h"

#include "Classes/data/SecurePref.h"
#include "desktop/FramePacer.h"
#include "desktop/InputBridge.h"
#include "desktop/host/DesktopServices.h"
#include "desktop/host/Identity.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace desktop {
namespace {

std::string resourceFolder()
{
    char* base = SDL_GetBasePath();
    std::string path = base ? std::string(base) + "Resources" : std::string();
    SDL_free(base);
    return path;
}

bool isFolder(const std::string& path)
{
    struct stat st
    {
    };
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

using Clock = std::chrono::steady_clock;

// A scripted run steps the game this much a frame, whatever the clock says.
constexpr float kScriptedFrameSeconds = 1.0f / 60;

// Whether a refusal at start is shown in a message box as well as on stderr (see `run`). With no display, the box
// fails at once and the line is all there is.
bool wantsMessageBox()
{
    const char* off = std::getenv(DesktopApp::kNoMessageBoxSetting);
    return !(off && *off) && !::isatty(STDERR_FILENO);
}

std::string systemLanguage()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = locales && locales[0].language ? locales[0].language : "en";
    SDL_free(locales);
    return engine::languageForLocale(language);
}

} // namespace

DesktopApp::DesktopApp(Options options) : m_options(std::move(options)) {}

DesktopApp::~DesktopApp() = default;

void DesktopApp::requestQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool DesktopApp::fail(const std::string& reason)
{
    std::fprintf(stderr, "tessarion: %s\n", reason.c_str());
    if (wantsMessageBox())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tessarion", ("The game cannot start: " + reason).c_str(),
                                 nullptr);
    return false;
}

bool DesktopApp::prepare(engine::Application& app)
{
    engine::setLogVerbose(m_options.verbose);
    const char* trace = std::getenv("TESSARION_TRACE_STARTUP");
    m_traceStartup = trace && std::string(trace) == "1";
    std::string resources = resourceFolder();
    if (!isFolder(resources))
        return fail("the game's resources are missing: no folder " + resources);
    auto& files = engine::FileUtils::instance();
    files.setResourcePath(resources);
    std::string data = m_options.dataDir.empty() ? DataFolder::defaultPath() : m_options.dataDir;
    if (!m_data.open(data))
        return fail(m_data.error());
    data = m_data.path();
    files.setWritablePath(data);
    // A preference file that is there but cannot be read would be replaced by a new player's store: the program
    // stops here, before anything is written, as it does for a folder it cannot write.
    if (auto unreadable = SecurePref::sharedInstance()->readFailure())
        return fail(*unreadable);
    engine::setCurrentLanguage(m_options.language.empty() ? systemLanguage() : m_options.language);
    // What needs no window goes on while the window and its GL context are made: the application's first
    // pictures decode on their own threads, and the services (the built-in server opening its database) start on
    // another. Nothing else runs on the main thread meanwhile. What the services need of SDL is read here first:
    // opening the window changes SDL's hints, which no lock guards.
    app.applicationWillFinishLaunching();
    std::string error;
    const std::string region = Identity::localeRegion();
    auto startServices = [&] {
        m_services = DesktopServices::start(
            {files.writablePath(), m_options.serverUrl, TESSARION_VERSION, requestQuit, region}, error);
    };
    std::thread services;
    try {
        services = std::thread(startServices);
    } catch (const std::system_error&) {
        startServices(); // no thread to be had: one after the other
    }
    const bool opened = m_window.open("Tessarion", kDesignWidth, kDesignHeight);
    if (services.joinable())
        services.join();
    if (!m_services)
        return fail(error);
    if (!opened)
        return fail(m_window.error());
    m_input = std::make_unique<InputBridge>(m_window);
    engine::log("resources %s, data %s, language %s", resources.c_str(), data.c_str(),
                engine::currentLanguage().c_str());
    return true;
}

int DesktopApp::run(engine::Application& app)
{
    if (!prepare(app))
        return 1;
    updateFrameSize();
    if (!app.applicationDidFinishLaunching())
        return 1;
    loop(app);
    m_services.reset(); // requests still in flight are dropped
    return 0;
}

void DesktopApp::loop(engine::Application& app)
{
    FramePacer pacer;
    auto& director = engine::Director::instance();
    std::uint64_t frames = 0;
    double seconds = 0;
    while (!m_quit) {
        float dt = m_script ? kScriptedFrameSeconds : pacer.waitForNextFrame();
        SDL_Event event;
        while (!m_quit && SDL_PollEvent(&event))
            handle(event, app);
        // In the background nothing is drawn: sleep in the event queue until the window comes back.
        bool wasMinimised = m_minimised;
        while (!m_quit && m_minimised && SDL_WaitEvent(&event))
            handle(event, app);
        if (wasMinimised) {
            pacer.restart();
            continue;
        }
        if (m_script)
            m_script->beforeFrame();
        const auto start = Clock::now();
        director.drawFrame(dt);
        m_window.swap();
        if (m_script) {
            m_script->afterFrame(std::chrono::duration<double>(Clock::now() - start).count());
            m_quit = m_quit || m_script->finished();
        }
        traceStartup();
        ++frames;
        seconds += dt;
    }
    engine::log("%llu frames drawn in %.1f s of play (%.1f a second)", static_cast<unsigned long long>(frames), seconds,
                seconds > 0 ? frames / seconds : 0.0);
}

void DesktopApp::traceStartup()
{
    if (!m_traceStartup || engine::Director::instance().getDrawCalls() == 0)
        return;
    m_traceStartup = false;
    std::fprintf(stderr, "startup: first picture shown at %.6f\n",
                 std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
}

void DesktopApp::updateFrameSize()
{
    int width = 0, height = 0;
    m_window.drawableSize(width, height);
    engine::Director::instance().setFrameSize(width, height);
}

void DesktopApp::handle(const SDL_Event& event, engine::Application& app)
{
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event, app);
        break;
    default:
        m_input->handle(event);
        break;
    }
}

void DesktopApp::handleWindow(const SDL_Event& event, engine::Application& app)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateFrameSize();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (m_minimised)
            break;
        m_minimised = true;
        m_input->cancelTouches();
        app.applicationDidEnterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        if (!m_minimised)
            break;
        m_minimised = false;
        updateFrameSize();
        app.applicationWillEnterForeground();
        break;
    default:
        break;
    }
}

} // namespace desktop
