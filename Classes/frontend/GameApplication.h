#pragma once

#include "engine/platform/Application.h"

namespace engine {
enum class ResolutionPolicy;
}

/// The game's application object, the one the desktop program and the phone library both start. At start-up it
/// fixes the screen geometry of the whole game (320 by 568 points at two pixels a point, 60 frames a second,
/// stretched or letter-boxed as the player chose) and runs the title screen; going to the background and back it
/// stops and restarts the frame loop and the sound, and tells the engine's own facilities through the
/// notification centre.
class GameApplication : public engine::Application
{
public:
    static constexpr float kDesignWidth = 320;
    static constexpr float kDesignHeight = 568;
    static constexpr float kContentScale = 2.0f;
    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr const char* kFullScreenKey = "IsFullScreenMode";
    static constexpr const char* kForegroundNotice = "event_come_to_foreground";
    static constexpr const char* kBackgroundNotice = "event_come_to_background";
    static constexpr const char* kFallbackFont = "godo-b.ttf";

    /// Starts decoding the title's pictures (`MainTitle::prefetchPictures`).
    void applicationWillFinishLaunching() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// Stretched over the whole screen when `fullScreen`, else the whole design area shown letter-boxed.
    static engine::ResolutionPolicy policyFor(bool fullScreen);
    /// The policy of the stored "IsFullScreenMode" (true when absent).
    static engine::ResolutionPolicy storedPolicy();
};
