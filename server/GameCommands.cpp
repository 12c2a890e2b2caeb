/*
 * Answers the game's commands with compact JSON, one at a time under a mutex. handle() passes the
 * command to dispatch(), which checks the data version and calls the handler; a handler reads its
 * plain form values first, then opens a Transaction, finds or creates the member by the hash of
 * the secret, changes and saves it, and commits. An exception on the way rolls the transaction
 * back and becomes an error reply. Sign-in grants stay in owed_grants until a later command shows
 * that the reply arrived, and the weekly marks written by setScore() feed the ranking queries.
 */
#include "server/GameCommands.h"

#include "server/Calendar.h"
#include "server/CommandError.h"
#include "server/Sha256.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <json/json.h>
#include <optional>

namespace tessarion::server {

/// A member as the database keeps it.
struct Member
{
    std::int64_t id = 0;
    std::string nickname;
    std::string nation;
    std::int64_t gem = 0;
    std::int64_t gold = 0;
    // In the order of kModeNames: easy, normal, hard, quest.
    std::array<std::int64_t, 4> levels{};
    // Sign-ins counted by startGame(), without repeats after a lost reply; 0 means the welcome
    // grant is still due.
    std::int64_t signIns = 0;
    // Days with a sign-in, not necessarily consecutive; the count picks the daily reward.
    std::int64_t loginDays = 0;
    // A yyyymmdd value from calendar::dayOf(); 0 before the first sign-in.
    std::int64_t lastLoginDay = 0;
};

namespace {

// Bounds what a request may send. With the largest gold pack on top the sum is 1003000000, still
// within an int; stored balances can grow past this bound and are held by capped().
constexpr std::int64_t kMaxBalance = 1000000000;
constexpr std::int64_t kMaxLevel = 9999;
constexpr std::int64_t kMaxScore = 2000000000;
constexpr std::int64_t kMaxDataVersion = INT_MAX;
constexpr std::int64_t kWelcomeGold = 5000;
constexpr std::int64_t kWelcomeGems = 5;
constexpr std::size_t kRankedPlaces = 100;
constexpr std::size_t kMaxOrderId = 128;

// One index runs through these names, kRankNames, Member::levels and the level columns, so their
// order must change together.
const std::array<const char*, 4> kModeNames = {"easy", "normal", "hard", "quest"};
const std::array<const char*, 4> kRankNames = {"easyRank", "normalRank", "hardRank", "questRank"};
// Stored in weekly_marks.kind; a changed text would no longer match the rows already written.
const char* const kScoreMark = "score";
const char* const kTurnMark = "turn";

/// The sandbox store's packs: what each product credits.
struct Pack
{
    const char* productId;
    std::int64_t gold;
    std::int64_t gems;
};
constexpr Pack kPacks[] = {
    {"qx_3000000gold", 3000000, 0}, {"qx_1000000gold", 1000000, 0}, {"qx_300000gold", 300000, 0},
    {"qx_100000gold", 100000, 0},   {"qx_100gems", 0, 100},         {"qx_30gems", 0, 30},
    {"qx_10gems", 0, 10},
};

// The numbers are the "type" values that GetRankings accepts.
enum class RankingType : int
{
    Level = 1,
    Score = 2,
    Turn = 3
};

std::string levelMark(int mode)
{
    // The mark kind for a mode, "level_easy" for mode 0. It is a weekly mark, separate from the
    // members column of the same name, and setScore() does not touch that column.
    return std::string("level_") + kModeNames[mode];
}

std::int64_t capped(std::int64_t value)
{
    // Keeps a balance within a 32-bit int: 2147483000 plus 3000000 becomes 2147483647. The sum is
    // made in 64 bits, so it does not wrap before the cut.
    return std::min<std::int64_t>(value, INT_MAX);
}

std::string compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

Json::Value reply(ErrorCode code, const std::string& message)
{
    Json::Value root(Json::objectValue);
    root["errorCode"] = static_cast<int>(code);
    root["errorMsg"] = validUtf8(message); // a message may quote the request, which need not be UTF-8
    // An error carries an empty object too, so "body" is present in each reply.
    root["body"] = Json::Value(Json::objectValue);
    return root;
}

Json::Value success(Json::Value body)
{
    Json::Value root = reply(ErrorCode::Ok, "OK");
    root["body"] = std::move(body);
    return root;
}

std::optional<std::string> optionalNickname(const FormInput& form)
{
    // A name that shows nothing (one registered before such names were refused) takes the player in unnamed.
    auto nickname = form.firstText("nickname");
    if (!nickname || !hasVisibleCharacter(*nickname))
        return std::nullopt;
    // A name with something visible must still pass the full check, so a bad one fails the command
    // instead of being dropped.
    return checkedNickname(*nickname);
}

std::array<std::int64_t, 4> requiredLevels(const FormInput& form)
{
    std::array<std::int64_t, 4> levels{};
    for (int mode = 0; mode < 4; ++mode)
        levels[mode] = form.requiredNumber(kModeNames[mode], kMaxLevel);
    return levels;
}

const Pack& packOf(const std::string& productId)
{
    for (const auto& pack : kPacks)
        if (productId == pack.productId)
            return pack;
    // The match is exact. The returned reference points into the constant table and stays valid
    // after the call.
    throw CommandError(ErrorCode::UnknownProduct, "This item is not sold in the shop.");
}

std::string checkedOrderId(const std::string& text)
{
    bool ok = !text.empty() && text.size() <= kMaxOrderId;
    // Printable ASCII without the space. A byte of 0x80 or more fails whether char is signed
    // (below the space) or unsigned (above 0x7F).
    for (char c : text)
        ok = ok && c > ' ' && c < 0x7F;
    if (!ok)
        throw CommandError(ErrorCode::BadValue, "The purchase could not be read.");
    return text;
}

Member readMember(Statement& s)
{
    // The column numbers follow the SELECT in memberOf(), with the four levels at 5 to 8; change
    // both together.
    Member m;
    m.id = s.integer(0);
    m.nickname = s.text(1);
    m.nation = s.text(2);
    m.gem = s.integer(3);
    m.gold = s.integer(4);
    for (int i = 0; i < 4; ++i)
        m.levels[i] = s.integer(5 + i);
    m.signIns = s.integer(9);
    m.loginDays = s.integer(10);
    m.lastLoginDay = s.integer(11);
    return m;
}

struct RankedEntry
{
    std::int64_t memberId;
    std::string nickname;
    std::string nation;
    std::int64_t value;
};

/// The first `places` members of one weekly board, best first. Members tied at the last place are cut off with the
/// rest: of equal values, the one reached first (on the level board, the older member) comes first.
std::vector<RankedEntry> rankedBoard(Database& db, std::int64_t week, const std::string& mark, std::size_t places)
{
    // Level boards rank the player level of everyone who played this week; the others rank the week's mark.
    const char* markSql = R"sql(
        SELECT w.member_id, m.nickname, m.nation, w.value
        FROM weekly_marks w JOIN members m ON m.id = w.member_id
        WHERE w.week = ?1 AND w.kind = ?2
        ORDER BY w.value DESC, w.reached_at, w.member_id LIMIT ?3)sql";
    // Any mark of the week counts as having played. The value is the same sum as in statsOf():
    // levels 3, 2, 0 and 1 give 7. There is no ?2 here, and the limit stays ?3 so that one bind
    // below serves both queries.
    const char* levelSql = R"sql(
        SELECT m.id, m.nickname, m.nation, 1 + m.level_easy + m.level_normal + m.level_hard + m.level_quest AS value
        FROM members m WHERE EXISTS (SELECT 1 FROM weekly_marks w WHERE w.member_id = m.id AND w.week = ?1)
        ORDER BY value DESC, m.id LIMIT ?3)sql";
    // An empty mark stands for the level board.
    Statement s(db, mark.empty() ? levelSql : markSql);
    s.bind(1, week);
    if (!mark.empty())
        s.bind(2, mark);
    s.bind(3, static_cast<std::int64_t>(places));
    std::vector<RankedEntry> board;
    while (s.step())
        board.push_back({s.integer(0), s.text(1), s.text(2), s.integer(3)});
    return board;
}

/// The member's rank and value on a board; rank 0 when the member has no place on it this week.
std::pair<std::int64_t, std::int64_t> placeOf(Database& db, std::int64_t memberId, std::int64_t week,
                                              const std::string& mark)
{
    // The rank is one more than the number of members with a strictly higher value, so equals
    // share a rank: 50, 40, 40, 30 rank 1, 2, 2, 4. The conditions must stay in step with those of
    // rankedBoard().
    const char* ownSql = mark.empty()
                             ? "SELECT 1 + level_easy + level_normal + level_hard + level_quest FROM members m "
                               "WHERE id = ?1 AND EXISTS (SELECT 1 FROM weekly_marks w WHERE w.member_id = m.id "
                               "AND w.week = ?2)"
                             : "SELECT value FROM weekly_marks WHERE member_id = ?1 AND week = ?2 AND kind = ?3";
    Statement own(db, ownSql);
    own.bind(1, memberId).bind(2, week);
    if (!mark.empty())
        own.bind(3, mark);
    if (!own.step())
        return {0, 0};
    const std::int64_t value = own.integer(0);
    const char* aheadSql =
        mark.empty() ? "SELECT COUNT(*) FROM members m WHERE 1 + level_easy + level_normal + level_hard + level_quest "
                       "> ?1 AND EXISTS (SELECT 1 FROM weekly_marks w WHERE w.member_id = m.id AND w.week = ?2)"
                     : "SELECT COUNT(*) FROM weekly_marks WHERE value > ?1 AND week = ?2 AND kind = ?3";
    Statement ahead(db, aheadSql);
    // Parameter 1 is now the value to beat, where the first query had the member id there.
    ahead.bind(1, value).bind(2, week);
    if (!mark.empty())
        ahead.bind(3, mark);
    // COUNT(*) gives one row even when nobody is ahead, so the result needs no test.
    ahead.step();
    return {1 + ahead.integer(0), value};
}

/// What one sign-in added to the balances it started from, and whether it was the day's first.
struct Grants
{
    std::int64_t gem = 0;
    std::int64_t gold = 0;
    bool firstOfDay = false;

    // A day's first sign-in counts even if it added nothing, so that a repeated request is still
    // told it was the first.
    bool any() const { return gem != 0 || gold != 0 || firstOfDay; }
};

/// The grants of a member's last sign-in, with the balances that request sent (or the server's, when it sent none),
/// kept until a later request shows that the game stored the reply.
struct Owed
{
    // Compared with the balances of the next StartGame: if they are unchanged, the reply is taken
    // as lost.
    std::int64_t baseGem = 0;
    std::int64_t baseGold = 0;
    Grants grants;
};

std::optional<Owed> owedTo(Database& db, std::int64_t memberId)
{
    Statement s(db, "SELECT base_gem, base_gold, gem, gold, first_login FROM owed_grants WHERE member_id = ?1");
    s.bind(1, memberId);
    if (!s.step())
        return std::nullopt;
    return Owed{s.integer(0), s.integer(1), {s.integer(2), s.integer(3), s.integer(4) != 0}};
}

void setOwed(Database& db, std::int64_t memberId, const std::optional<Owed>& owed)
{
    if (!owed) {
        // None deletes the row; deleting a row that is not there does no harm.
        Statement(db, "DELETE FROM owed_grants WHERE member_id = ?1").bind(1, memberId).run();
        return;
    }
    // member_id is the primary key, so REPLACE keeps one row per member and the newest grants win.
    // The member must already be in members, or the foreign key fails.
    Statement s(db, "INSERT OR REPLACE INTO owed_grants (member_id, base_gem, base_gold, gem, gold, first_login) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.bind(1, memberId).bind(2, owed->baseGem).bind(3, owed->baseGold).bind(4, owed->grants.gem);
    s.bind(5, owed->grants.gold).bind(6, std::int64_t{owed->grants.firstOfDay ? 1 : 0}).run();
}

} // namespace

GameCommands::GameCommands(const std::string& databasePath, StageTables tables, EventList events, Clock clock)
    : m_db(databasePath), m_tables(std::move(tables)), m_events(std::move(events)), m_clock(std::move(clock))
{
}

std::string GameCommands::handle(const std::string& command, const FormInput& form)
{
    // Held for the whole command, because all commands share one connection and a second BEGIN
    // inside an open transaction would fail.
    std::lock_guard lock(m_mutex);
    try {
        // The reply is turned to text inside the try block, so a failure there is answered as
        // well.
        return compact(dispatch(command, form));
    } catch (const CommandError& e) {
        // CommandError is itself a std::exception, so it has to be caught first to keep its code.
        // The handler's Transaction has already rolled back by now.
        return compact(reply(e.code(), e.what()));
    } catch (const std::exception& e) {
        // The cause goes to the log, while the player gets a general message with the code for a
        // retry.
        std::fprintf(stderr, "tessarion-server: %s failed: %s\n", command.c_str(), e.what());
        return compact(reply(ErrorCode::Busy, "The server is busy. Please try again."));
    }
}

std::string GameCommands::errorText(ErrorCode code, const std::string& message)
{
    // Gives an error the same shape as handle() does, without the lock or the database.
    return compact(reply(code, message));
}

Json::Value GameCommands::dispatch(const std::string& command, const FormInput& form)
{
    using Handler = Json::Value (GameCommands::*)(const FormInput&);
    struct Route
    {
        const char* name;
        Handler handler;
    };
    // A null handler marks a command that is answered by the version check alone.
    static const Route routes[] = {
        {"GetRawData", &GameCommands::getRawData},
        {"CheckServer", nullptr},
        {"RegisterMember", &GameCommands::registerMember},
        {"StartGame", &GameCommands::startGame},
        {"GetMyRanking", &GameCommands::getMyRanking},
        {"GetRankings", &GameCommands::getRankings},
        {"SetScore", &GameCommands::setScore},
        {"SyncPurchaseInfo", &GameCommands::syncPurchaseInfo},
    };
    const Route* route = nullptr;
    for (const auto& r : routes)
        if (command == r.name)
            route = &r;
    if (!route)
        throw CommandError(ErrorCode::UnknownCommand, "The server does not know this request.");
    // Goes ahead of the version check, since a game with old tables needs this command to get the
    // new ones.
    if (route->handler == &GameCommands::getRawData)
        return getRawData(form);

    // Any difference, older or newer, is refused before the member is touched. A request without
    // the field fails as a missing value.
    if (form.requiredNumber("dataVersion", kMaxDataVersion) != m_tables.dataVersion()) {
        Json::Value old = reply(ErrorCode::OldDataVersion, "The game data has been updated.");
        old["dataVersion"] = static_cast<Json::Int64>(m_tables.dataVersion());
        return old;
    }
    if (!route->handler)
        return success(Json::Value(Json::objectValue));
    return (this->*route->handler)(form);
}

Json::Value GameCommands::getRawData(const FormInput& form)
{
    const std::string type = form.requiredText("type");
    Json::Value body(Json::objectValue);
    std::size_t start = 0;
    for (;;) {
        // Splits on commas: in "mission,item" the first comma is at 7, so the parts are "mission"
        // and, from 8, "item". A trailing comma leaves an empty part, which is refused as an
        // unknown table.
        const auto comma = type.find(',', start);
        const std::string part = type.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        Json::Value raws(Json::arrayValue);
        const std::vector<std::string>* rows = part == "mission"  ? &m_tables.missionRows()
                                               : part == "reward" ? &m_tables.rewardRows()
                                                                  : nullptr;
        if (!rows && part != "item")
            throw CommandError(ErrorCode::BadValue, "The server has no table named \"" + part + "\".");
        // Items are priced by the game itself; the server sends their section empty.
        for (const auto& row : rows ? *rows : std::vector<std::string>{}) {
            Json::Value element(Json::objectValue);
            element["data"] = row;
            raws.append(element);
        }
        // Keyed by name, so a table asked for twice appears once.
        body[part]["raws"] = raws;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    Json::Value root = success(body);
    // Stands at the top level beside "errorCode", as in the old-version reply; later commands have
    // to send this number.
    root["dataVersion"] = static_cast<Json::Int64>(m_tables.dataVersion());
    return root;
}

// Finds the member by the hash of the secret, or inserts one. Call it inside a Transaction, so
// that a new row goes away again if the command fails later.
Member GameCommands::memberOf(const FormInput& form)
{
    const auto secret = form.text("secret");
    // Read with text() so that a missing secret gets the same answer as a malformed one, not the
    // missing-value message.
    if (!secret)
        throw CommandError(ErrorCode::BadSecret, "This device could not be recognised. Please restart the game.");
    const std::string hash = sha256Hex(checkedSecret(*secret));
    const std::string nation = nationOfRegion(form.text("region").value_or(""));

    Statement find(m_db, "SELECT id, nickname, nation, gem, gold, level_easy, level_normal, level_hard, level_quest, "
                         "sign_ins, login_days, last_login_day FROM members WHERE secret_hash = ?1");
    find.bind(1, hash);
    if (find.step()) {
        Member m = readMember(find);
        // A request without a usable region keeps the stored nation. The change is in memory until
        // the caller runs save().
        if (!nation.empty())
            m.nation = nation;
        return m;
    }
    // A secret the server has not seen: the game registers once only, so this is a player whose record was lost.
    Member m;
    m.nickname = optionalNickname(form).value_or("");
    m.nation = nation;
    // The balances are taken from the request, or 0 when it has none. Levels and sign-in counts
    // start at 0, in the struct as in the column defaults, so a later StartGame gives this member
    // the welcome grant.
    m.gem = form.number("gem", kMaxBalance).value_or(0);
    m.gold = form.number("gold", kMaxBalance).value_or(0);
    Statement insert(m_db,
                     "INSERT INTO members (secret_hash, nickname, nation, gem, gold) VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, hash).bind(2, m.nickname).bind(3, m.nation).bind(4, m.gem).bind(5, m.gold).run();
    m.id = m_db.lastInsertId();
    return m;
}

Member GameCommands::signedInMember(const FormInput& form)
{
    Member m = memberOf(form);
    // A command that comes through here is taken as proof that the game has its last sign-in
    // reply, so nothing is owed any more. The deletion belongs to the caller's transaction and is
    // undone with it.
    setOwed(m_db, m.id, std::nullopt);
    return m;
}

void GameCommands::save(const Member& m)
{
    // Writes back all columns except the secret's hash, so the member must have been read in the
    // same transaction; an older copy would overwrite newer values.
    Statement update(m_db, "UPDATE members SET nickname = ?2, nation = ?3, gem = ?4, gold = ?5, level_easy = ?6, "
                           "level_normal = ?7, level_hard = ?8, level_quest = ?9, sign_ins = ?10, login_days = ?11, "
                           "last_login_day = ?12 WHERE id = ?1");
    update.bind(1, m.id).bind(2, m.nickname).bind(3, m.nation).bind(4, m.gem).bind(5, m.gold);
    // Parameters 6 to 9, in the order of the level columns above.
    for (int i = 0; i < 4; ++i)
        update.bind(6 + i, m.levels[i]);
    update.bind(10, m.signIns).bind(11, m.loginDays).bind(12, m.lastLoginDay).run();
}

Json::Value GameCommands::statsOf(const Member& m) const
{
    Json::Value stats(Json::objectValue);
    stats["nickname"] = m.nickname;
    // The player level starts at 1. The ranking queries repeat this sum in SQL and must change
    // with it.
    stats["level"] = static_cast<Json::Int64>(1 + m.levels[0] + m.levels[1] + m.levels[2] + m.levels[3]);
    stats["gem"] = static_cast<Json::Int64>(m.gem);
    stats["gold"] = static_cast<Json::Int64>(m.gold);
    stats["nowTime"] = static_cast<Json::Int64>(m_clock());
    return stats;
}

Json::Value GameCommands::myRanking(std::int64_t memberId, std::int64_t week)
{
    Json::Value ranks(Json::objectValue);
    // One rank for each mode's weekly mark, 0 where the member has none. Marks written earlier in
    // the same transaction are already counted.
    for (int mode = 0; mode < 4; ++mode)
        ranks[kRankNames[mode]] = static_cast<Json::Int64>(placeOf(m_db, memberId, week, levelMark(mode)).first);
    return ranks;
}

Json::Value GameCommands::registerMember(const FormInput& form)
{
    // Checked before the transaction opens; a missing nickname becomes an empty one and is refused
    // with the same message.
    const std::string nickname = checkedNickname(form.firstText("nickname").value_or(""));
    Transaction t(m_db);
    // A known secret gives the existing member, so registering again renames it and returns the
    // same id. This does not go through signedInMember(), so owed grants stay.
    Member m = memberOf(form);
    m.nickname = nickname;
    save(m);
    t.commit();
    Json::Value body(Json::objectValue);
    body["memberUid"] = static_cast<Json::Int64>(m.id);
    return success(body);
}

Json::Value GameCommands::startGame(const FormInput& form)
{
    const auto gem = form.number("gem", kMaxBalance);
    const auto gold = form.number("gold", kMaxBalance);
    const auto levels = requiredLevels(form);
    const std::int64_t today = calendar::dayOf(m_clock());

    Transaction t(m_db);
    Member m = memberOf(form);
    m.levels = levels;
    // The game takes the balances of a reply only once it has stored them, and sends them with its next request.
    // One killed before that sends the balances of the granting request again (or none, when it has stored no
    // balance yet): what that sign-in granted is still owed to it, and it is answered as it was then, with no
    // new sign-in counted (on a later day, that day's reward joins what is owed). Any other balances show a game
    // that kept the reply, and go as they are.
    const std::optional<Owed> owed = owedTo(m_db, m.id);
    // An absent balance falls back to the base and so counts as unchanged. Say a new member sends
    // no balances and the day's reward is 1000 gold: the bases are 0 and 0, the grants 5 gems and
    // 6000 gold. The same request again matches and gets the same answer; one sending 5 and 6000
    // does not match and is a new sign-in.
    const bool replyLost =
        owed && gem.value_or(owed->baseGem) == owed->baseGem && gold.value_or(owed->baseGold) == owed->baseGold;
    // A new sign-in starts from the balances sent, or from the server's when none came.
    Owed granted = replyLost ? *owed : Owed{gem.value_or(m.gem), gold.value_or(m.gold), {}};
    if (!replyLost) {
        // The welcome grant comes with the first counted sign-in; a repeat finds it in the owed
        // grants instead.
        if (m.signIns == 0) {
            granted.grants.gem += kWelcomeGems;
            granted.grants.gold += kWelcomeGold;
        }
        ++m.signIns;
    }
    if (m.lastLoginDay != today) {
        m.lastLoginDay = today;
        // Counted up before the lookup, so the first day asks for the reward of day 1.
        ++m.loginDays;
        const DailyReward& reward = m_tables.rewardOfDay(m.loginDays);
        (reward.kind == RewardKind::Gold ? granted.grants.gold : granted.grants.gem) += reward.amount;
        granted.grants.firstOfDay = true;
    }
    // Built from the base and the total grants, not added to the stored balance, so answering a
    // lost reply again does not credit it twice.
    m.gem = capped(granted.baseGem + granted.grants.gem);
    m.gold = capped(granted.baseGold + granted.grants.gold);
    save(m);
    // A sign-in that granted nothing clears the row, leaving nothing to repeat.
    setOwed(m_db, m.id, granted.grants.any() ? std::optional(granted) : std::nullopt);
    t.commit();

    Json::Value body(Json::objectValue);
    // Taken from the grants, not from today's test, so a repeat on the same day still reports the
    // first login.
    body["isFirstLogin"] = granted.grants.firstOfDay ? 1 : 0;
    body["loginCnt"] = static_cast<Json::Int64>(m.loginDays);
    body["stats"] = statsOf(m);
    body["messageList"] = Json::Value(Json::arrayValue);
    Json::Value events(Json::arrayValue);
    for (const auto& notice : m_events.notices()) {
        Json::Value e(Json::objectValue);
        e["eventUid"] = notice.id;
        e["type"] = notice.type;
        e["banner"] = m_bannerBase + notice.bannerFile;
        e["link"] = notice.link;
        events.append(e);
    }
    body["eventList"] = events;
    return success(body);
}

Json::Value GameCommands::getMyRanking(const FormInput& form)
{
    Transaction t(m_db);
    const Member m = signedInMember(form);
    // Needed although the command only reads rankings: the request may have brought a new nation.
    save(m);
    Json::Value body(Json::objectValue);
    body["myRanking"] = myRanking(m.id, calendar::weekOf(m_clock()));
    t.commit();
    return success(body);
}

Json::Value GameCommands::getRankings(const FormInput& form)
{
    // The reader limits the number to 0 to 3, and the test below then removes 0.
    const auto type = static_cast<RankingType>(form.requiredNumber("type", 3));
    if (type != RankingType::Level && type != RankingType::Score && type != RankingType::Turn)
        throw CommandError(ErrorCode::BadNumber, "The value \"type\" is not a number from 1 to 3.");
    // Worked out once, so the rank, the list and the dates shown belong to the same week even if
    // it turns meanwhile.
    const std::int64_t week = calendar::weekOf(m_clock());
    const std::string mark = type == RankingType::Score ? kScoreMark : type == RankingType::Turn ? kTurnMark : "";

    Transaction t(m_db);
    const Member m = signedInMember(form);
    save(m);
    // Read in the same transaction as the list, so both reflect the same marks.
    const auto [rank, value] = placeOf(m_db, m.id, week, mark);
    Json::Value list(Json::arrayValue);
    for (const auto& e : rankedBoard(m_db, week, mark, kRankedPlaces)) {
        Json::Value entry(Json::objectValue);
        entry["score"] = static_cast<Json::Int64>(e.value);
        entry["nickname"] = e.nickname;
        entry["nation"] = e.nation;
        list.append(entry);
    }
    t.commit();

    Json::Value body(Json::objectValue);
    body["myRank"] = static_cast<Json::Int64>(rank);
    body["myScore"] = static_cast<Json::Int64>(value);
    body["beginDate"] = calendar::weekBeginDate(week);
    body["endDate"] = calendar::weekEndDate(week);
    body["rankList"] = list;
    return success(body);
}

Json::Value GameCommands::setScore(const FormInput& form)
{
    // The values are checked and collected before the transaction opens. Fields that are absent
    // are left out, so a request may report a single mark.
    std::vector<std::pair<std::string, std::int64_t>> marks;
    if (auto high = form.number("high", kMaxScore))
        marks.emplace_back(kScoreMark, *high);
    if (auto move = form.number("move", kMaxScore))
        marks.emplace_back(kTurnMark, *move);
    for (int mode = 0; mode < 4; ++mode)
        if (auto level = form.number(kModeNames[mode], kMaxLevel))
            marks.emplace_back(levelMark(mode), *level);
    // One reading of the clock serves both the week and the time reached.
    const std::int64_t now = m_clock();
    const std::int64_t week = calendar::weekOf(now);

    Transaction t(m_db);
    const Member m = signedInMember(form);
    save(m);
    // A mark only ever rises within its week; the first to reach a value keeps the place ahead of later equals.
    for (const auto& [kind, value] : marks) {
        if (value == 0)
            continue; // nothing to rank: the game reports only what beat its last mark
        // With 1200 stored, a report of 1500 replaces the value and its time, while 1200 or 900
        // changes neither. Keeping the time on an equal report preserves the place among ties.
        Statement s(m_db, R"sql(
            INSERT INTO weekly_marks (member_id, week, kind, value, reached_at) VALUES (?1, ?2, ?3, ?4, ?5)
            ON CONFLICT (member_id, week, kind) DO UPDATE SET value = excluded.value, reached_at = excluded.reached_at
            WHERE excluded.value > weekly_marks.value)sql");
        s.bind(1, m.id).bind(2, week).bind(3, kind).bind(4, value).bind(5, now).run();
    }
    Json::Value body(Json::objectValue);
    // Ranked after the marks are written, so the reply already includes them.
    body["myRanking"] = myRanking(m.id, week);
    t.commit();
    return success(body);
}

Json::Value GameCommands::syncPurchaseInfo(const FormInput& form)
{
    const auto gem = form.number("gem", kMaxBalance);
    const auto gold = form.number("gold", kMaxBalance);
    const auto levels = requiredLevels(form);
    const std::string orderId = checkedOrderId(form.requiredText("orderId"));
    const std::string productId = form.requiredText("itemId");
    // An unknown product fails here, before the member is looked up.
    const Pack& pack = packOf(productId);

    Transaction t(m_db);
    Member m = signedInMember(form);
    // The order id is the key that stops a second credit when the game sends the same purchase
    // again.
    Statement known(m_db, "SELECT member_id, product_id, reply FROM purchases WHERE order_id = ?1");
    known.bind(1, orderId);
    if (known.step()) {
        // A repeat must come from the same member for the same product.
        if (known.integer(0) != m.id || known.text(1) != productId)
            throw CommandError(ErrorCode::OrderConflict, "This purchase has already been used.");
        // The stored body goes out again with the balances of the first answer, and nothing is
        // credited. Without a commit the transaction ends in a rollback.
        Json::Value body;
        Json::Reader().parse(known.text(2), body);
        return success(body);
    }
    // The pack goes on top of the balance sent: 2500 gold with the 100000 gold pack gives 102500.
    // Without a sent balance the server's own is used.
    m.gem = capped(gem.value_or(m.gem) + pack.gems);
    m.gold = capped(gold.value_or(m.gold) + pack.gold);
    m.levels = levels;
    save(m);
    Json::Value body(Json::objectValue);
    body["stats"] = statsOf(m);
    Statement record(m_db, "INSERT INTO purchases (order_id, member_id, product_id, reply, bought_at) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)");
    // Recorded in the same transaction as the credit, so an order is either credited and known or
    // neither. The text kept is the body returned below.
    record.bind(1, orderId).bind(2, m.id).bind(3, productId).bind(4, compact(body)).bind(5, m_clock()).run();
    t.commit();
    return success(body);
}

} // namespace tessarion::server
