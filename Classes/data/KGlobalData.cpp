/*
 * Defines the process-wide game data and the small operations on it: restarting the message pump,
 * keeping the chance count in the preference store, and looking up items with -1 for a bad index.
 */
#include "Classes/data/KGlobalData.h"

#include "Classes/data/ItemTable.h"
#include "Classes/data/KMessageObj.h"
#include "Classes/data/SecurePref.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kChanceKey = "ChanceNum";

} // namespace

KGlobalData g_Data;

KGlobalData::KGlobalData()
{
    _questLevelManager.createAllLevel();
}

// Defined here, where KMessageObj is a complete type; the header only declares it.
KGlobalData::~KGlobalData() = default;

void KGlobalData::startMsgLoop()
{
    // The old pump unschedules itself as it goes, so exactly one runs.
    _pMessageObj = nullptr;
    _pMessageObj = engine::make_ref<KMessageObj>();
}

void KGlobalData::Load()
{
    engine::log("load GlobalData");
}

void KGlobalData::ChanceInit()
{
    ChanceSetNum(kStartChances);
}

void KGlobalData::ChanceSetNum(int n)
{
    SecurePref::sharedInstance()->setIntegerForKey(kChanceKey, n);
}

int KGlobalData::ChanceGetNum()
{
    // A count never stored reads as 0, not kStartChances; ChanceInit must set that.
    return SecurePref::sharedInstance()->getIntegerForKey(kChanceKey, 0);
}

int16_t KGlobalData::GetBuyableItem(int button) const
{
    if (static_cast<unsigned>(button) >= static_cast<unsigned>(kItemButtonCount))
        return -1;
    return g_stageItem[static_cast<size_t>(button)];
}

int KGlobalData::GetItemImageID(int item) const
{
    const stItemInfo* info = findItemInfo(item);
    return info ? info->image : -1;
}
