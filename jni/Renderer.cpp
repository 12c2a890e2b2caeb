// The native methods of com.tessarion.GameRenderer, the phone's drawing thread: the surface's creation, each
// frame, the finger, the back key, typing, the background, and the folders and language the game starts with.
// All of them run on the renderer's thread, which is the game thread.

#include "Classes/frontend/GameApplication.h"
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/NotificationCenter.h"
#include "jni/JniEnv.h"

#include <jni.h>

#include <memory>

namespace {

using engine::TouchDispatcher;

/// The one application object; made on the first surface and kept to the end of the process.
std::unique_ptr<GameApplication>& application()
{
    static std::unique_ptr<GameApplication> app;
    return app;
}

void touch(TouchDispatcher::Phase phase, jint id, jfloat x, jfloat y)
{
    TouchDispatcher::instance().handlePixels(phase, id, {x, y});
}

std::string folder(JNIEnv* env, jstring path)
{
    std::string text = path ? jnienv::toUtf8(env, path) : std::string();
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

} // namespace

extern "C" {

/// The surface was made: the first time the game starts on it; after that the GL context is new, so every GL
/// object is rebuilt from its source and the scene goes on as it was.
JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    engine::Director& director = engine::Director::instance();
    if (!application()) {
        director.setFrameSize(width, height);
        application() = std::make_unique<GameApplication>();
        application()->applicationDidFinishLaunching();
        return;
    }
    director.setFrameSize(width, height);
    director.reloadGLState();
    engine::NotificationCenter::instance().postNotification(GameApplication::kForegroundNotice);
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeRender(JNIEnv*, jclass, jfloat seconds)
{
    if (application())
        engine::Director::instance().drawFrame(seconds);
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    touch(TouchDispatcher::Phase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    touch(TouchDispatcher::Phase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    touch(TouchDispatcher::Phase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    touch(TouchDispatcher::Phase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeBackKey(JNIEnv*, jclass)
{
    engine::BackKeyDispatcher::instance().dispatchBackKey();
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeInsertText(JNIEnv* env, jclass, jstring text)
{
    if (text)
        engine::TextInput::instance().insertText(jnienv::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeDeleteBackward(JNIEnv*, jclass)
{
    engine::TextInput::instance().deleteBackward();
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeOnPause(JNIEnv*, jclass)
{
    if (!application())
        return;
    TouchDispatcher::instance().cancelAll();
    application()->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeOnResume(JNIEnv*, jclass)
{
    if (application())
        application()->applicationWillEnterForeground();
}

/// Before the first surface: the baked resources and the player's own folder.
JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring resources,
                                                                      jstring writable)
{
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourcePath(folder(env, resources));
    files.setWritablePath(folder(env, writable));
}

/// Before the first surface: the device's language ("ko", "ja_JP", ...); anything but the game's four is English.
JNIEXPORT void JNICALL Java_com_tessarion_GameRenderer_nativeSetLanguage(JNIEnv* env, jclass, jstring language)
{
    engine::setCurrentLanguage(language ? engine::languageForLocale(jnienv::toUtf8(env, language)) : "en");
}

} // extern "C"
