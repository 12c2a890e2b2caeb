#include "Classes/data/MigrationData.h"

#include "Classes/data/ByteStores.h"
#include "Classes/data/FileOps.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StringUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kStoreNormal = "normal";
constexpr const char* kStoreEasy = "easy";
constexpr const char* kMigratedKey = "V3_Migrated";
constexpr size_t kNormalStageAt = 8;
constexpr size_t kEasyStageAt = 2;
constexpr size_t kHardStarsAt = 74;
constexpr size_t kLateHardStarsAt = 88;
constexpr int kLevelsPerMode = 10;
constexpr int kHardLevels = 14;

bool g_converted = false;

std::string oldFilePath()
{
    return engine::FileUtils::instance().writablePath() + MigrationData::kFileName;
}

template <size_t N> void copyBlock(std::array<uint8_t, N>& block, std::string_view bytes)
{
    std::copy_n(bytes.begin(), N, block.begin());
}

void setStar(GameMode mode, int level, int stars)
{
    SecurePref::sharedInstance()->setIntegerForKey(StringUtil::getFormatString("Mission%dLevel%d_Star", mode, level),
                                                   stars);
}

/// The levels of a mode that old data may reach: those of the old game, or fewer when the stage table holds fewer.
int levelsOf(GameMode mode, int oldLevels)
{
    const int count = MissionInfo::getAllMissionCount(mode);
    return count > 0 ? std::min(oldLevels, count) : oldLevels;
}

} // namespace

int MigrationData::normalStage() const
{
    return static_cast<int16_t>(normal[kNormalStageAt] | (normal[kNormalStageAt + 1] << 8));
}

int MigrationData::easyStage() const
{
    return static_cast<int16_t>(easy[kEasyStageAt] | (easy[kEasyStageAt + 1] << 8));
}

int MigrationData::hardStars(int level) const
{
    const size_t at = level <= kLevelsPerMode ? kHardStarsAt + static_cast<size_t>(level - 1)
                                              : kLateHardStarsAt + static_cast<size_t>(level - kLevelsPerMode - 1);
    return std::min<int>(normal[at], MissionInfo::kMaxStars);
}

bool readOldGlobalData(MigrationData* data)
{
    data->gem = SecurePref::sharedInstance()->getIntegerForKey("Gem", 0);
    const std::string normal = J_loadGameData(kStoreNormal);
    const std::string easy = J_loadGameData(kStoreEasy);
    // A block shorter than its layout is treated as absent, never read past its end.
    if (normal.size() >= MigrationData::kNormalSize && easy.size() >= MigrationData::kEasySize) {
        copyBlock(data->normal, normal);
        copyBlock(data->easy, easy);
        return true;
    }
    const auto file = readLatest(FileOps::process(), oldFilePath());
    if (!file || file->size() < MigrationData::kNormalSize + MigrationData::kEasySize)
        return false;
    copyBlock(data->normal, *file);
    copyBlock(data->easy, std::string_view(*file).substr(MigrationData::kNormalSize));
    return true;
}

void clearOldGlobalData()
{
    // Handed over after the flush of the converted progress, so the old data goes only once that is on disk.
    J_saveGameData({}, kStoreNormal);
    J_saveGameData({}, kStoreEasy);
    const std::string old = oldFilePath();
    engine::WriteQueue::instance().post({old}, [&ops = FileOps::process(), old] { ops.remove(old); });
}

bool MigrationData::checkMigration()
{
    SecurePref* store = SecurePref::sharedInstance();
    MigrationData old;
    if (g_converted || store->getBoolForKey(kMigratedKey, false) || !readOldGlobalData(&old))
        return false;
    g_converted = true;
    old.convert();
    store->setBoolForKey(kMigratedKey, true);
    store->flush();
    return true;
}

void MigrationData::convert() const
{
    const int e = easyStage();
    const int n = normalStage();
    engine::log("[MG] GemCount : %d", gem);
    engine::log("[MG] Easy Recent Clear Stage : %d", e);
    engine::log("[MG] Normal Recent Clear Stage : %d", n);

    // Every level is capped to what the stage tables hold: the old game had ten easy and ten normal stages and
    // fourteen hard ones, and a table already loaded may hold fewer. A damaged stage of 32767 would otherwise be
    // a reached stage that the server refuses at every sign-in.
    const int easy = std::min(std::max(e, 0), levelsOf(GAMEMODE_EASY, kLevelsPerMode));
    for (int level = 1; level <= easy; ++level)
        setStar(GAMEMODE_EASY, level, 1);
    MissionInfo::updateMyLevel(GAMEMODE_EASY, easy);
    engine::log("[MG] Easy Level : %d", easy);

    const int normalCleared = std::max(n, 0);
    engine::log("[MG] Is Normal Cleared : %s", normalCleared > 9 ? "YES" : "NO");
    const int normal = std::min(normalCleared, levelsOf(GAMEMODE_NORMAL, kLevelsPerMode));
    for (int level = 1; level <= normal; ++level)
        setStar(GAMEMODE_NORMAL, level, 1);
    MissionInfo::updateMyLevel(GAMEMODE_NORMAL, normal);
    engine::log("[MG] Normal Level : %d", normal);

    const int hard =
        normalCleared > 9 ? std::min(normalCleared - kLevelsPerMode, levelsOf(GAMEMODE_HARD, kHardLevels)) : 0;
    engine::log("[MG] Hard Level : %d", hard);
    for (int level = 1; level <= hard; ++level) {
        const int stars = hardStars(level);
        if (level > kLevelsPerMode)
            engine::log("[MG] Hard Star Count : %d - %d", level - 1, stars);
        setStar(GAMEMODE_HARD, level, stars);
    }
    MissionInfo::updateMyLevel(GAMEMODE_HARD, hard);
}
