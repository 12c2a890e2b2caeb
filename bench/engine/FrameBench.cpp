// A busy frame: 300 moving sprites of one sheet, 20 labels and 1,000 particles. Measures the engine's own share
// (actions, timers, traversal and batching, with GL left out), the whole frame on Mesa, the draw calls, and the
// heap allocations of a steady frame (counted by the shared allocation counter).

#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/AllocationCounter.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The step handed to every drawFrame(), so the scene moves on by the same amount per frame however
// long the frame really took.
constexpr float kFrame = 1.0f / 60;
const char* kFont = "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf";

/// An offscreen GL ES context and the 320 by 568 design at two pixels a point, as the game sets it.
void openContext()
{
    static SDL_GLContext context = nullptr;
    if (context)
        return;
    // The last argument 0 keeps a driver already named in the environment; offscreen is only the
    // default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    // SDL reads these attributes when the window and context are made, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 640, 1136, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    Director& director = Director::instance();
    director.setFrameSize(640, 1136);
    director.setDesignResolution(320, 568, ResolutionPolicy::ShowAll);
    // 640 / 320 and 1136 / 568 are both 2, so a point is two pixels in the window and in the
    // pictures alike.
    director.setContentScaleFactor(2);
}

/// A sheet of 16 frames of 32 by 32 pixels.
void makeSheet(const std::string& folder)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 150, 90, 255));
    IMG_SavePNG(s, (folder + "/bench.png").c_str());
    SDL_FreeSurface(s);
    for (int i = 0; i < 16; ++i) {
        const int column = i % 4, row = i / 4;
        Texture2D* sheet = TextureCache::instance().addImage(folder + "/bench.png");
        // The rectangle is in points: 16 points are 32 pixels at scale 2, and four frames fill the
        // sheet's 128 pixels. Frame 5 is column 1, row 1, at (16, 16). The names must match those
        // buildScene() asks for.
        SpriteFrameCache::instance().addSpriteFrame(
            SpriteFrame::create(sheet, Rect(static_cast<float>(column) * 16, static_cast<float>(row) * 16, 16, 16)),
            "rune" + std::to_string(i) + ".png");
    }
}

Scene* buildScene()
{
    const std::string folder = std::filesystem::temp_directory_path() / "engine-bench";
    std::filesystem::create_directories(folder);
    FileUtils::instance().setResourcePath(folder);
    makeSheet(folder);
    Scene* scene = Scene::create();
    // Twenty columns by fifteen rows, all inside the design: sprite 47 is column 7, row 2, at
    // (112, 100), and shows rune15.
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::create("rune" + std::to_string(i % 16) + ".png");
        const int column = i % 20, row = i / 20;
        s->setPosition(static_cast<float>(column) * 16, static_cast<float>(row) * 30 + 40);
        // One round lasts 1.2 seconds, or 72 frames. The two moves cancel out, so the sprites
        // never drift off however many iterations run; only the turn adds up, by 30 degrees a
        // round.
        s->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {8, 4}), RotateBy::create(0.2f, 30),
                                                            MoveBy::create(0.5f, {-8, -4}))));
        scene->addChild(s);
    }
    for (int i = 0; i < 20; ++i)
        if (LabelTTF* label = LabelTTF::create("Score " + std::to_string(i * 1234), kFont, 14)) {
            label->setPosition(160, 20 + static_cast<float>(i) * 26);
            // The tags 100 to 119 are how touchLabels() finds the labels again; the two ranges
            // must change together.
            scene->addChild(label, 1, 100 + i);
        }
    ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(1000);
    sparks->setTexture(TextureCache::instance().addImage(folder + "/bench.png"));
    // 1000 a second with a life of 1.5 seconds would keep 1500 alive, more than the 1000 the
    // system holds, so it stays full once it has filled.
    sparks->setEmissionRate(1000);
    sparks->setLife(1.5f);
    sparks->setAngleVar(360);
    sparks->setSpeed(60);
    sparks->setStartSize(6);
    sparks->setPosition(160, 284);
    scene->addChild(sparks, 2);
    return scene;
}

/// The scene running and warmed up: the particle system full, every buffer at its size.
Scene* warmScene()
{
    // Shared by both benchmarks and by the repeated calls the library makes to settle its
    // iteration count: the scene is built once and simply goes on moving.
    static Scene* scene = nullptr;
    if (scene)
        return scene;
    // The context comes before buildScene(), whose textures need one and whose frame sizes count
    // on the content scale set with it.
    openContext();
    scene = buildScene();
    // The static pointer is an owner of its own and takes its own reference, which is never
    // released.
    scene->retain();
    Director::instance().runWithScene(scene);
    // 180 frames are three seconds: the particles need about one to fill up and 1.5 to start
    // dying, so births and deaths are both under way when measuring starts.
    for (int i = 0; i < 180; ++i)
        Director::instance().drawFrame(kFrame);
    return scene;
}

/// Each frame also gives every label the text it already has, as a score display does.
void touchLabels(Scene* scene)
{
    for (int i = 0; i < 20; ++i)
        if (auto* label = static_cast<LabelTTF*>(scene->getChildByTag(100 + i)))
            label->setString(label->getString());
}

void runFrames(benchmark::State& state, bool withGL)
{
    Scene* scene = warmScene();
    Director& director = Director::instance();
    director.getRenderer().setGLEnabled(withGL);
    // One frame in the chosen mode before the loop, so that whatever the switch itself sets off is
    // neither timed nor counted.
    director.drawFrame(kFrame);
    long allocations = 0;
    for (auto _ : state) {
        const long before = testsupport::allocationCount();
        touchLabels(scene);
        director.drawFrame(kFrame);
        // GL calls may return before the drawing is done; glFinish() waits for it, which brings
        // the rendering into the measured time.
        if (withGL)
            glFinish();
        allocations += testsupport::allocationCount() - before;
    }
    // Read once, after the loop, whereas the allocations are summed over the loop and divided by
    // its iterations: 600 in 300 iterations shows as 2.
    state.counters["draw_calls"] = director.getDrawCalls();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Leaves the renderer drawing again, whichever mode this run used.
    director.getRenderer().setGLEnabled(true);
}

void BM_FrameOutsideGL(benchmark::State& state)
{
    runFrames(state, false);
}
BENCHMARK(BM_FrameOutsideGL)->Unit(benchmark::kMillisecond);

// The same frames as BM_FrameOutsideGL, so the difference between the two times is what GL and the
// wait for it cost.
void BM_FrameOnMesa(benchmark::State& state)
{
    runFrames(state, true);
}
BENCHMARK(BM_FrameOnMesa)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
