// The lifetime score record of classic play: its keys in the preference store, the merge of a finished game
// and the player level it gives.
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Above this value in either total, addNewRecord shrinks both.
constexpr int32_t kDecayThreshold = 1000000;

// Ties a preference key to the record field it stores, through a pointer to member.
struct RecordKey
{
    const char* key;
    int32_t stScoreRecord::*field;
};

// Loading and saving both walk this table, so a field added here is handled by both. Changing a
// key string makes values already stored under the old one read as 0.
constexpr std::array<RecordKey, 12> kRecordKeys = {{
    {"_BestStage", &stScoreRecord::BestStage},
    {"_LongestCombo", &stScoreRecord::LongestCombo},
    {"_BiggestScore", &stScoreRecord::BiggestScore},
    {"_TuplesMade", &stScoreRecord::TuplesMade},
    {"_CombosMade", &stScoreRecord::CombosMade},
    {"_StagesCleared", &stScoreRecord::StagesCleared},
    {"_BestScore", &stScoreRecord::BestScore},
    {"_TotalScore", &stScoreRecord::TotalScore},
    {"_TotalMove", &stScoreRecord::TotalMove},
    {"_embestStage", &stScoreRecord::embestStage},
    {"_qxPoint", &stScoreRecord::qxPoint},
    {"_TempData3", &stScoreRecord::TempData3},
}};

void keepLarger(int32_t& mine, int32_t theirs)
{
    mine = std::max(mine, theirs);
}

/// Adds without wrapping: a counter read back from a damaged store may already be near the limit.
void add(int32_t& mine, int64_t theirs)
{
    mine = static_cast<int32_t>(std::clamp<int64_t>(mine + theirs, INT32_MIN, INT32_MAX));
}

} // namespace

void MyData_LoadRecord(stScoreRecord* record)
{
    SecurePref* store = SecurePref::sharedInstance();
    engine::log("record exist -1- ");
    const bool exists = store->getBoolForKey("bScoreRecord", false);
    engine::log("record exist -2- ");
    store->getIntegerForKey("VersionForRecord", 0);
    // Without the flag the stored keys are not read, and the whole record is reset to its
    // defaults.
    if (!exists) {
        *record = stScoreRecord{};
        engine::log("record init -- ");
        return;
    }
    // A key missing from the store reads as 0.
    for (const RecordKey& k : kRecordKeys)
        record->*k.field = store->getIntegerForKey(k.key, 0);
    engine::log("record exist -- ");
}

void MyData_SaveRecord(const stScoreRecord* record)
{
    SecurePref* store = SecurePref::sharedInstance();
    engine::log("세이브 데이타 Record###");
    store->setIntegerForKey("VersionForRecord", KGlobalData::kSaveVersion);
    store->setBoolForKey("bScoreRecord", true);
    for (const RecordKey& k : kRecordKeys)
        store->setIntegerForKey(k.key, record->*k.field);
}

// BestStage decides first; embestStage counts only while BestStage is below 5. With BestStage 4
// and embestStage 20 the level is 20 / 5 + 1 = 5. BestStage 5 gives 12, 50 gives 21 and 51 gives
// 22, after which each stage adds one level.
int KDataBase::levelOf(const stScoreRecord& r)
{
    if (r.BestStage > 50)
        return r.BestStage - 29;
    if (r.BestStage < 5)
        return r.embestStage / 5 + 1;
    return r.BestStage / 5 + 11;
}

int KDataBase::getLevel() const
{
    return levelOf(record);
}

void KDataBase::LoadRecord()
{
    MyData_LoadRecord(&record);
    // The level is derived from the record, so it must follow the load.
    g_Data._nPlayerLevel = getLevel();
}

void KDataBase::addNewRecord(const stScoreRecord& game)
{
    stScoreRecord& r = record;
    keepLarger(r.LongestCombo, game.LongestCombo);
    add(r.TuplesMade, game.TuplesMade);
    add(r.CombosMade, game.CombosMade);
    // The mode comes from ReadyGameInfo, not from the game record, so it must still be that of the
    // finished game. Other modes change only the fields outside the switch.
    switch (ReadyGameInfo::sharedInstance()->getGameMode()) {
    case GAMEMODE_EASY:
        keepLarger(r.BiggestScore, game.BiggestScore);
        add(r.StagesCleared, game.StagesCleared);
        keepLarger(r.BestScore, game.BestScore);
        keepLarger(r.embestStage, game.embestStage);
        break;
    case GAMEMODE_NORMAL:
        keepLarger(r.BiggestScore, game.BiggestScore);
        // A normal stage counts double; widening to 64 bits first keeps the doubling from
        // overflowing.
        add(r.StagesCleared, 2 * static_cast<int64_t>(game.StagesCleared));
        // A game with points adds exactly one, whatever its qxPoint. A game without them can only
        // raise a count below 1 to 1, and only when it got past stage 50.
        if (game.qxPoint > 0)
            add(r.qxPoint, 1);
        else if (r.qxPoint < 1 && game.BestStage > 50)
            r.qxPoint = 1;
        keepLarger(r.BestScore, game.BestScore);
        keepLarger(r.BestStage, game.BestStage);
        break;
    default:
        break;
    }
    // Both totals lose a quarter when either is over the limit, which keeps their ratio nearly the
    // same: 1000001 becomes 750001. This comes before the additions, so the new game counts in
    // full.
    if (r.TotalScore > kDecayThreshold || r.TotalMove > kDecayThreshold) {
        r.TotalScore -= r.TotalScore / 4;
        r.TotalMove -= r.TotalMove / 4;
    }
    add(r.TotalScore, game.TotalScore);
    add(r.TotalMove, game.TotalMove);
    // Computed after the merge, since this game may have raised BestStage or embestStage.
    g_Data._nPlayerLevel = getLevel();
    MyData_SaveRecord(&r);
    engine::log("save record end");
}
