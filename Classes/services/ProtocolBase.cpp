/*
 * Runs one server command from request to reply. execute shows the loading overlay and sends the
 * command, or first fetches the game's raw data when no data version is stored, and then runs
 * again. onProtocolResult drops stale replies, waits out a minimum delay, and passes good replies
 * to the hooks and the delegate and failures to handleError. Each execute takes one hold on the
 * command and the end of that run gives one back, so the command stays alive while a reply is due.
 * The raw data is cached in SecurePref and shared by all commands.
 */
#include "Classes/services/ProtocolBase.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/services/ProtocolPopups.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "host/Host.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cstring>
#include <memory>

namespace {

constexpr const char* kDataVersionKey = "DataVersion_1";
constexpr const char* kRawDataKey = "GetRawData";
constexpr const char* kUpdateUrlKey = "V3_UpdateUrl";
constexpr const char* kRawDataCommand = "GetRawData";
constexpr const char* kRawDataTypes = "mission,item,reward";
constexpr const char* kDelayKey = "ProtocolBase.minDelay";

// The cached raw data has been parsed into the tables during this run.
bool rawDataLoaded = false;

std::optional<Json::Value> parseJson(const std::string& text)
{
    Json::CharReaderBuilder builder;
    // Limits nesting depth. JsonCpp throws when the limit is passed, which is why parse sits in a
    // try block and both kinds of failure end as nullopt.
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return value;
}

const Json::Value& member(const Json::Value& object, const char* name)
{
    // One shared null value stands for anything missing, so lookups can be nested without checks
    // between them. A found member is a reference into the object and lasts only as long as it
    // does.
    static const Json::Value none;
    if (!object.isObject())
        return none;
    const Json::Value* found = object.find(name, name + std::strlen(name));
    return found ? *found : none;
}

// A stage table the game can play from: an array with at least one stage record in it.
bool isUsableStageTable(const Json::Value& raws)
{
    // One readable record is enough: a table of three with only the last one valid passes, while
    // an empty array does not.
    if (!raws.isArray())
        return false;
    for (const Json::Value& element : raws) {
        const Json::Value& data = member(element, "data");
        if (data.isString() && MissionInfo::fromRecord(data.asString()))
            return true;
    }
    return false;
}

} // namespace

bool ProtocolBase::init(const std::string& command, engine::Node* parent)
{
    m_command = command;
    m_parent.reset(parent);
    return true;
}

void ProtocolBase::setProtocolParams(QXHttpRequest*) {}

// A subclass that returns false has its reply treated as kErrorBadReply, which offers a retry.
bool ProtocolBase::checkProtocolResult() const
{
    return true;
}

engine::Node* ProtocolBase::parent() const
{
    // Null when there is no layer; callers test for that before showing anything.
    return m_parent.get();
}

void ProtocolBase::hold()
{
    // A reference to itself, which keeps the command alive during a run even if nobody else holds
    // it.
    m_holds.emplace_back(this);
}

void ProtocolBase::letGo()
{
    if (m_holds.empty())
        return;
    // The last hold may be the last reference: let it go only after the vector is consistent.
    engine::RefPtr<ProtocolBase> last = std::move(m_holds.back());
    m_holds.pop_back();
}

void ProtocolBase::hideOverlay()
{
    if (!m_hideLoading)
        if (engine::Node* layer = parent())
            ProtocolPopups::current().hideLoading(*layer);
}

const Json::Value& ProtocolBase::field(const Json::Value& object, const char* name)
{
    return member(object, name);
}

void ProtocolBase::execute()
{
    hold();
    m_startTick = currentHost().getCurrentTick();
    m_request = nullptr;
    if (!m_hideLoading)
        if (engine::Node* layer = parent())
            ProtocolPopups::current().showLoading(*layer);
    // Must come before the version is read: an unusable cache resets the version to 0, which turns
    // this run into a fetch.
    loadGetRawData();

    const int version = SecurePref::sharedInstance()->getIntegerForKey(kDataVersionKey, 0);
    QXHttpRequest* request = nullptr;
    if (version != 0) {
        request = QXHttpRequest::create(m_command, this, &ProtocolBase::onProtocolResult);
        request->addPostParam("dataVersion", std::to_string(version));
    } else {
        request = QXHttpRequest::create(kRawDataCommand, this, &ProtocolBase::onGetRawDataResult);
    }
    // Identifies the current run; the reply handlers compare against it to recognise a late reply
    // from an earlier one.
    m_request.reset(request);
    setProtocolParams(request);
    // Set after the command's own parameters: a command with a "type" of its own (the rankings' kind) would
    // otherwise ask the fetch for a table that does not exist.
    if (version == 0)
        request->addPostParam("type", kRawDataTypes);
    request->execute();
}

void ProtocolBase::loadGetRawData()
{
    SecurePref* store = SecurePref::sharedInstance();
    const int version = store->getIntegerForKey(kDataVersionKey, 0);
    // The tables are parsed once per process, and again only after adoptRawData has stored new
    // ones.
    if (rawDataLoaded || version == 0)
        return;
    engine::log("Data Version : %d", version);
    const std::string text = store->getStringForKey(kRawDataKey, "");
    const std::optional<Json::Value> cache = text.empty() ? std::nullopt : parseJson(text);
    if (!cache || !isUsableStageTable(member(member(*cache, "mission"), "raws"))) {
        // Thrown away, so that the next command fetches it again.
        store->setIntegerForKey(kDataVersionKey, 0);
        store->setStringForKey(kRawDataKey, "");
        return;
    }
    // Only the stage table decides whether the cache is usable; a missing reward table is passed
    // on as a null value.
    MissionInfo::parseMissionInfo(member(member(*cache, "mission"), "raws"));
    RewardInfo::updateRewardInfo(member(member(*cache, "reward"), "raws"));
    rawDataLoaded = true;
    engine::log("%s", text.c_str());
}

bool ProtocolBase::adoptRawData(const QXHttpRequest& request)
{
    const Json::Value& result = request.getJSONResult();
    const Json::Value& version = member(result, "dataVersion");
    const Json::Value body = request.getJSONBody();
    // Version 0 means that nothing is stored, so accepting it would send the next execute straight
    // back to fetching.
    if (!version.isInt() || version.asInt() == 0 || !isUsableStageTable(member(member(body, "mission"), "raws")))
        return false;
    const std::string text = Json::StyledWriter().write(body);
    engine::log("Saving RawData : %s", text.c_str());
    SecurePref* store = SecurePref::sharedInstance();
    store->setStringForKey(kRawDataKey, text);
    // Written after the text, so that the new version is not recorded ahead of the tables it
    // describes.
    store->setIntegerForKey(kDataVersionKey, version.asInt());
    // Makes the next loadGetRawData parse the new text in place of the tables already in memory.
    rawDataLoaded = false;
    return true;
}

void ProtocolBase::onGetRawDataResult(QXHttpRequest* request)
{
    // Errors and stale replies take the common path, which also gives back this run's hold.
    if (request->getErrorCode() != 0 || request != m_request.get()) {
        onProtocolResult(request);
        return;
    }
    hideOverlay();
    if (!adoptRawData(*request)) {
        // A reply without a data version or a stage table would only be fetched again and again: offer the
        // retry instead, and keep the tables already loaded.
        engine::log("Error Msg : %s", "unusable raw data");
        offerRetry(KLocalizedString("alert_connection"));
        letGo();
        return;
    }
    // Tells handleError that the tables are fresh, so another version change does not start
    // another fetch.
    m_fetchedRawData = true;
    engine::RefPtr<ProtocolBase> keep(this);
    // The new run takes its own hold before letGo returns the fetch's, so the command is held
    // throughout.
    execute();
    letGo();
}

void ProtocolBase::onProtocolResult(QXHttpRequest* request)
{
    // letGo may drop the last hold while this method is still running.
    engine::RefPtr<ProtocolBase> keep(this);
    if (request != m_request.get()) {
        letGo(); // the reply of a run that a later `execute` replaced
        return;
    }
    // With a minimum of 3 seconds, a start at tick 100 and a reply at tick 101, 2 seconds are left
    // to wait. Without a host clock both ticks are -1, so the full minimum is waited.
    const float wait = m_minDelay - static_cast<float>(currentHost().getCurrentTick() - m_startTick);
    if (wait > 0 && parent()) {
        // The timer is the command's own, so it also ends when the layer has gone meanwhile.
        engine::RefPtr<QXHttpRequest> pending(request);
        engine::Director::instance().getScheduler().schedule(
            this, kDelayKey, [keep, pending](float) { keep->onDelayedHandleResult(pending.get()); }, 0, 1, wait);
        // No letGo here: the run is still open and ends when the timer passes the same request
        // back in.
        return;
    }
    hideOverlay();
    // Stored before the hooks run, since they are given no argument that carries the reply.
    m_reply = request->getJSONResult();
    if (request->getErrorCode() != 0) {
        handleError(request->getErrorCode(), request->getErrorMsg(), m_reply);
        letGo();
        return;
    }
    if (!checkProtocolResult()) {
        handleError(QXHttpRequest::kErrorBadReply, KLocalizedString("alert_connection"), m_reply);
        letGo();
        return;
    }
    // After a good reply, a later version change may trigger an automatic fetch again.
    m_fetchedRawData = false;
    handleProtocolResult();
    if (m_delegate && m_delegateTarget)
        m_delegate(this);
    // Copied before m_request is cleared, as that may release the request.
    const std::string message = request->getErrorMsg();
    m_request = nullptr;
    // A successful reply may still carry a text for the player; anything but "OK" is shown.
    if (message != "OK" && !m_hideLoading)
        if (engine::Node* layer = parent())
            ProtocolPopups::current().showNotice(*layer, message, "", nullptr);
    letGo();
}

void ProtocolBase::onDelayedHandleResult(QXHttpRequest* request)
{
    engine::RefPtr<ProtocolBase> keep(this);
    const float delay = m_minDelay;
    // With a minimum of 0 the computed wait is not positive, so the second pass handles the reply
    // at once. The real value is put back for later runs.
    m_minDelay = 0;
    onProtocolResult(request);
    m_minDelay = delay;
}

void ProtocolBase::handleError(int code, const std::string& message, const Json::Value& reply)
{
    engine::log("Error Code : %d", code);
    engine::log("Error Msg : %s", message.c_str());
    if (code == kDataVersionChanged && !m_fetchedRawData) {
        // A stored version of 0 makes execute fetch the tables and then send the command again. If
        // the server still reports a version change after that, the flag is set and the player
        // gets the retry popup.
        SecurePref::sharedInstance()->setIntegerForKey(kDataVersionKey, 0);
        execute();
        return;
    }
    engine::Node* layer = parent();
    // Without a layer there is nowhere to show a popup, so the error is only logged.
    if (!layer)
        return;
    if (code == kClientTooOld) {
        const Json::Value& url = member(reply, "updateUrl");
        SecurePref::sharedInstance()->setStringForKey(kUpdateUrlKey, url.isString() ? url.asString() : "");
        // Flushed now because the notice's callback quits the application.
        SecurePref::sharedInstance()->flush();
        ProtocolPopups::current().showNotice(*layer, message, "", [] {
            currentHost().openUpdateLink();
            currentHost().quitApplication();
        });
        return;
    }
    // A version change again straight after a fresh fetch is the server's fault, not ours: retrying is all
    // that is left.
    const bool retry = code == kServerBusy || code == QXHttpRequest::kErrorNoFile ||
                       code == QXHttpRequest::kErrorNoReply || code == QXHttpRequest::kErrorBadReply ||
                       code == kDataVersionChanged;
    if (retry)
        offerRetry(message);
    else
        ProtocolPopups::current().showNotice(*layer, message, "", nullptr);
}

void ProtocolBase::offerRetry(const std::string& message)
{
    engine::Node* layer = parent();
    if (!layer)
        return;
    engine::RefPtr<ProtocolBase> keep(this); // the popup's reference, given back when it closes
    ProtocolPopups::current().showNotice(*layer, message, KLocalizedString("protocol_popup_retry.png"), [keep] {
        // A retry by the player may fetch the tables once more if the version has changed.
        keep->m_fetchedRawData = false;
        keep->execute();
    });
}
