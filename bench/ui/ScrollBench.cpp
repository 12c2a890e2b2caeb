// A stage map's list of 180 tiles, each a picture with its number, scrolled through the scroll view: frames with
// a finger dragging and frames of a glide, drawn on Mesa. Besides the time it counts the heap allocations of a
// frame (the shared allocation counter replaces operator new) and the nodes in the scene: scrolling moves the container
// and builds no node and no texture, so both stay flat however far the list goes.

#include "Classes/ui/QXScrollView.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Driver.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

using namespace engine;

constexpr int kStages = 180;
constexpr float kRowHeight = 64;

struct StageList
{
    StageList()
    {
        SpriteFrameCache::instance().addSpriteFramesWithFile("image2-hd.plist");
        Scene* scene = Scene::create();
        view = QXScrollView::create({320, 480});
        view->setPosition({0, 44});
        for (int i = 0; i < kStages; ++i) {
            Sprite* tile = Sprite::create("circle.png");
            const int column = i % 3, row = i / 3;
            tile->setPosition({60.0f + 100 * column, kRowHeight * row + kRowHeight / 2});
            view->addContent(tile, 0, i + 1);
            LabelTTF* number = LabelTTF::create(std::to_string(i + 1), "godo-b.ttf", 12);
            number->setPosition(tile->getPosition());
            view->addContent(number, 1, 0);
        }
        constexpr int kRows = kStages / 3;
        view->setScrollContentSize({320, kRowHeight * kRows});
        scene->addChild(view);
        driver.run(scene);
    }
    std::size_t nodeCount() const { return driver.nodes().size(); }

    testsupport::Driver driver;
    QXScrollView* view = nullptr;
};

StageList& list()
{
    static StageList* const shared = new StageList();
    return *shared;
}

void countPerFrame(benchmark::State& state, long allocations, std::size_t nodesBefore)
{
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["nodes added"] = static_cast<double>(list().nodeCount()) - static_cast<double>(nodesBefore);
}

// A finger going up and down the whole list, one move and one drawn frame an iteration.
void BM_DragFrame(benchmark::State& state)
{
    StageList& l = list();
    const std::size_t nodesBefore = l.nodeCount();
    l.driver.touchDown({160, 300});
    float y = 300, step = 6;
    long allocations = 0;
    for (auto _ : state) {
        y += step;
        if (y > 500 || y < 100)
            step = -step;
        const long before = testsupport::allocationCount();
        l.driver.touchMove({160, y});
        l.driver.frames(1);
        allocations += testsupport::allocationCount() - before;
    }
    l.driver.touchUp({160, y});
    countPerFrame(state, allocations, nodesBefore);
}
BENCHMARK(BM_DragFrame);

// Frames of a glide: a flick, then the frames until the speed is used up, started again when it is.
void BM_GlideFrame(benchmark::State& state)
{
    StageList& l = list();
    const std::size_t nodesBefore = l.nodeCount();
    long allocations = 0;
    bool down = true;
    for (auto _ : state) {
        if (l.view->getVelocity() == 0) {
            state.PauseTiming();
            l.view->setScrollOffset({0, down ? 100.0f : 3000.0f});
            l.driver.touchDown({160, 300});
            for (int i = 1; i <= 4; ++i)
                l.driver.touchMove({160, 300 + (down ? 40.0f : -40.0f) * i});
            l.driver.touchUp({160, down ? 460.0f : 140.0f});
            down = !down;
            state.ResumeTiming();
        }
        const long before = testsupport::allocationCount();
        l.driver.frames(1);
        allocations += testsupport::allocationCount() - before;
    }
    countPerFrame(state, allocations, nodesBefore);
}
BENCHMARK(BM_GlideFrame);

} // namespace

BENCHMARK_MAIN();
