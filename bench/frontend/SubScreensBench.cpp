// How long each sub-screen of the main menu takes to build on Mesa, with its content: the shop's seven rows, a
// ranking reply of 100 rows, every achievement, the options and the help screen. Each must stay well under the
// 50 ms of a dropped frame, since it is built at the tap that opens it.

#include "Classes/data/AchievementData.h"
#include "Classes/frontend/AchievementLayer.h"
#include "Classes/frontend/HelpLayer.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/OptionLayer.h"
#include "Classes/frontend/RankingLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/Driver.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

namespace {

testsupport::Driver& world()
{
    static testsupport::Driver* const driver = [] {
        auto* d = new testsupport::Driver();
        for (const char* sheet : {"image1-hd.plist", "image2-hd.plist", "AT_QuestMode.plist", "AT_Nations.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        AchievementData::initAchievements();
        d->run(engine::Scene::create());
        return d;
    }();
    return *driver;
}

/// A reply of 100 ranked players, ties among them, with flags.
Json::Value hundredRows()
{
    Json::Value body(Json::objectValue);
    body["myRank"] = 42;
    body["myScore"] = 123456;
    body["beginDate"] = "12/26";
    body["endDate"] = "01/02";
    const char* nations[] = {"kr", "jp", "us", "de", ""};
    for (int i = 0; i < 100; ++i) {
        Json::Value entry(Json::objectValue);
        entry["score"] = 2000000 - (i / 3) * 1000;
        entry["nickname"] = "Player" + std::to_string(i);
        entry["nation"] = nations[i % 5];
        body["rankList"].append(entry);
    }
    return body;
}

template <class Build> void buildScreen(benchmark::State& state, Build build)
{
    testsupport::Driver& d = world();
    for (auto _ : state) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(build());
        state.PauseTiming();
        d.run(scene); // drawn once, outside the timing
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}

void BM_Shop(benchmark::State& state)
{
    buildScreen(state, [] { return ItemShopLayer::create(); });
}
BENCHMARK(BM_Shop)->Unit(benchmark::kMillisecond);

void BM_Ranking100Rows(benchmark::State& state)
{
    const Json::Value body = hundredRows();
    buildScreen(state, [&body] {
        RankingLayer* ranking = RankingLayer::create();
        ranking->updateRanking(body);
        return ranking;
    });
}
BENCHMARK(BM_Ranking100Rows)->Unit(benchmark::kMillisecond);

void BM_Achievements(benchmark::State& state)
{
    buildScreen(state, [] { return AchievementLayer::create(); });
}
BENCHMARK(BM_Achievements)->Unit(benchmark::kMillisecond);

void BM_Options(benchmark::State& state)
{
    buildScreen(state, [] { return OptionLayer::create(); });
}
BENCHMARK(BM_Options)->Unit(benchmark::kMillisecond);

void BM_Help(benchmark::State& state)
{
    buildScreen(state, [] { return HelpLayer::create(); });
}
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
