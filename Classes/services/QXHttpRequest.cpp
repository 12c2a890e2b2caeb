#include "Classes/services/QXHttpRequest.h"

#include "Classes/data/KDataBase.h"
#include "Classes/services/AsyncCallHandler.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"
#include "host/Host.h"

#include <json/reader.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <strings.h>

#ifndef TESSARION_SERVER_URL
#define TESSARION_SERVER_URL "http://127.0.0.1:8080"
#endif

namespace {

// Requests in flight, by session id: each lives here until its reply has been handled.
std::map<std::string, engine::RefPtr<QXHttpRequest>>& registry()
{
    static std::map<std::string, engine::RefPtr<QXHttpRequest>> requests;
    return requests;
}

std::mutex g_baseLock;
std::string& baseUrl()
{
    static std::string url = TESSARION_SERVER_URL;
    return url;
}

// Session ids are unique for the whole run, so that a late reply to a request that has gone can never be read
// by a newer one at the same address.
std::atomic<unsigned> g_sessionCount{0};

// Files of the game's own in the writable folder; no download may land on them or on their temporary copies.
constexpr const char* kGameFiles[] = {"PrefData.dat", "SaveGame.bin", "SaveGData.bin", "UserDefault.xml"};

constexpr int kMaxJsonDepth = 64;

bool hasWebScheme(const std::string& url)
{
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

bool isReservedName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name[0] == '.')
        return true;
    // A banner's name always keeps a "_" where its address had a "/" after the host name; the sub-folders of the
    // host and the server ("host", "server") and the game's own files have none.
    if (name.find('_') == std::string::npos)
        return true;
    return std::any_of(std::begin(kGameFiles), std::end(kGameFiles),
                       [&](const char* file) { return name.rfind(file, 0) == 0; });
}

std::string connectionMessage()
{
    return KLocalizedString("alert_connection");
}

} // namespace

std::size_t QXHttpRequest::inFlightCount()
{
    return registry().size();
}

void QXHttpRequest::setServerBaseUrl(std::string url)
{
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    std::lock_guard lock(g_baseLock);
    baseUrl() = std::move(url);
}

std::string QXHttpRequest::serverBaseUrl()
{
    std::lock_guard lock(g_baseLock);
    return baseUrl();
}

bool QXHttpRequest::init(const std::string& command, engine::Ref* target, Callback callback)
{
    m_target.reset(target);
    m_callback = std::move(callback);
    m_address = serverBaseUrl() + "/api/" + command;
    engine::log("HTTP Request : %s", m_address.c_str());
    return true;
}

bool QXHttpRequest::init(const std::string& url, const std::string& localPath, engine::Ref* target, Callback callback)
{
    m_target.reset(target);
    m_callback = std::move(callback);
    m_address = url;
    m_localPath = localPath;
    engine::log("Image Request : %s", m_address.c_str());
    return true;
}

void QXHttpRequest::finishRequest()
{
    if (m_callback && m_target)
        m_callback(this);
}

void QXHttpRequest::needSession()
{
    if (!m_sessionId.empty())
        return;
    char id[64];
    std::snprintf(id, sizeof id, "%p-%u", static_cast<void*>(this), ++g_sessionCount);
    m_sessionId = id;
    AsyncCallHandler::sharedInstance()->awaitReply(m_sessionId);
    currentHost().createHttpSession(m_sessionId, m_address, m_localPath);
}

void QXHttpRequest::clearSession()
{
    if (m_sessionId.empty())
        return;
    engine::RefPtr<QXHttpRequest> keep(this); // the registry may hold the last reference
    engine::Director::instance().getScheduler().unschedule(this, &QXHttpRequest::check);
    m_polling = false;
    if (!m_refused)
        currentHost().deleteHttpSession(m_sessionId);
    // A reply that came in the meantime, or comes later, is dropped with the session.
    AsyncCallHandler::sharedInstance()->discard(m_sessionId);
    registry().erase(m_sessionId);
    m_sessionId.clear();
}

void QXHttpRequest::addPostParam(const std::string& name, const std::string& value)
{
    auto found = std::find_if(m_params.begin(), m_params.end(), [&](const auto& p) { return p.first == name; });
    if (found != m_params.end())
        found->second = value;
    else
        m_params.emplace_back(name, value);
}

void QXHttpRequest::execute()
{
    if (m_sent)
        return; // a request is sent once
    m_sent = true;
    m_refused = !m_localPath.empty() && !isAllowedDownload(m_address, m_localPath);
    if (m_refused) {
        engine::logError("Refused download of %s", m_address.c_str());
        m_sessionId = "refused-" + std::to_string(++g_sessionCount);
    } else {
        needSession();
        Host& host = currentHost();
        for (const auto& [name, value] : m_params)
            host.addHttpSessionPostParam(m_sessionId, name, value);
        // What the server is told follows what was stored here: the store must be on disk before it goes.
        engine::WriteQueue::instance().drain();
        host.executeHttpSession(m_sessionId);
    }
    registry()[m_sessionId] = engine::RefPtr<QXHttpRequest>(this);
    m_waited = 0;
    if (!m_polling) {
        m_polling = true;
        engine::Director::instance().getScheduler().schedule(this, &QXHttpRequest::check, kPollInterval);
    }
}

void QXHttpRequest::check(float dt)
{
    if (m_refused) {
        handleResult("");
        return;
    }
    if (std::optional<std::string> reply = AsyncCallHandler::sharedInstance()->popText(m_sessionId)) {
        engine::Director::instance().getScheduler().unschedule(this, &QXHttpRequest::check);
        m_polling = false;
        handleResult(*reply);
        return;
    }
    m_waited += dt;
    if (m_waited >= kReplyTimeout) {
        engine::log("No reply in %.0f s : %s", kReplyTimeout, m_address.c_str());
        setFailure(kErrorNoReply);
        finishRequest();
        clearSession();
    }
}

void QXHttpRequest::setFailure(int code)
{
    m_errorCode = code;
    m_errorMsg = connectionMessage();
}

QXHttpRequest::Parsed QXHttpRequest::parseReply(const std::string& text)
{
    Parsed out;
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kMaxJsonDepth;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &out.reply, &errors) || !out.reply.isObject())
            return out;
        const Json::Value& code = out.reply["errorCode"];
        const Json::Value& message = out.reply["errorMsg"];
        if (!(code.isNull() || code.isInt()) || !(message.isNull() || message.isString()))
            return out;
        out.errorCode = code.isNull() ? 0 : code.asInt();
        out.errorMsg = message.isNull() ? std::string() : message.asString();
        out.ok = true;
    } catch (const std::exception&) {
        out.ok = false;
    }
    if (!out.ok)
        out.reply = Json::Value();
    return out;
}

void QXHttpRequest::handleResult(const std::string& text)
{
    engine::RefPtr<QXHttpRequest> keep(this);
    engine::log("%s", text.c_str());
    m_errorCode = 0;
    m_errorMsg.clear();
    if (m_refused) {
        setFailure(kErrorNoFile);
    } else if (!text.empty() && text != "FILE") {
        Parsed parsed = parseReply(text);
        if (parsed.ok) {
            m_reply = std::move(parsed.reply);
            m_errorCode = parsed.errorCode;
            m_errorMsg = std::move(parsed.errorMsg);
        } else {
            m_reply = Json::Value();
            setFailure(kErrorBadReply);
        }
    } else if (!m_localPath.empty()) {
        if (!engine::FileUtils::instance().exists(m_localPath))
            setFailure(kErrorNoFile);
    } else {
        setFailure(kErrorNoReply);
    }
    finishRequest();
    clearSession();
}

Json::Value QXHttpRequest::getJSONBody() const
{
    if (!m_reply.isObject())
        return Json::Value();
    return m_reply.get("body", Json::Value());
}

std::string QXHttpRequest::getFilenameFromUrl(const std::string& url)
{
    std::string name = url;
    if (const size_t scheme = name.find("http://"); scheme != std::string::npos)
        name.erase(scheme, 7);
    for (char& c : name)
        if (c == '/' || c == '?' || c == '&' || c == '%' || c == '=' || c == ':')
            c = '_';
    return engine::FileUtils::instance().writablePath() + name;
}

bool QXHttpRequest::isAllowedDownload(const std::string& url, const std::string& localPath)
{
    // A control character has no place in an address or a file name; a NUL would cut the name short where the file
    // is opened, onto a file that this check never saw.
    if (engine::hasControlCharacter(url) || engine::hasControlCharacter(localPath) || !hasWebScheme(url))
        return false;
    const std::string folder = engine::FileUtils::instance().writablePath();
    if (folder.empty() || localPath.compare(0, folder.size(), folder) != 0)
        return false;
    const std::string name = localPath.substr(folder.size());
    return name.find('/') == std::string::npos && !isReservedName(name);
}
