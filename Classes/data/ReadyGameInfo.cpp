/*
 * Holds the one shared choice of mode, stage index, level and items, and looks up the stage's
 * definition in the mission tables when asked. The items form a packed list: chosen ids first,
 * then -1 in the free slots, an order that adding, removing and saving all rely on. A new object's
 * slots hold 0, not -1, so clearChooseItems or loadData must run before the first item is added.
 */
#include "Classes/data/ReadyGameInfo.h"

#include "Classes/data/ItemTable.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StringUtil.h"

#include <algorithm>

namespace {

constexpr int16_t kEmptySlot = -1;

} // namespace

ReadyGameInfo* ReadyGameInfo::sharedInstance()
{
    static ReadyGameInfo info;
    return &info;
}

// Clears the tutorial flag, so setIsTutorial has to come after this call. The chosen items stay as
// they are.
void ReadyGameInfo::selectMissionStage(GameMode mode, int stage)
{
    m_mode = mode;
    m_stage = stage;
    m_level = 1;
    m_tutorial = false;
}

void ReadyGameInfo::gotoNextLevel()
{
    if (isOneStageMode()) {
        ++m_stage;
        m_level = 1;
    } else {
        // The stage does not change here, so the level can pass kLevelsPerStage; moving on to
        // another stage takes a new selection.
        ++m_level;
    }
}

// Flattens stage and level into one number. By default stage index 2, level 3 gives 3 + 5 * 2 =
// 13. Hard stages are numbered after all normal levels: with 20 normal stages, hard index 0 gives
// 0 + 100 + 1 = 101.
int ReadyGameInfo::getOldLevelValue() const
{
    switch (m_mode) {
    case GAMEMODE_QUEST:
        return m_stage;
    case GAMEMODE_HARD:
        return m_stage + kLevelsPerStage * MissionInfo::getAllMissionCount(GAMEMODE_NORMAL) + 1;
    default:
        return m_level + kLevelsPerStage * m_stage;
    }
}

bool ReadyGameInfo::isLastStage() const
{
    return m_stage + 1 >= MissionInfo::getAllMissionCount(m_mode);
}

MissionInfo* ReadyGameInfo::getMissionInfo() const
{
    return MissionInfo::getMissionInfo(m_mode, m_stage);
}

// The reached stage equals this 0-based index only while the stage is the next one to clear: index
// 4 with 4 reached. Ask before setCleared, which raises the reached stage to 5 and ends the match.
// In modes with several levels the bonus belongs to the fifth alone.
bool ReadyGameInfo::getIsClearBonus() const
{
    const MissionInfo* info = getMissionInfo();
    if (!info || m_stage != MissionInfo::getMyLevel(m_mode) || info->getGem() <= 0)
        return false;
    return isOneStageMode() || m_level == kLevelsPerStage;
}

int ReadyGameInfo::getLevelMovePoint(bool withoutBonus) const
{
    const MissionInfo* info = getMissionInfo();
    const int spirit = info ? info->getSpirit() : 0;
    return withoutBonus ? spirit : spirit + kBonusSpirit;
}

void ReadyGameInfo::clearChooseItems()
{
    m_items.fill(kEmptySlot);
}

// With all four slots taken the id is dropped silently, and a duplicate is not refused;
// hasEmptySlot and isChosenItem answer both beforehand.
void ReadyGameInfo::addChooseItem(int itemId)
{
    const auto slot = std::find(m_items.begin(), m_items.end(), kEmptySlot);
    if (slot != m_items.end())
        *slot = static_cast<int16_t>(itemId);
}

void ReadyGameInfo::removeChooseItem(int slot)
{
    if (slot < 0 || slot >= kItemSlots || m_items[static_cast<size_t>(slot)] == kEmptySlot)
        return;
    // Closes the gap to keep the list packed: removing slot 1 from {4, 9, 2, -1} leaves {4, 2, -1,
    // -1}.
    std::move(m_items.begin() + slot + 1, m_items.end(), m_items.begin() + slot);
    m_items.back() = kEmptySlot;
}

int ReadyGameInfo::getChooseItemId(int slot) const
{
    if (slot < 0 || slot >= kItemSlots)
        return kEmptySlot;
    return m_items[static_cast<size_t>(slot)];
}

bool ReadyGameInfo::isChosenItem(int itemId) const
{
    // Without the first test, asking for -1 would match a free slot.
    return itemId != kEmptySlot && std::find(m_items.begin(), m_items.end(), itemId) != m_items.end();
}

bool ReadyGameInfo::hasEmptySlot() const
{
    return std::find(m_items.begin(), m_items.end(), kEmptySlot) != m_items.end();
}

void ReadyGameInfo::saveData() const
{
    storeData();
    SecurePref::sharedInstance()->flush();
}

void ReadyGameInfo::storeData() const
{
    std::string items;
    for (int16_t id : m_items) {
        // The first free slot ends the list, so {4, 2, -1, -1} is stored as "4,2".
        if (id == kEmptySlot)
            break;
        if (!items.empty())
            items += ',';
        items += std::to_string(id);
    }
    SecurePref* store = SecurePref::sharedInstance();
    store->setIntegerForKey(kKeyMode, m_mode);
    store->setIntegerForKey(kKeyLevel, m_level);
    store->setIntegerForKey(kKeyStage, m_stage);
    store->setStringForKey(kKeyItems, items);
}

void ReadyGameInfo::loadData()
{
    SecurePref* store = SecurePref::sharedInstance();
    const int mode = store->getIntegerForKey(kKeyMode, 0);
    m_mode = isValidGameMode(mode) ? static_cast<GameMode>(mode) : GAMEMODE_EASY;
    // Bounded as read, so that the flat level number and the last-stage test cannot overflow: a level up to the
    // one after the last, which a won stage holds until the play screen moves on, and a stage within any table.
    m_level = std::clamp(store->getIntegerForKey(kKeyLevel, 0), 0, kLevelsPerStage + 1);
    m_stage = std::clamp(store->getIntegerForKey(kKeyStage, 0), 0, MissionInfo::kMaxStages - 1);
    clearChooseItems();
    const std::string items = store->getStringForKey(kKeyItems, "");
    // A damaged store must not hand the rule bodies an id outside the item table.
    for (int piece = 0, slot = 0; slot < kItemSlots; ++piece) {
        const std::string text = StringUtil::getStringTok(items, ",", piece);
        if (text.empty())
            break;
        const int id = std::atoi(text.c_str());
        // An unknown id uses up a piece but no slot, so the list stays packed.
        if (findItemInfo(id))
            m_items[static_cast<size_t>(slot++)] = static_cast<int16_t>(id);
    }
}
