#pragma once

#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"

#include <json/value.h>

#include <array>

/// The stage records of every mode, as the stand-in server sends them: ten easy and ten normal stages, thirteen
/// hard and three quest.
inline Json::Value fullStageTable()
{
    Json::Value raws(Json::arrayValue);
    for (const auto [kind, grade, count] : {std::array{1, 1, 10}, {1, 2, 10}, {1, 3, 13}, {2, 1, 3}})
        for (int stage = 1; stage <= count; ++stage) {
            Json::Value element;
            element["data"] =
                StringUtil::getFormatString("1/%d/%d/%d/5/1/20/900,600/x/0/0/0/0/100,200/50", kind, grade, stage);
            raws.append(element);
        }
    return raws;
}

/// Whether what the game took from its stored progress lies within the bounds it reads it in: stars 0 to 3,
/// reached stages the server takes, a next stage in its table, a ready choice whose flat level does not overflow.
inline bool storedProgressIsBounded()
{
    for (int mode = 0; mode < kGameModeCount; ++mode) {
        const auto m = static_cast<GameMode>(mode);
        const int count = MissionInfo::getAllMissionCount(m);
        const int reached = MissionInfo::getMyLevel(m);
        const int next = MissionInfo::getNextLevelIndex(m);
        if (reached < 0 || reached > MissionInfo::kMaxStages || next < -1 || next >= count || (count > 0 && next < 0))
            return false;
        for (int i = 0; i < count; ++i) {
            const int stars = MissionInfo::getMissionInfo(m, i)->getStarCount();
            if (stars < 0 || stars > MissionInfo::kMaxStars)
                return false;
        }
    }
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    return ready->getStage() >= 0 && ready->getStage() < MissionInfo::kMaxStages && ready->getLevel() >= 0 &&
           ready->getLevel() <= ReadyGameInfo::kLevelsPerStage + 1 && ready->getOldLevelValue() >= 0 &&
           (ready->isLastStage() || ready->getStage() + 1 < MissionInfo::getAllMissionCount(ready->getGameMode()));
}
