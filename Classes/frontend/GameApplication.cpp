/*
 * Ties the game's start, pause and return to the engine's director, sound and notices. Launching
 * sets up the geometry and font before the title is built, then runs the first scene. The two
 * background handlers mirror each other, so whatever one pauses the other resumes.
 */
#include "Classes/frontend/GameApplication.h"

#include "Classes/data/SecurePref.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/SaveFailureNotice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/FontRegistry.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/WriteQueue.h"
#include "engine/scene/Scene.h"

using namespace engine;

ResolutionPolicy GameApplication::policyFor(bool fullScreen)
{
    return fullScreen ? ResolutionPolicy::ExactFit : ResolutionPolicy::ShowAll;
}

ResolutionPolicy GameApplication::storedPolicy()
{
    // A player who has never chosen gets true, hence `ExactFit`.
    return policyFor(SecurePref::sharedInstance()->getBoolForKey(kFullScreenKey, true));
}

void GameApplication::applicationWillFinishLaunching()
{
    MainTitle::prefetchPictures();
}

bool GameApplication::applicationDidFinishLaunching()
{
    Director& director = Director::instance();
    director.setAnimationInterval(kFrameInterval);
    director.setDesignResolution(kDesignWidth, kDesignHeight, storedPolicy());
    director.setContentScaleFactor(kContentScale);
    FontRegistry::instance().setFallbackFont(kFallbackFont);
    Scene* first = Scene::create();
    // The scene runs even when the title could not be made, so the director has a scene either
    // way.
    if (MainTitle* title = MainTitle::create())
        first->addChild(title);
    director.runWithScene(first);
    SaveFailureNotice::start();
    // Launching posts the same notice as a return from the background, so observers registered by
    // now hear of the first start too.
    NotificationCenter::instance().postNotification(kForegroundNotice);
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    // The frame loop and the sound stop before the notice goes out, and the write queue is drained
    // last, so writes queued by observers during the notice are covered as well.
    Director::instance().pause();
    AudioEngine& audio = AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    NotificationCenter::instance().postNotification(kBackgroundNotice);
    // A phone may end the program in the background without a word: what was stored goes to disk now.
    WriteQueue::instance().drain();
}

void GameApplication::applicationWillEnterForeground()
{
    Director::instance().resume();
    AudioEngine& audio = AudioEngine::instance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    NotificationCenter::instance().postNotification(kForegroundNotice);
}
