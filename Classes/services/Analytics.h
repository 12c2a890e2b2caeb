#pragma once

#include <cstdint>
#include <string>

/// Player events for the analytics service, and the reward service's calls, through the embedding application.
/// Most events carry the player's level code ("E:I" to "H:XX").

/// The level code of a player level: "E:" up to 10, "N:" for 11 to 20, "H:" above, with a numeral of I to XX.
std::string countlyLevelCode(int playerLevel);
/// The gold bucket sent at start-up: "0" below 10,000, then tens of thousands rounded up, ..., "1000~" above
/// 9,999,999.
std::string countlyGoldBucket(std::int64_t gold);
/// The analytics event name of a purchased product kind.
std::string countlyInAppEventName(std::int32_t kind);

/// Starts the analytics.
void countlySendGameInit();
/// "USER_GAME_START" with the player's level code, gold bucket, gems and market, from the statistics.
void countlySendGameStart();
/// The same with the gold and gems given.
void countlySendGameStart(std::int64_t gold, std::int64_t gems);
/// An event with the segment "  |" and the level code.
void countlySendCustom(const std::string& event);
/// An event with a count.
void countlySendCustom(const std::string& event, int count);
/// The purchase event of a product kind, with "LEVEL|" and the level code.
void countlySendInApp(std::int32_t kind);

void adways_syncReward();
void adways_ackSyncReward(bool acknowledged);
