#pragma once

// Small helpers of the engine tests: a folder of pictures and property lists made for one test, and the pixels of
// the frame as GL drew it.

#include "tests/support/Driver.h"

#include "engine/director/Director.h"
#include "engine/math/Color.h"
#include "engine/platform/FileUtils.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace enginetest {

/// A fresh resource folder; the engine looks pictures up in it while it lives.
class ResourceFolder
{
public:
    ResourceFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        engine::FileUtils::instance().setResourcePath(m_path);
    }
    ~ResourceFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    std::string path(const std::string& name) const { return m_path + "/" + name; }

    /// A PNG of one straight (not premultiplied) colour.
    void picture(const std::string& name, int w, int h, engine::Color4B fill) const
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = fill.r, p[1] = fill.g, p[2] = fill.b, p[3] = fill.a;
            }
        IMG_SavePNG(s, path(name).c_str());
        SDL_FreeSurface(s);
    }

    /// A PNG whose left half is one colour and right half another.
    void halves(const std::string& name, int w, int h, engine::Color4B left, engine::Color4B right) const
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = x < w / 2 ? left : right;
                auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        IMG_SavePNG(s, path(name).c_str());
        SDL_FreeSurface(s);
    }

    void file(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

private:
    std::string m_path;
};

/// A driver that runs frames without GL, for tests that look at no pixels.
inline testsupport::Driver::Options withoutDrawing()
{
    testsupport::Driver::Options options;
    options.draw = false;
    return options;
}

/// The pixel at frame pixel (x, y), from the lower left, of what GL drew last.
inline engine::Color4B pixel(int x, int y)
{
    std::uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

/// The pixel under a design point (from the lower left) with the Director's current policy.
inline engine::Color4B pixelAtPoint(engine::Vec2 point)
{
    const engine::Rect px = engine::Director::instance().convertToPixels(engine::Rect(point, engine::Size(0, 0)));
    return pixel(static_cast<int>(px.origin.x), static_cast<int>(px.origin.y));
}

inline bool near(engine::Color4B a, engine::Color4B b)
{
    constexpr int tolerance = 3;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

} // namespace enginetest

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c)
{
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine

/// Loads that must each fail, and say so in exactly one log line.
using BadLoads = std::vector<std::pair<const char*, std::function<bool()>>>;
inline void expectEachFailsWithOneLogLine(const BadLoads& loads)
{
    for (const auto& [what, load] : loads) {
        testing::internal::CaptureStderr();
        const bool loaded = load();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded) << what;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << what << " logged: " << log;
    }
}
