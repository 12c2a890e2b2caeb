/*
 * Gives the director its frame interval, design size and scale before running an empty scene, then
 * pauses and resumes director and audio together as the application goes to the background and
 * back.
 */
#include "desktop/BlankApplication.h"

#include "desktop/DesktopApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace desktop {

bool BlankApplication::applicationDidFinishLaunching()
{
    auto& director = engine::Director::instance();
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolution(DesktopApp::kDesignWidth, DesktopApp::kDesignHeight,
                                 engine::ResolutionPolicy::ShowAll);
    director.setContentScaleFactor(2.0f);
    director.runWithScene(engine::Scene::create());
    // False here would make `DesktopApp::run` return 1 without entering its loop.
    return true;
}

void BlankApplication::applicationDidEnterBackground()
{
    engine::Director::instance().pause();
    engine::AudioEngine::instance().pauseAll();
}

void BlankApplication::applicationWillEnterForeground()
{
    engine::Director::instance().resume();
    engine::AudioEngine::instance().resumeAll();
}

} // namespace desktop
