/*
 * Checks how player level, gold and purchases are turned into analytics events. Two tests run
 * tables of boundary values through the level and gold codings; the third installs a recording
 * host, sends events through the public functions and compares the whole list, so order counts as
 * well.
 */
#include "Classes/data/KGlobalData.h"
#include "Classes/services/Analytics.h"
#include "Classes/services/InAppResult.h"
#include "host/Host.h"

#include <gtest/gtest.h>

namespace {

class AnalyticsHost : public Host
{
public:
    // Both kinds of event go into one list to keep their order: "=" marks a segment and "#" a
    // count.
    std::vector<std::string> events;
    void writeCountlyLog(const std::string& event, const std::string& segment) override
    {
        events.push_back(event + "=" + segment);
    }
    void writeCountlyCount(const std::string& event, int count) override
    {
        events.push_back(event + "#" + std::to_string(count));
    }
    std::string getMarketString() override { return "desktop"; }
};

TEST(Analytics, LevelCodes)
{
    // Ten levels share E and ten share N, then H takes twenty, numbered in Roman numerals. Level
    // 29 is the ninth of H; levels outside 1 to 40 take the nearest end.
    const std::pair<int, const char*> cases[] = {{-3, "E:I"},  {0, "E:I"},   {1, "E:I"},      {10, "E:X"},
                                                 {11, "N:I"},  {20, "N:X"},  {21, "H:I"},     {29, "H:IX"},
                                                 {40, "H:XX"}, {45, "H:XX"}, {100000, "H:XX"}};
    for (const auto& [level, code] : cases)
        EXPECT_EQ(countlyLevelCode(level), code) << level;
}

TEST(Analytics, GoldBuckets)
{
    // Units of 10,000, rounded up to one leading digit: 150,000 is 15 units and becomes 20. From
    // 10,000,000 on the bucket is open.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},           {9'999, "0"},       {10'000, "1"},       {10'001, "2"},
        {99'999, "10"},     {100'000, "10"},    {150'000, "20"},     {999'999, "100"},
        {1'000'000, "100"}, {2'500'000, "300"}, {9'999'999, "1000"}, {10'000'000, "1000~"},
        {-5, "0"}};
    for (const auto& [gold, bucket] : cases)
        EXPECT_EQ(countlyGoldBucket(gold), bucket) << gold;
}

TEST(Analytics, EventsCarryTheirSegments)
{
    AnalyticsHost host;
    setHost(&host);
    g_Data._nPlayerLevel = 12;
    countlySendGameStart(150'000, 42);
    countlySendCustom("store");
    countlySendCustom("start_game_quest", 3);
    countlySendInApp(KV_QX_30GEMS);
    countlySendInApp(KV_QX_3000000GOLD);
    // 5 reports the same event as KV_QX_3000000GOLD.
    countlySendInApp(5);
    setHost(nullptr);
    EXPECT_EQ(host.events, (std::vector<std::string>{"USER_GAME_START=LEVEL|N:II|RUNE|20|GEM|42|마켓|desktop",
                                                     "store=  |N:II", "start_game_quest#3", "QX_GEMS_30=LEVEL|N:II",
                                                     "QX_BUYGOLD_300M=LEVEL|N:II", "QX_BUYGOLD_300M=LEVEL|N:II"}));
    countlySendCustom("store"); // with no host nothing is sent and nothing fails
}

} // namespace
