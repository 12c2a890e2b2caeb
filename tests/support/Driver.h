#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace testsupport {

/// Runs the game's scenes with no display, on a stepped clock, and plays them like a player.
///
/// Positions are view coordinates: design points of the 320 by 568 screen from the top left, y down, as the game
/// gives touch positions (`Driver::toView` turns a node's world point into one). Each driver makes a fresh data
/// folder, uses the baked resources of the build (or `TESSARION_RESOURCES`), records the sounds played, and draws
/// with Mesa into an offscreen GL ES context so that screenshots show the real pixels. One driver a process.
///
///     Driver d;
///     d.run(scene);
///     d.step(0.5f);
///     d.tap({160, 300});
///     EXPECT_TRUE(d.findLabel("OK"));
class Driver
{
public:
    static constexpr float kFrame = 1.0f / 60;
    /// The screen the driver draws: the design size, at two pixels a point.
    static constexpr int kDesignWidth = 320;
    static constexpr int kDesignHeight = 568;
    static constexpr int kPixelsPerPoint = 2;

    struct Options
    {
        /// Without drawing no GL context is made: faster, but no screenshots.
        bool draw = true;
        /// Empty: the build's Resources folder, or `TESSARION_RESOURCES` when set.
        std::string resources;
        /// The face that draws what a label's own face lacks, as the game's application object sets it.
        std::string fallbackFont = "godo-b.ttf";
        /// A data folder to start from, as a game killed there left it: its files are copied into the fresh
        /// folder, so the run does not change it. Empty: an empty folder.
        std::string dataFrom;
        /// The largest window, in pixels, that `resizeWindow` may ask for later. The drawing surface is made this
        /// large once, so keep it to what the test needs: every frame clears all of it.
        int roomWidth = kDesignWidth * kPixelsPerPoint;
        int roomHeight = kDesignHeight * kPixelsPerPoint;
    };

    Driver();
    explicit Driver(Options options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Clock ----------------------------------------------------------------------------------------------------
    /// Runs the scene (replacing any other) and draws its first frame.
    void run(engine::Scene* scene);
    /// Runs frames of 1/60 s until `seconds` have passed (at least one frame).
    void step(float seconds);
    void frames(int count);

    /// Draws the last frame again with no time passing, as after a window change.
    void redraw();

    /// Pins the wall clock the game reads (seconds since 1970); `step` does not move it, `advanceWallClock` does.
    void setWallClock(std::int64_t seconds);
    void advanceWallClock(std::int64_t seconds);

    // Player ---------------------------------------------------------------------------------------------------
    /// A touch that begins and ends at one point, with a frame in between.
    void tap(engine::Vec2 view);
    /// Taps the centre of a node; false, tapping nothing, when there is no such node or it is not shown:
    /// `ASSERT_TRUE(d.tap(d.findLabel("OK")))`.
    bool tap(const engine::Node* node);
    /// A touch from one point to another in `moves` steps, a frame each.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 8);
    void touchDown(engine::Vec2 view, int id = 0);
    void touchMove(engine::Vec2 view, int id = 0);
    void touchUp(engine::Vec2 view, int id = 0);
    void back();
    /// Typing into the edit box that has the keyboard.
    void type(const std::string& utf8);
    void backspace();
    void pressReturn();
    /// What an input method shows while it composes; `type` then commits the text.
    void compose(const std::string& utf8);

    // Looking ----------------------------------------------------------------------------------------------------
    engine::Scene* scene() const;
    /// Depth first from the running scene (or `root`), in drawing order.
    engine::Node* findByTag(int tag, const engine::Node* root = nullptr) const;
    /// The first shown label (TrueType or bitmap font) with exactly this text.
    engine::Node* findLabel(const std::string& text, const engine::Node* root = nullptr) const;
    /// The texts of every shown label, in drawing order.
    std::vector<std::string> labelTexts(const engine::Node* root = nullptr) const;
    template <class T> T* find(const engine::Node* root = nullptr) const
    {
        for (engine::Node* node : nodes(root)) {
            if (auto* match = dynamic_cast<T*>(node))
                return match;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> findAll(const engine::Node* root = nullptr) const
    {
        std::vector<T*> out;
        for (engine::Node* node : nodes(root)) {
            if (auto* match = dynamic_cast<T*>(node))
                out.push_back(match);
        }
        return out;
    }
    /// Every node under the root, depth first in drawing order, root first.
    std::vector<engine::Node*> nodes(const engine::Node* root = nullptr) const;
    /// Visible with all its ancestors, in the running scene.
    static bool isShown(const engine::Node* node);
    /// The view location of a node's centre.
    static engine::Vec2 centreOf(const engine::Node* node);
    static engine::Vec2 toView(engine::Vec2 world);

    // Window -----------------------------------------------------------------------------------------------------
    /// Gives the game a window of another size in pixels, as a phone of other proportions or a desktop window
    /// dragged to a new shape does; the game's resolution policy fits the design into it. Within the room of
    /// the options (false, changing nothing, beyond it). Draws the frame again.
    bool resizeWindow(int pixelsWide, int pixelsHigh);
    int windowWidth() const { return m_windowWidth; }
    int windowHeight() const { return m_windowHeight; }

    /// The last frame as it stands in the window: rows from the top, four bytes a pixel (RGBA).
    struct Frame
    {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        engine::Color4B at(int x, int y) const;
    };
    /// Empty without drawing.
    Frame grabFrame() const;

    // Sound and pixels ---------------------------------------------------------------------------------------
    /// The files played since the driver started (or the last `clearSounds`).
    std::vector<std::string> soundsPlayed() const;
    void clearSounds();
    /// The pixel of the last frame at a view location, through the window's resolution policy.
    engine::Color4B pixelAt(engine::Vec2 view) const;
    /// Saves the last frame as a PNG; false without drawing.
    bool screenshot(const std::string& path) const;
    /// Throws the GL context away and makes a new one, as a phone does in the background, then has the engine
    /// rebuild its GL objects and draws a frame; false without drawing.
    bool replaceContext();

    const std::string& dataFolder() const { return m_dataFolder; }
    /// Copies the data folder byte for byte, as it stands, into `to` (made when missing): what a process killed
    /// at this moment leaves. False when anything could not be copied.
    bool copyDataFolder(const std::string& to) const;
    bool isDrawing() const { return m_drawing; }

private:
    void openContext();
    void collect(const engine::Node* node, std::vector<engine::Node*>& out) const;

    Options m_options;
    std::shared_ptr<std::int64_t> m_wallClock;
    std::string m_dataFolder;
    bool m_drawing = false;
    int m_windowWidth = kDesignWidth * kPixelsPerPoint;
    int m_windowHeight = kDesignHeight * kPixelsPerPoint;
    void* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace testsupport
