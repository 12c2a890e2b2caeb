#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string_view>

/// What a daily reward grants.
enum RewardType : int32_t
{
    REWARD_GOLD = 1,
    REWARD_GEM = 2,
};

/// One day of the daily reward table, which the server sends in its raw data and which repeats.
class RewardInfo
{
public:
    int getDay() const { return m_day; }
    void setDay(int day) { m_day = day; }
    int getRewardType() const { return m_rewardType; }
    void setRewardType(int type) { m_rewardType = type; }
    int getAmount() const { return m_amount; }
    void setAmount(int amount) { m_amount = amount; }

    /// The entry of one "data" text ("day/type/amount"), or nothing when it lacks a field.
    static std::optional<RewardInfo> fromRecord(std::string_view data);
    /// Refills the table from the "reward" raws array; an array with no entries leaves the table as it was.
    static void updateRewardInfo(const Json::Value& raws);
    /// The entry of login day n (from 1), the table repeating; nothing for an empty table.
    static std::optional<RewardInfo> getRewardInfo(int day);
    static int getRewardCount();

private:
    int32_t m_day = 0;
    int32_t m_rewardType = 0;
    int32_t m_amount = 0;
};
