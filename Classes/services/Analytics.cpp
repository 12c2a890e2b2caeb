/*
 * Turns game events into log lines and hands them to the host, which does the sending. Player
 * level and gold are reduced to coarse codes first, and the reward calls at the end pass straight
 * through.
 */
#include "Classes/services/Analytics.h"

#include "Classes/data/ItemTable.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/services/InAppResult.h"
#include "Classes/services/Platform.h"
#include "host/Host.h"

#include <algorithm>

namespace {

std::string playerCode()
{
    return countlyLevelCode(g_Data._nPlayerLevel);
}

// The smallest whole number not below value / unit.
std::int64_t ceilDiv(std::int64_t value, std::int64_t unit)
{
    // Holds for a value of 0 or more and a positive unit: 10,001 by 10,000 gives 20,000 / 10,000 =
    // 2.
    return (value + unit - 1) / unit;
}

} // namespace

std::string countlyLevelCode(int playerLevel)
{
    // Each band restarts the numeral: level 10 is E: with the tenth string, level 11 is N: with
    // the first. The clamp keeps levels below 1 or past the table on a valid entry.
    const char* prefix = playerLevel <= 10 ? "E:" : playerLevel <= 20 ? "N:" : "H:";
    const int offset = playerLevel <= 10 ? 0 : playerLevel <= 20 ? 10 : 20;
    const int numeral = std::clamp(playerLevel - offset, 1, kLevelStringCount);
    return std::string(prefix) + g_LevelString[static_cast<size_t>(numeral - 1)];
}

std::string countlyGoldBucket(std::int64_t gold)
{
    // Buckets count in units of 10,000, rounded up ever more coarsely: 12,345 gives 2, 250,000
    // gives 30 and 9,999,999 gives 1000.
    if (gold <= 9'999)
        return "0";
    if (gold <= 99'999)
        return std::to_string(ceilDiv(gold, 10'000));
    if (gold <= 999'999)
        return std::to_string(10 * ceilDiv(gold, 100'000));
    if (gold <= 9'999'999)
        return std::to_string(100 * ceilDiv(gold, 1'000'000));
    return "1000~";
}

std::string countlyInAppEventName(std::int32_t kind)
{
    switch (kind) {
    case KV_QX_1000000GOLD:
        return "QX_BUYGOLD_100M";
    case KV_QX_300000GOLD:
        return "QX_BUYGOLD_30M";
    case KV_QX_100000GOLD:
        return "QX_BUYGOLD_10M";
    case KV_QX_100GEMS:
        return "QX_GEMS_100";
    case KV_QX_30GEMS:
        return "QX_GEMS_30";
    case KV_QX_10GEMS:
        return "QX_GEMS_10";
    default:
        // Any kind not listed above is also reported under this name.
        return "QX_BUYGOLD_300M";
    }
}

void countlySendGameInit()
{
    currentHost().initCountlyLog();
}

void countlySendGameStart()
{
    const GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    // Without a game stat, the start is still logged, with gold and gems as 0.
    countlySendGameStart(stat ? stat->getGoldCount() : 0, stat ? stat->getGemCount() : 0);
}

void countlySendGameStart(std::int64_t gold, std::int64_t gems)
{
    const std::string segment = "LEVEL|" + playerCode() + "|RUNE|" + countlyGoldBucket(gold) + "|GEM|" +
                                std::to_string(gems) + "|마켓|" + A_GetMarket();
    currentHost().writeCountlyLog("USER_GAME_START", segment);
}

void countlySendCustom(const std::string& event)
{
    currentHost().writeCountlyLog(event, "  |" + playerCode());
}

void countlySendCustom(const std::string& event, int count)
{
    currentHost().writeCountlyCount(event, count);
}

void countlySendInApp(std::int32_t kind)
{
    currentHost().writeCountlyLog(countlyInAppEventName(kind), "LEVEL|" + playerCode());
}

void adways_syncReward()
{
    currentHost().adwaysSyncReward();
}

void adways_ackSyncReward(bool acknowledged)
{
    currentHost().adwaysAckSyncReward(acknowledged);
}
