#pragma once

#include "Classes/data/GameStat.h"
#include "Classes/data/ServerEvent.h"
#include "Classes/data/ServerMessage.h"

#include <json/value.h>

#include <ctime>
#include <memory>
#include <vector>

/// The player's account as the game knows it: the member id the server knows the player by, what the last
/// begin-game reply said about this login, today's day code, and the statistics. Holders of the statistics read
/// them through `getGameStat()` each time, since a reply replaces them as a whole.
class LoginInfo
{
public:
    static LoginInfo* sharedInstance();

    int getFirstLogin() const { return m_firstLogin; }
    void setFirstLogin(int first) { m_firstLogin = first; }
    int getLoginCount() const { return m_loginCount; }
    void setLoginCount(int count) { m_loginCount = count; }

    GameStat* getGameStat() { return m_stat.get(); }
    int getMemberUid() const { return m_memberUid; }
    /// Keeps and stores the member id (unflushed) and tells the host.
    void login(int memberUid);

    /// Reads a begin-game reply body: login flags, statistics, messages and events.
    void updateLoginInfo(const Json::Value& body);
    /// Replaces the statistics from a reply's statistics object; one without whole-number gems and gold is
    /// ignored like an empty one.
    void updateGameStat(const Json::Value& stats);
    void updateMessageList(const Json::Value& list);
    void updateEventList(const Json::Value& list);

    const std::vector<ServerMessage>& getMessages() const { return m_messages; }
    int getEventCount() const { return static_cast<int>(m_events.size()); }
    /// The event at an index, or nullptr outside the list.
    const ServerEvent* getEventItem(int index) const;

    /// Keeps today's day code, stores it and flushes.
    void updateCurrentDay();
    /// True when the date has changed since the kept day code.
    bool needRestart() const;
    int getCurrentDay() const { return m_dayCode; }
    /// The day code of a moment in local time: month (from 0) × 31 + years since 1900 × 366 + day of month.
    static int dayCodeOf(std::time_t moment);
    static int dayCodeOf(const std::tm& local);

    bool decreaseHeart() { return m_stat->decreaseHeart(); }
    /// Takes a heart for a game about to start, stored with the new game's save (see
    /// `GameStat::changeForSavedGame`).
    bool decreaseHeartForNewGame()
    {
        bool paid = false;
        m_stat->changeForSavedGame([&] { paid = m_stat->decreaseHeart(); });
        return paid;
    }

private:
    LoginInfo();

    int m_firstLogin = 0;
    int m_loginCount = 0;
    std::unique_ptr<GameStat> m_stat;
    std::vector<ServerMessage> m_messages;
    std::vector<ServerEvent> m_events;
    int m_memberUid = 0;
    int m_dayCode = 0;
};
