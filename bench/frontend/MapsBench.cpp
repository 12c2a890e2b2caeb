// How long the maps, the ready screen and the sign-in popups take to build, labels and pictures included, on Mesa:
// each must stay well under the 50 ms of a frame the player would see drop, the 180-stage quest map included.

#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/frontend/ClassicModeLayer.h"
#include "Classes/frontend/DailyRewardLayer.h"
#include "Classes/frontend/EventPopupLayer.h"
#include "Classes/frontend/LayerInputNick.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/QuestModeLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/Driver.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <functional>
#include <string>

namespace {

constexpr int kQuestStages = 180;
// The stages of one grade; World makes three grades of them, 39 records in all.
constexpr int kClassicStages = 13;

Json::Value records(const std::function<void(Json::Value&)>& fill)
{
    // Made an array from the start, so a fill that adds nothing still yields an empty array and
    // not a JSON null.
    Json::Value raws(Json::arrayValue);
    fill(raws);
    return raws;
}

void addRecord(Json::Value& raws, const std::string& data)
{
    Json::Value element;
    element["data"] = data;
    raws.append(element);
}

/// A driver with the sheets loaded and tables as a long-time player has them: every stage reached.
struct World
{
    World()
    {
        for (const char* sheet : {"image1-hd.plist", "image2-hd.plist", "AT_QuestMode.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        MissionInfo::parseMissionInfo(records([](Json::Value& raws) {
            // The number runs on through both tables and does not restart: the classic grades take
            // 1 to 39, so grade 2, stage 1 begins "14/1/2/1/", and quest stage 1 begins
            // "40/2/1/1/".
            int number = 1;
            for (int grade = 1; grade <= 3; ++grade)
                for (int s = 1; s <= kClassicStages; ++s)
                    addRecord(raws, std::to_string(number++) + "/1/" + std::to_string(grade) + "/" + std::to_string(s) +
                                        "/5/1/20/900,600/x/0/0/0/0/200,300/100");
            for (int s = 1; s <= kQuestStages; ++s)
                addRecord(raws, std::to_string(number++) + "/2/1/" + std::to_string(s) +
                                    "/5/1/20/900,600/x/2/1,5/4/3/3000/100");
        }));
        for (GameMode mode : {GAMEMODE_EASY, GAMEMODE_NORMAL, GAMEMODE_HARD})
            MissionInfo::updateMyLevel(mode, kClassicStages);
        MissionInfo::updateMyLevel(GAMEMODE_QUEST, kQuestStages - 1);
        RewardInfo::updateRewardInfo(records([](Json::Value& raws) {
            for (const char* day : {"1/1/1000", "2/1/2000", "3/2/1", "4/1/3000", "5/2/2"})
                addRecord(raws, day);
        }));
        LoginInfo::sharedInstance()->setLoginCount(3);
        driver.run(engine::Scene::create());
    }
    // As a member it is constructed before the body of World() runs, so the driver already exists
    // when the sheets are loaded.
    testsupport::Driver driver;
};

World& world()
{
    // Made on the first call and never deleted, so the destructors of World and its driver do not
    // run at exit, where the order against other statics would matter.
    static World* const shared = new World();
    return *shared;
}

/// Times the building of one screen an iteration; what the frame would free afterwards is freed outside the timing.
void buildEach(benchmark::State& state, const std::function<engine::Node*()>& build)
{
    // Called before the loop so that the first benchmark to run does not count the loading of
    // sheets and tables in its time.
    world();
    for (auto _ : state) {
        // Counts the result as used, so the compiler cannot drop the build.
        benchmark::DoNotOptimize(build());
        state.PauseTiming();
        // Without this the screens of all iterations would pile up in the pool until the end. The
        // node that build() returned must not be used after it.
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
}

void BM_QuestMap180(benchmark::State& state)
{
    buildEach(state, [] { return QuestModeLayer::create(); });
}
BENCHMARK(BM_QuestMap180)->Unit(benchmark::kMillisecond);

void BM_ClassicMapHard(benchmark::State& state)
{
    buildEach(state, [] { return ClassicModeLayer::create(SUBLAYER_HARD); });
}
BENCHMARK(BM_ClassicMapHard)->Unit(benchmark::kMillisecond);

void BM_ReadyScreen(benchmark::State& state)
{
    // Chosen once ahead of the loop, so the selection is no part of the time.
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_NORMAL, 4);
    buildEach(state, [] { return LayerReadyLevel::create(); });
}
BENCHMARK(BM_ReadyScreen)->Unit(benchmark::kMillisecond);

void BM_DailyReward(benchmark::State& state)
{
    buildEach(state, [] { return DailyRewardLayer::create(); });
}
BENCHMARK(BM_DailyReward)->Unit(benchmark::kMillisecond);

void BM_EventPopup(benchmark::State& state)
{
    buildEach(state, [] {
        // Set again for each build, so every iteration starts from index 0 whatever the one before
        // left behind; the call is inside the measured time.
        EventPopupLayer::setCurrnetEventIndex(0);
        return EventPopupLayer::create();
    });
}
BENCHMARK(BM_EventPopup)->Unit(benchmark::kMillisecond);

void BM_NicknamePopup(benchmark::State& state)
{
    buildEach(state, [] { return LayerInputNick::create(); });
}
BENCHMARK(BM_NicknamePopup)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
