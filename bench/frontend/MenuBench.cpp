// How long the main menu takes to build on Mesa, on the mode selection and over the 180-stage quest map: the
// menu is built on every return from play, so it must stay well under the 50 ms of a dropped frame.

#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/Driver.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

namespace {

/// The picture sheets, and a quest table of 180 stages all reached.
testsupport::Driver& menuWorld()
{
    static testsupport::Driver* const driver = [] {
        auto* d = new testsupport::Driver();
        for (const char* sheet : {"image1-hd.plist", "image2-hd.plist", "AT_QuestMode.plist", "AT_Nations.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        Json::Value raws(Json::arrayValue);
        for (int stage = 1; stage <= 180; ++stage) {
            Json::Value record;
            record["data"] =
                std::to_string(stage) + "/2/1/" + std::to_string(stage) + "/5/1/20/900,600/x/2/1,5/4/3/3000/100";
            raws.append(record);
        }
        MissionInfo::parseMissionInfo(raws);
        MissionInfo::updateMyLevel(GAMEMODE_QUEST, 179);
        LoginInfo::sharedInstance()->updateCurrentDay();
        d->run(engine::Scene::create());
        return d;
    }();
    return *driver;
}

void buildMenu(benchmark::State& state, SubLayerType type)
{
    menuWorld();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MainMenuLayer::create(type));
        state.PauseTiming();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}

void BM_MainMenuModeSelection(benchmark::State& state)
{
    buildMenu(state, SUBLAYER_SELECT_MODE);
}
BENCHMARK(BM_MainMenuModeSelection)->Unit(benchmark::kMillisecond);

void BM_MainMenuOverQuestMap180(benchmark::State& state)
{
    buildMenu(state, SUBLAYER_QUEST);
}
BENCHMARK(BM_MainMenuOverQuestMap180)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
