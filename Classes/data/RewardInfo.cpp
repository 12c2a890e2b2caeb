/*
 * Parses the server's reward records into one shared table and looks entries up by login day,
 * wrapping round at its end. The lookup goes by position in the table, not by the day stored in
 * the entry, so the order of the records decides what a day grants.
 */
#include "Classes/data/RewardInfo.h"

#include "Classes/data/StringUtil.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<RewardInfo>& table()
{
    static std::vector<RewardInfo> rewards;
    return rewards;
}

} // namespace

std::optional<RewardInfo> RewardInfo::fromRecord(std::string_view data)
{
    int fields[3];
    for (int i = 0; i < 3; ++i) {
        const std::string piece = StringUtil::getStringTok(data, "/", i);
        if (piece.empty())
            return std::nullopt;
        fields[i] = static_cast<int>(std::strtol(piece.c_str(), nullptr, 10));
    }
    RewardInfo info;
    info.m_day = fields[0];
    info.m_rewardType = fields[1];
    info.m_amount = fields[2];
    return info;
}

void RewardInfo::updateRewardInfo(const Json::Value& raws)
{
    if (!raws.isArray())
        return;
    std::vector<RewardInfo> rewards;
    for (const Json::Value& element : raws) {
        if (!element.isObject() || !element["data"].isString())
            continue;
        if (auto info = fromRecord(element["data"].asString()))
            rewards.push_back(*info);
    }
    // Records are gathered aside first, so an array whose records all fail to parse also keeps the
    // old table.
    if (!rewards.empty())
        table() = std::move(rewards);
}

std::optional<RewardInfo> RewardInfo::getRewardInfo(int day)
{
    const std::vector<RewardInfo>& rewards = table();
    if (rewards.empty())
        return std::nullopt;
    const long n = static_cast<long>(rewards.size());
    // With 7 entries, day 1 gives index 0 and day 8 gives 0 again. The remainder keeps the sign of
    // a negative value, so day 0 gives -1, which the next step turns into 6, the last entry.
    long index = (static_cast<long>(day) - 1) % n;
    if (index < 0)
        index += n;
    return rewards[static_cast<size_t>(index)];
}

int RewardInfo::getRewardCount()
{
    return static_cast<int>(table().size());
}
