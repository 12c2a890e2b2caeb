/*
 * Keeps a table of stage definitions for each game mode, plus the reached stage of each mode.
 * Parsing fills both by joining the server's records with the stars and reached stages of the
 * preference store, so it must run before the lookups have anything to return. Later progress
 * changes memory and store together, and both sides build their keys with the same helpers, so the
 * next parse reads back what was saved.
 */
#include "Classes/data/MissionInfo.h"

#include "Classes/data/AchievementData.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StringUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kQuestKind = 2;

using Table = std::vector<std::unique_ptr<MissionInfo>>;

struct Tables
{
    std::array<Table, kGameModeCount> missionTables;
    std::array<int, kGameModeCount> myMissionLevels{}; // mirrored in "MyMissionLevel_%d"
};

Tables& tables()
{
    static Tables t;
    return t;
}

bool inRange(int mode)
{
    return isValidGameMode(mode);
}

std::string reachedKey(int mode)
{
    return StringUtil::getFormatString("MyMissionLevel_%d", mode);
}

std::string starKey(int mode, int stage)
{
    return StringUtil::getFormatString("Mission%dLevel%d_Star", mode, stage);
}

int toInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

// One empty field rejects the whole record, including f[8], which must be present although it is
// not read. Kind 2 makes a quest stage whatever its grade; otherwise the mode is grade - 1, so
// grade 2 gives mode 1. A grade of 0 gives mode -1, which is not refused here but by the range
// check in parseMissionInfo.
std::unique_ptr<MissionInfo> MissionInfo::fromRecord(std::string_view data)
{
    std::array<std::string, kFieldCount> f;
    for (int i = 0; i < kFieldCount; ++i) {
        f[static_cast<size_t>(i)] = StringUtil::getStringTok(data, "/", i);
        if (f[static_cast<size_t>(i)].empty())
            return nullptr;
    }
    auto info = std::make_unique<MissionInfo>();
    info->m_missionNo = toInt(f[0]);
    const int kind = toInt(f[1]);
    info->m_grade = toInt(f[2]);
    info->m_gameMode = static_cast<GameMode>(kind == kQuestKind ? GAMEMODE_QUEST : info->m_grade - 1);
    info->m_stage = toInt(f[3]);
    info->m_gem = toInt(f[4]);
    info->m_limitMode = toInt(f[5]);
    info->m_limitData = toInt(f[6]);
    info->m_spirit = info->m_limitData;
    // The three-star score comes first: "9000,6000" needs 9000 for three stars and 6000 for two.
    // An empty piece reads as 0.
    info->m_threeStarScore = toInt(StringUtil::getStringTok(f[7], ",", 0));
    info->m_twoStarScore = toInt(StringUtil::getStringTok(f[7], ",", 1));
    info->m_clearType1 = toInt(f[9]);
    info->m_clearData1 = f[10];
    info->m_clearType2 = toInt(f[11]);
    info->m_clearData2 = f[12];
    info->m_targetScores = f[13];
    info->m_gold = toInt(f[14]);
    return info;
}

void MissionInfo::parseMissionInfo(const Json::Value& raws)
{
    Tables& t = tables();
    for (Table& table : t.missionTables)
        table.clear();
    SecurePref* store = SecurePref::sharedInstance();
    if (raws.isArray()) {
        for (const Json::Value& element : raws) {
            if (!element.isObject() || !element["data"].isString())
                continue;
            auto info = fromRecord(element["data"].asString());
            if (!info || !inRange(info->m_gameMode))
                continue;
            // Stored values are bounded as they are read: the maps draw a sprite a star, and the reached stage
            // goes into the arithmetic of the next stage and to the server, which takes no more than its range.
            info->m_starCount =
                std::clamp(store->getIntegerForKey(starKey(info->m_gameMode, info->m_stage), 0), 0, kMaxStars);
            // A skipped record takes no place, so later stages move up an index and an index need
            // not equal the stage number minus one.
            t.missionTables[static_cast<size_t>(info->m_gameMode)].push_back(std::move(info));
        }
    }
    // Runs even when the raws are no array: the tables are then empty, but the reached stages are
    // still loaded.
    for (int mode = 0; mode < kGameModeCount; ++mode)
        t.myMissionLevels[static_cast<size_t>(mode)] =
            std::clamp(store->getIntegerForKey(reachedKey(mode), 0), 0, kMaxStages);
}

int MissionInfo::getAllMissionCount(GameMode mode)
{
    return inRange(mode) ? static_cast<int>(tables().missionTables[static_cast<size_t>(mode)].size()) : 0;
}

// The table owns the returned object, and the next parseMissionInfo destroys it, so callers must
// not keep the pointer across a parse.
MissionInfo* MissionInfo::getMissionInfo(GameMode mode, int index)
{
    if (index < 0 || index >= getAllMissionCount(mode))
        return nullptr;
    return tables().missionTables[static_cast<size_t>(mode)][static_cast<size_t>(index)].get();
}

int MissionInfo::getMyLevel(GameMode mode)
{
    return inRange(mode) ? tables().myMissionLevels[static_cast<size_t>(mode)] : 0;
}

// The reached stage counts from 1 and the index from 0, so the reached number is itself the index
// of the stage after it. With 20 stages, reached 5 offers index 5, the sixth stage; reached 20
// stays on the last, index 19.
int MissionInfo::getNextLevelIndex(GameMode mode)
{
    const int count = getAllMissionCount(mode);
    const int reached = getMyLevel(mode);
    return reached + 1 < count ? reached : count - 1;
}

void MissionInfo::updateMyLevel(GameMode mode, int stage)
{
    if (!inRange(mode))
        return;
    tables().myMissionLevels[static_cast<size_t>(mode)] = stage;
    SecurePref::sharedInstance()->setIntegerForKey(reachedKey(mode), stage);
    // Nothing is compared with the old value here, so the quest achievement check runs on each
    // call, even when the stage goes down.
    if (mode == GAMEMODE_QUEST)
        AchievementData::checkAchievement_QuestLevel(stage);
}

// Stars and the reached stage only rise here, so replaying an old stage with a worse result
// changes nothing. The mode indexes the array unchecked, which holds for objects taken from the
// tables because parsing admits only valid modes.
void MissionInfo::setCleared(int stars)
{
    SecurePref* store = SecurePref::sharedInstance();
    if (stars > m_starCount) {
        m_starCount = stars;
        store->setIntegerForKey(starKey(m_gameMode, m_stage), stars);
    }
    int& reached = tables().myMissionLevels[static_cast<size_t>(m_gameMode)];
    if (reached < m_stage) {
        reached = m_stage;
        store->setIntegerForKey(reachedKey(m_gameMode), m_stage);
        if (m_gameMode == GAMEMODE_QUEST)
            AchievementData::checkAchievement_QuestLevel(m_stage);
    }
    store->flush();
}

// A mode stores one reached number, not a flag per stage: with 12 reached, stages 1 to 12 all
// count as cleared.
bool MissionInfo::isCleard() const
{
    return getMyLevel(m_gameMode) >= m_stage;
}

// With "120000,90050", n = 2 reads the piece at position 1 and gives 900; the integer division
// drops the remainder.
int MissionInfo::getTargetScore(int n) const
{
    if (n < 1)
        return 0;
    const std::string piece = StringUtil::getStringTok(m_targetScores, ",", n - 1);
    return piece.empty() ? 0 : toInt(piece) / 100;
}
