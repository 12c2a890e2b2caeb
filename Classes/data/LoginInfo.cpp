/*
 * Keeps the player's login state and fills it from the server's replies. The member id is restored
 * from the preference store on first use and passed on to the host; a begin-game reply then
 * replaces the flags, lists and statistics. The day code kept by updateCurrentDay is what
 * needRestart compares with the clock.
 */
#include "Classes/data/LoginInfo.h"

#include "Classes/data/JsonField.h"
#include "Classes/data/SecurePref.h"
#include "engine/platform/Clock.h"
#include "host/Host.h"

#include <string>

namespace {

constexpr const char* kMemberKey = "QXMemberUid";
constexpr const char* kDayKey = "V3_CurrentDay";

// Id 0 stands for no member and becomes an empty text.
std::string memberText(int uid)
{
    return uid == 0 ? std::string() : std::to_string(uid);
}

} // namespace

LoginInfo* LoginInfo::sharedInstance()
{
    static LoginInfo* info = new LoginInfo();
    return info;
}

LoginInfo::LoginInfo()
{
    m_memberUid = SecurePref::sharedInstance()->getIntegerForKey(kMemberKey, 0);
    currentHost().setMemberUid(memberText(m_memberUid));
    // Statistics exist from the start, because decreaseHeart uses m_stat without a null check.
    m_stat = std::make_unique<GameStat>();
}

void LoginInfo::login(int memberUid)
{
    m_memberUid = memberUid;
    SecurePref::sharedInstance()->setIntegerForKey(kMemberKey, memberUid);
    currentHost().setMemberUid(memberText(memberUid));
}

void LoginInfo::updateLoginInfo(const Json::Value& body)
{
    // A missing or mistyped flag compares unequal to 1 and so counts as 0.
    m_firstLogin = JsonField::wholeNumber(body, "isFirstLogin") == 1 ? 1 : 0;
    m_loginCount = JsonField::wholeNumber(body, "loginCnt").value_or(0);
    // A reply without statistics leaves the current ones in place.
    if (const Json::Value* stats = JsonField::object(body, "stats"))
        updateGameStat(*stats);
    // Indexing a non-object would throw in JsonCpp. A missing list arrives as null and empties the
    // kept one.
    updateMessageList(body.isObject() ? body["messageList"] : Json::Value());
    updateEventList(body.isObject() ? body["eventList"] : Json::Value());
}

void LoginInfo::updateGameStat(const Json::Value& stats)
{
    if (!stats.isObject() || stats.empty() || !GameStat::isUsableStats(stats))
        return;
    // The old object is destroyed here, so pointers from an earlier getGameStat call dangle.
    m_stat = std::make_unique<GameStat>(stats);
}

void LoginInfo::updateMessageList(const Json::Value& list)
{
    m_messages.clear();
    if (!list.isArray())
        return;
    // An item with missing fields is still added, with 0 and "" in their place.
    for (const Json::Value& item : list) {
        ServerMessage m;
        m.messageUid = JsonField::wholeNumber(item, "messageUid").value_or(0);
        m.type = JsonField::wholeNumber(item, "type").value_or(0);
        m.message = JsonField::text(item, "message").value_or("");
        m_messages.push_back(std::move(m));
    }
}

void LoginInfo::updateEventList(const Json::Value& list)
{
    m_events.clear();
    if (!list.isArray())
        return;
    for (const Json::Value& item : list) {
        ServerEvent e;
        e.eventUid = JsonField::wholeNumber(item, "eventUid").value_or(0);
        e.type = JsonField::wholeNumber(item, "type").value_or(0);
        // An address with a control character in it is no address: the event shows without that banner or link.
        e.bannerUrl = JsonField::address(item, "banner").value_or("");
        e.linkUrl = JsonField::address(item, "link").value_or("");
        m_events.push_back(std::move(e));
    }
}

const ServerEvent* LoginInfo::getEventItem(int index) const
{
    if (index < 0 || index >= getEventCount())
        return nullptr;
    return &m_events[static_cast<size_t>(index)];
}

// For 15 March 2024 this is 2 * 31 + 124 * 366 + 15 = 45461.
int LoginInfo::dayCodeOf(const std::tm& local)
{
    return local.tm_mon * 31 + local.tm_year * 366 + local.tm_mday;
}

int LoginInfo::dayCodeOf(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return dayCodeOf(local);
}

void LoginInfo::updateCurrentDay()
{
    m_dayCode = dayCodeOf(static_cast<std::time_t>(engine::wallClockSeconds()));
    SecurePref* store = SecurePref::sharedInstance();
    store->setIntegerForKey(kDayKey, m_dayCode);
    store->flush();
}

// Tests for inequality, not order, so a clock set back by a day also counts. Before
// updateCurrentDay has run, the kept code is 0.
bool LoginInfo::needRestart() const
{
    // The engine's wall clock, which a test can pin, so that the day change can be driven.
    return dayCodeOf(static_cast<std::time_t>(engine::wallClockSeconds())) != m_dayCode;
}
