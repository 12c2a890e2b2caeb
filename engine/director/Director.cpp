#include "engine/director/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/DirectorImpl.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {

Director& Director::instance()
{
    // Never destroyed: nodes that outlive main() still reach it from their destructors.
    static Director* director = new Director();
    return *director;
}

Director::Director() : m_impl(std::make_unique<Impl>())
{
    AutoreleasePool::current(); // the frame's pool belongs to the thread that runs the frames
}

Director::~Director() = default;

void Director::setFrameSize(int widthPixels, int heightPixels)
{
    m_impl->frame = Size(static_cast<float>(std::max(widthPixels, 1)), static_cast<float>(std::max(heightPixels, 1)));
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy)
{
    m_impl->design = Size(width, height);
    m_impl->policy = policy;
}

void Director::setResolutionPolicy(ResolutionPolicy policy)
{
    m_impl->policy = policy;
}

ResolutionPolicy Director::getResolutionPolicy() const
{
    return m_impl->policy;
}

void Director::setContentScaleFactor(float scale)
{
    m_impl->contentScale = scale > 0 ? scale : 1;
}

float Director::getContentScaleFactor() const
{
    return m_impl->contentScale;
}

void Director::setAnimationInterval(double seconds)
{
    m_impl->interval = seconds;
}

void Director::setDrawingEnabled(bool enabled)
{
    m_impl->drawing = enabled;
}

bool Director::isDrawingEnabled() const
{
    return m_impl->drawing;
}

void Director::pause()
{
    m_impl->paused = true;
}

void Director::resume()
{
    if (!m_impl->paused)
        return;
    m_impl->paused = false;
    m_impl->zeroNextDt = true;
}

bool Director::isPaused() const
{
    return m_impl->paused;
}

void Director::reloadGLState()
{
    if (!m_impl->drawing)
        return;
    m_impl->renderer.reload();
    Texture2D::reloadAll();
    FrameBuffer::reloadAll();
}

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    replaceScene(scene, 0);
}

void Director::replaceScene(Scene* scene, float seconds)
{
    if (!scene)
        return;
    m_impl->pending.reset(scene);
    m_impl->pendingFade = seconds;
    m_impl->hasPending = true;
}

Scene* Director::getRunningScene() const
{
    return m_impl->running ? m_impl->running.get() : m_impl->pending.get();
}

bool Director::isInputEnabled() const
{
    return !m_impl->hasPending && !m_impl->fade.isActive();
}

void Director::drawFrame(float dt)
{
    Impl& d = *m_impl;
    if (d.paused)
        return;
    // A time that is no finite number counts as none: NaN passes any clamp, and every clock it reached would keep
    // it, so no action or timer would end again.
    dt = d.zeroNextDt || !std::isfinite(dt) ? 0.0f : std::clamp(dt, 0.0f, kMaxFrameTime);
    d.zeroNextDt = false;
    d.dt = dt;
    TextureCache::instance().uploadFinishedPrefetches();
    d.changeScene();
    d.actions.update(dt);
    d.scheduler.update(dt);
    d.fade.update(dt);
    if (d.drawing)
        d.draw();
    AutoreleasePool::current().clear();
    ++d.frames;
}

void Director::Impl::changeScene()
{
    if (!hasPending)
        return;
    hasPending = false;
    RefPtr<Scene> next = std::move(pending);
    fade.finish(); // a change asked for during a fade ends that fade first
    if (next == running)
        return;
    RefPtr<Scene> old = std::move(running);
    running = next;
    if (old && pendingFade > 0) {
        fade.start(old.get(), next.get(), pendingFade);
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::Impl::draw()
{
    RenderTarget target = screenTarget();
    if (renderer.isGLEnabled()) {
        GLint current = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
        target.framebuffer = static_cast<unsigned>(current);
        glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
        glClearColor(0, 0, 0, 1);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    renderer.beginFrame(target);
    if (fade.isActive())
        fade.draw(renderer);
    else if (running)
        running->visit(renderer, Mat4(1.0f));
    renderer.endFrame();
    drawCalls = renderer.getDrawCalls();
}

float Director::getDeltaTime() const
{
    return m_impl->dt;
}

unsigned Director::getTotalFrames() const
{
    return m_impl->frames;
}

unsigned Director::getDrawCalls() const
{
    return m_impl->drawCalls;
}

Scheduler& Director::getScheduler()
{
    return m_impl->scheduler;
}

ActionManager& Director::getActionManager()
{
    return m_impl->actions;
}

Renderer& Director::getRenderer()
{
    return m_impl->renderer;
}

} // namespace engine
