#pragma once

#include "Classes/data/GameMode.h"

#include <json/value.h>

#include <array>
#include <string>

/// The player's statistics: nickname, level, gems, gold, hearts with their refill clock, whether quest play is
/// open, and the weekly ranks. Every change is written to the preference store and flushed at once.
///
/// Hearts (at most 6) come back one every 1200 s of the server clock, which is the server's last "nowTime"
/// moved on by the host's tick since then.
class GameStat
{
public:
    static constexpr int kMaxHearts = 6;
    static constexpr int kHeartSeconds = 1200;

    /// Statistics from the store (first start: the defaults), saved back at once.
    GameStat();
    /// Statistics from a server reply; hearts, charge time and ranks stay those of the device.
    explicit GameStat(const Json::Value& stats);
    /// True when a reply's statistics object may replace the statistics: whole-number "gem" and "gold".
    static bool isUsableStats(const Json::Value& stats);

    const std::string& getNickname() const { return m_nickname; }
    void setNickname(std::string nickname);
    bool getHasGameStat() const { return m_hasGameStat; }
    void setHasGameStat(bool has) { m_hasGameStat = has; }
    int getLevel() const { return m_level; }
    void setLevel(int level);
    int getGemCount() const { return m_gems; }
    void setGemCount(int gems);
    int getGoldCount() const { return m_gold; }
    void setGoldCount(int gold);
    int getRemainHeart() const { return m_hearts; }
    void setRemainHeart(int hearts);
    int getServerTime() const { return m_serverTime; }
    void setServerTime(int seconds);
    int getLocalTick() const { return m_localTick; }
    void setLocalTick(int tick);
    int getChargeTime() const { return m_chargeTime; }
    void setChargeTime(int seconds);
    bool getQuestOpened() const { return m_questOpened; }
    void setQuestOpened(bool opened);

    /// Opens quest play for `gems` gems, with one save, so that a game killed in between never keeps the
    /// gems spent and quest play shut.
    void openQuestFor(int gems);
    void saveGameStat();
    /// Runs `change` with the statistics written to the store but not flushed: the saved game's flush that
    /// follows carries them, so a kill between the two never keeps a price paid (or gold won) without the game
    /// it belongs to. For a heart and gold paid for a new game, a gem paid for a continue, a level's gold.
    template <class F> void changeForSavedGame(F change)
    {
        m_holdFlush = true;
        change();
        saveGameStat();
        m_holdFlush = false;
    }
    /// Refills hearts that are due; seconds until the next heart, or -1 when the hearts are full.
    int checkChargeTime();
    /// Takes one heart for a game; false when there is none.
    bool decreaseHeart();
    /// The server clock now.
    int serverNow() const;

    /// Whether quest play is open, decided once and stored (unflushed).
    static bool checkQuestOpen();

    int getGameRank(GameMode mode) const;
    /// Sets the four weekly ranks from "easyRank", "normalRank", "hardRank", "questRank" and saves.
    void updateGameRank(const Json::Value& ranks);

private:
    void loadDeviceFields();
    template <class T> void setAndSave(T& field, T value)
    {
        field = value;
        saveGameStat();
    }

    std::string m_nickname;
    bool m_hasGameStat = false;
    int m_level = 0;
    int m_gems = 0;
    int m_gold = 0;
    int m_hearts = kMaxHearts;
    int m_serverTime = 0;
    int m_localTick = 0;
    int m_chargeTime = 0;
    bool m_questOpened = false;
    bool m_holdFlush = false;
    std::array<int, kGameModeCount> m_ranks{};
};
