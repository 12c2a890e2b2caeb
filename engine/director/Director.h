#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <memory>

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;

/// How the design size is fitted to the frame.
enum class ResolutionPolicy
{
    /// Stretched to fill the whole frame; the two axes may scale apart.
    ExactFit,
    /// Scaled evenly until one axis fills the frame; bars fill the rest (letter-box).
    ShowAll,
};

/// The frame loop and the running scene. The engine opens no window: the host makes the GL ES 2.0 context, tells
/// the Director the frame size in pixels and the design size in points, and calls `drawFrame(dt)` once a frame with
/// the time from its clock. One transform from design points to pixels serves drawing, scissoring and input.
///
/// A scene change happens between frames. A cross-fade makes the incoming scene enter when the fade starts and
/// the outgoing one exit when it ends; from the request until the fade is over no input is delivered.
class Director
{
public:
    static Director& instance();

    // Host side -----------------------------------------------------------------------------------------------
    void setFrameSize(int widthPixels, int heightPixels);
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    /// Switches the policy at run time; the next frame uses it.
    void setResolutionPolicy(ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const;
    /// Pixels of a picture per point (2 for this game's pictures).
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const;
    /// The frame interval the host aims for (the Director runs on the time it is given).
    void setAnimationInterval(double seconds);

    /// Runs one frame: scene change, timers, actions, drawing, then the pool is emptied. A dt above the cap
    /// (a stall) is cut to the cap; one that is not a finite number (NaN or an infinity), and the first frame
    /// after `resume()`, get 0.
    void drawFrame(float dt);
    static constexpr float kMaxFrameTime = 0.1f;
    /// For test hosts: run frames without touching GL.
    void setDrawingEnabled(bool enabled);
    bool isDrawingEnabled() const;
    /// Rebuilds every GL object (shaders, textures, render textures, buffers) on a new context.
    void reloadGLState();
    /// Stops the frame loop (going to the background): `drawFrame` does nothing until `resume()`.
    void pause();
    void resume();
    bool isPaused() const;

    // Game side -----------------------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    /// Replaces the running scene between frames.
    void replaceScene(Scene* scene);
    /// Replaces the running scene through a cross-fade of `seconds`: both scenes run while the new one fades in
    /// over the old.
    void replaceScene(Scene* scene, float seconds);
    Scene* getRunningScene() const;
    /// False from a scene-change request until its fade is over.
    bool isInputEnabled() const;

    /// The design size in points.
    Size getWinSize() const;
    /// The design size times the content scale: the pixels of the pictures that fill the window.
    Size getWinSizeInPixels() const;
    /// A pixel position of the frame (top left origin) in design points, still from the top left.
    Vec2 convertPixelsToView(const Vec2& pixels) const;
    /// A view location (design points from the top left) in design points from the lower left.
    Vec2 convertToGL(const Vec2& view) const;
    Vec2 convertToUI(const Vec2& gl) const;
    /// A rectangle in design points, in frame pixels from the lower left (for scissoring).
    Rect convertToPixels(const Rect& points) const;

    float getDeltaTime() const;
    unsigned getTotalFrames() const;
    /// Draw calls of the last frame drawn.
    unsigned getDrawCalls() const;

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    Renderer& getRenderer();

private:
    Director();
    ~Director();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
