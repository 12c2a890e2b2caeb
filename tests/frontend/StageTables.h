#pragma once

// What the map, ready screen and reward tests set up: stage and reward tables of chosen sizes, a listener for the
// stage choice, and a look at which frame a sprite shows.

#include "Classes/data/MissionInfo.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/services/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace frontendtest {

/// One stage record of the server's raw data: number/kind/grade/stage/gem/limit mode/limit/stars/-/clear 1/
/// data 1/clear 2/data 2/targets/gold.
inline std::string stageRecord(int number, int kind, int grade, int stage, int limitMode = 1, int limit = 20,
                               const std::string& goals = "0/0/0/0", const std::string& targets = "200,300")
{
    return std::to_string(number) + "/" + std::to_string(kind) + "/" + std::to_string(grade) + "/" +
           std::to_string(stage) + "/5/" + std::to_string(limitMode) + "/" + std::to_string(limit) + "/900,600/x/" +
           goals + "/" + targets + "/100";
}

/// Tables of `easy`, `normal`, `hard` classic stages and `quest` quest stages, plus any extra records.
inline void loadStages(int easy, int normal, int hard, int quest, const std::vector<std::string>& extra = {})
{
    Json::Value raws(Json::arrayValue);
    auto add = [&](const std::string& record) {
        Json::Value element;
        element["data"] = record;
        raws.append(element);
    };
    int number = 1;
    const int counts[] = {easy, normal, hard};
    for (int grade = 1; grade <= 3; ++grade)
        for (int s = 0; s < counts[grade - 1]; ++s)
            add(stageRecord(number++, 1, grade, s + 1));
    for (const std::string& record : extra)
        add(record);
    for (int s = 0; s < quest; ++s)
        add(stageRecord(number++, 2, 1, s + 1));
    MissionInfo::parseMissionInfo(raws);
}

/// The daily reward table, one record a day: day/kind/amount.
inline void setRewards(const std::vector<std::string>& days)
{
    Json::Value raws(Json::arrayValue);
    for (const std::string& day : days) {
        Json::Value element;
        element["data"] = day;
        raws.append(element);
    }
    RewardInfo::updateRewardInfo(raws);
}

/// Counts the stage choices announced with `EVENT_SELECT_ITEM`.
class SelectItemLog : public engine::Ref
{
public:
    SelectItemLog()
    {
        EventDispatcher::sharedInstance()->registerObserver(EVENT_SELECT_ITEM, this, &SelectItemLog::on);
    }
    ~SelectItemLog() override
    {
        EventDispatcher::sharedInstance()->unregisterObserver(EVENT_SELECT_ITEM, this, &SelectItemLog::on);
    }
    void on(engine::Ref*) { ++count; }
    int count = 0;
};

/// True when the sprite shows the loaded frame of that name.
inline bool showsFrame(const engine::Node* node, const std::string& frame)
{
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

} // namespace frontendtest
