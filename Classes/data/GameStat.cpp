/*
 * Holds the player's numbers in memory and mirrors them to the preference store. One constructor
 * starts from the store, the other from a server reply, and both take hearts, charge time and
 * ranks from the device through loadDeviceFields. The setters of numbers end in saveGameStat,
 * which writes the stored fields together and flushes unless the flush is held. Hearts refill
 * without a timer: checkChargeTime works out what is due when it is asked.
 */
#include "Classes/data/GameStat.h"

#include "Classes/data/JsonField.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StringUtil.h"
#include "host/Host.h"

#include <algorithm>
#include <cstdint>

namespace {

// Both tables are indexed by GameMode, so their order must follow the enum.
constexpr const char* kRankKeys[kGameModeCount] = {"ST_Rank0", "ST_Rank1", "ST_Rank2", "ST_Rank3"};
constexpr const char* kRankMembers[kGameModeCount] = {"easyRank", "normalRank", "hardRank", "questRank"};
// Differs from the stored 0 and 1, so that "not decided yet" is not taken for "shut".
constexpr int kQuestUndecided = -1;

SecurePref& store()
{
    return *SecurePref::sharedInstance();
}

} // namespace

GameStat::GameStat()
{
    SecurePref& s = store();
    // Read before the save below stores true: on a first start this object answers false, and the
    // next start reads true.
    m_hasGameStat = s.getBoolForKey("ST_HasGameStat", false);
    m_nickname = s.getStringForKey("ST_Nickname", "");
    m_level = s.getIntegerForKey("ST_Level", 0);
    m_gems = s.getIntegerForKey("ST_Gem", 0);
    m_gold = s.getIntegerForKey("ST_GoldCount", 0);
    loadDeviceFields();
    saveGameStat();
}

GameStat::GameStat(const Json::Value& stats)
{
    m_hasGameStat = true;
    m_nickname = JsonField::text(stats, "nickname").value_or("");
    m_level = JsonField::wholeNumber(stats, "level").value_or(0);
    m_gems = JsonField::wholeNumber(stats, "gem").value_or(0);
    m_gold = JsonField::wholeNumber(stats, "gold").value_or(0);
    m_serverTime = JsonField::wholeNumber(stats, "nowTime").value_or(0);
    // Belongs with the server time just read; serverNow measures from this pair, so changing one
    // alone shifts the clock.
    m_localTick = currentHost().getCurrentTick();
    // Loads the charge time that the next check limits. With nowTime 10000, a stored 15000 becomes
    // 11200, the wait for one heart.
    loadDeviceFields();
    // A charge time far ahead of the server's clock was taken from a clock that ran fast.
    if (static_cast<long long>(m_chargeTime) - m_serverTime > kHeartSeconds)
        m_chargeTime = m_serverTime + kHeartSeconds;
    store().flush();
    saveGameStat();
}

bool GameStat::isUsableStats(const Json::Value& stats)
{
    // Tests that the numbers are there, not their size: 0 gems is usable.
    return JsonField::wholeNumber(stats, "gem") && JsonField::wholeNumber(stats, "gold");
}

void GameStat::loadDeviceFields()
{
    SecurePref& s = store();
    m_hearts = std::clamp(s.getIntegerForKey("ST_RemainHeart", kMaxHearts), 0, kMaxHearts);
    m_chargeTime = s.getIntegerForKey("ST_ChargeTime", 0);
    m_questOpened = checkQuestOpen();
    for (int mode = 0; mode < kGameModeCount; ++mode)
        m_ranks[static_cast<size_t>(mode)] = s.getIntegerForKey(kRankKeys[mode], 0);
}

void GameStat::saveGameStat()
{
    SecurePref& s = store();
    s.setStringForKey("ST_Nickname", m_nickname);
    s.setIntegerForKey("ST_Level", m_level);
    s.setIntegerForKey("ST_Gem", m_gems);
    s.setIntegerForKey("ST_GoldCount", m_gold);
    for (int mode = 0; mode < kGameModeCount; ++mode)
        s.setIntegerForKey(kRankKeys[mode], m_ranks[static_cast<size_t>(mode)]);
    s.setIntegerForKey("ST_RemainHeart", m_hearts);
    s.setIntegerForKey("ST_ChargeTime", m_chargeTime);
    s.setIntegerForKey("ST_QuestOpened", m_questOpened ? 1 : 0);
    s.setBoolForKey("ST_HasGameStat", true);
    if (!m_holdFlush)
        s.flush();
}

void GameStat::setNickname(std::string nickname)
{
    // Changes memory only; the name reaches the store with the next saveGameStat.
    m_nickname = std::move(nickname);
}

void GameStat::setLevel(int level)
{
    setAndSave(m_level, level);
}

void GameStat::setGemCount(int gems)
{
    setAndSave(m_gems, gems);
}

void GameStat::setGoldCount(int gold)
{
    setAndSave(m_gold, gold);
}

void GameStat::setServerTime(int seconds)
{
    setAndSave(m_serverTime, seconds);
}

void GameStat::setLocalTick(int tick)
{
    setAndSave(m_localTick, tick);
}

void GameStat::setChargeTime(int seconds)
{
    setAndSave(m_chargeTime, seconds);
}

void GameStat::setQuestOpened(bool opened)
{
    setAndSave(m_questOpened, opened);
}

void GameStat::openQuestFor(int gems)
{
    // The balance is not looked at here, so the caller has to know that it covers the price.
    m_gems -= gems;
    m_questOpened = true;
    saveGameStat();
}

void GameStat::setRemainHeart(int hearts)
{
    m_hearts = std::clamp(hearts, 0, kMaxHearts);
    saveGameStat();
}

int GameStat::serverNow() const
{
    // Summed in 64 bits so that it cannot overflow. Server time 10000 taken at tick 500 gives
    // 10060 at tick 560.
    const int64_t now = int64_t{m_serverTime} + currentHost().getCurrentTick() - m_localTick;
    // The upper limit leaves room for six heart intervals, so adding kHeartSeconds to the result
    // stays within an int.
    return static_cast<int>(std::clamp<int64_t>(now, INT32_MIN, INT32_MAX - kHeartSeconds * kMaxHearts));
}

int GameStat::checkChargeTime()
{
    if (m_hearts >= kMaxHearts)
        return -1;
    const int now = serverNow();
    bool changed = false;
    // The charge time is when the next heart is due. With 3 hearts, charge time 1000 and now 2500,
    // it moves to 2200 and then 3400, giving 5 hearts and 900 seconds to wait. Whole steps keep
    // the part of a wait already served, and the heart limit ends the loop even for a very old
    // time.
    while (m_hearts < kMaxHearts && m_chargeTime < now) {
        m_chargeTime += kHeartSeconds;
        ++m_hearts;
        changed = true;
    }
    if (changed)
        saveGameStat();
    return m_hearts < kMaxHearts ? m_chargeTime - now : -1;
}

bool GameStat::decreaseHeart()
{
    // Comes first so that a heart already due can be spent, and so that wasFull sees the refilled
    // count.
    checkChargeTime();
    if (m_hearts <= 0)
        return false;
    const bool wasFull = m_hearts == kMaxHearts;
    setRemainHeart(m_hearts - 1);
    // Only leaving full hearts starts the clock: at 5000 the next heart is due at 6200. Below full
    // a wait is already running, and a restart would lengthen it.
    if (wasFull)
        setChargeTime(serverNow() + kHeartSeconds);
    return true;
}

bool GameStat::checkQuestOpen()
{
    SecurePref& s = store();
    // The first answer is stored even when it is no; while it stands, levels reached later are not
    // looked at.
    const int decided = s.getIntegerForKey("ST_QuestOpened", kQuestUndecided);
    if (decided != kQuestUndecided)
        return decided == 1;
    const bool open = s.getIntegerForKey(StringUtil::getFormatString("MyMissionLevel_%d", GAMEMODE_EASY), 0) >= 3 &&
                      s.getIntegerForKey(StringUtil::getFormatString("MyMissionLevel_%d", GAMEMODE_QUEST), 0) >= 1;
    s.setIntegerForKey("ST_QuestOpened", open ? 1 : 0);
    return open;
}

int GameStat::getGameRank(GameMode mode) const
{
    // An invalid mode gives 0 instead of reading outside the array.
    return isValidGameMode(mode) ? m_ranks[static_cast<size_t>(mode)] : 0;
}

void GameStat::updateGameRank(const Json::Value& ranks)
{
    // A rank missing from the reply keeps its value: with only "hardRank" present, index 2 alone
    // changes.
    for (int mode = 0; mode < kGameModeCount; ++mode)
        m_ranks[static_cast<size_t>(mode)] =
            JsonField::wholeNumber(ranks, kRankMembers[mode]).value_or(m_ranks[static_cast<size_t>(mode)]);
    saveGameStat();
}
