#pragma once

#include "server/CommandError.h"
#include "server/Database.h"
#include "server/EventList.h"
#include "server/FormInput.h"
#include "server/StageTables.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace Json {
class Value;
}

namespace tessarion::server {

struct Member;

/// The game's commands over one database: each request is checked whole, then carried out as one transaction, and
/// answered with the JSON reply the game reads ("errorCode", "errorMsg", "body"). Requests from several connections
/// take turns.
class GameCommands
{
public:
    using Clock = std::function<std::int64_t()>;

    GameCommands(const std::string& databasePath, StageTables tables, EventList events, Clock clock);

    /// Where banner pictures are served, ending in '/': "http://127.0.0.1:<port>/banners/".
    void setBannerBase(std::string base) { m_bannerBase = std::move(base); }

    /// The reply text to a command; never throws.
    std::string handle(const std::string& command, const FormInput& form);
    /// The reply text of a refused request.
    static std::string errorText(ErrorCode code, const std::string& message);

    const EventList& events() const { return m_events; }

private:
    Json::Value dispatch(const std::string& command, const FormInput& form);

    Json::Value getRawData(const FormInput& form);
    Json::Value registerMember(const FormInput& form);
    Json::Value startGame(const FormInput& form);
    Json::Value getMyRanking(const FormInput& form);
    Json::Value getRankings(const FormInput& form);
    Json::Value setScore(const FormInput& form);
    Json::Value syncPurchaseInfo(const FormInput& form);

    /// The member of the request's secret, taken in (with the nickname and balance sent) when the secret is new.
    Member memberOf(const FormInput& form);
    /// The member of a request that the game sends only after it has stored its sign-in's reply: what that
    /// sign-in granted is no longer owed.
    Member signedInMember(const FormInput& form);
    void save(const Member& member);
    Json::Value statsOf(const Member& member) const;
    Json::Value myRanking(std::int64_t memberId, std::int64_t week);

    Database m_db;
    StageTables m_tables;
    EventList m_events;
    Clock m_clock;
    std::string m_bannerBase;
    std::mutex m_mutex;
};

} // namespace tessarion::server
