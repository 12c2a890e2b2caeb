/*
 * Answers the game's platform calls on a PC: byte stores become files, purchases are completed on
 * threads of their own, and HTTP sessions are passed to the HTTP client. A session is created,
 * given its form fields, executed once and deleted, each step finding it by id in one map.
 * Executing copies it into a request, and the client's worker thread later reports the result to
 * the game. m_mutex is held during that report, so the report must not call back into the session
 * methods on the same thread.
 */
#include "desktop/host/DesktopHost.h"

#include "Classes/services/NativeEntries.h"
#include "desktop/host/Browser.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <json/json.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <sstream>

namespace {

constexpr const char* kHostFolder = "host/";
constexpr const char* kStoreFolder = "host/stores/";
constexpr const char* kRegisterCommand = "/api/RegisterMember";

// The name is joined to a folder path and must not lead out of it: a slash is not in the allowed
// set, and a leading dot is refused, which rules out ".." and hidden files.
bool isStoreName(const std::string& name)
{
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// Keeps digits and full stops wherever they stand: "1.2.3-beta" gives "V1.2.3", "1.2-rc1" gives
// "V1.21", and an empty version gives "V".
std::string versionText(const std::string& version)
{
    std::string out = "V";
    for (char c : version)
        if ((c >= '0' && c <= '9') || c == '.')
            out += c;
    return out;
}

// A registration was taken when the server answered with code 0 and a member id.
bool registrationTaken(const std::string& body)
{
    Json::CharReaderBuilder builder;
    Json::Value reply;
    std::istringstream in(body);
    std::string errors;
    if (!Json::parseFromStream(builder, in, &reply, &errors) || !reply.isObject())
        return false;
    // A missing key reads as null, which is neither integral nor an object, so an incomplete reply
    // counts as not taken. The object test must come before the lookup in inner, since JsonCpp
    // does not allow a key lookup on, say, a number.
    const Json::Value& code = reply["errorCode"];
    const Json::Value& inner = reply["body"];
    return code.isIntegral() && code.asInt64() == 0 && inner.isObject() && inner["memberUid"].isIntegral();
}

} // namespace

// One HTTP exchange. The map and the pending completion both hold it, so deleting or replacing it
// leaves the object alive until the reply has been dealt with. Its fields are used under the
// host's mutex, except the url, which does not change after creation.
struct DesktopHost::Session
{
    std::string url;
    std::string localPath;
    std::vector<std::pair<std::string, std::string>> form;
    bool executed = false;
    bool deleted = false;

    void set(const std::string& name, const std::string& value)
    {
        auto found = std::find_if(form.begin(), form.end(), [&](const auto& p) { return p.first == name; });
        if (found != form.end())
            found->second = value;
        else
            form.emplace_back(name, value);
    }
    bool has(const std::string& name) const
    {
        return std::any_of(form.begin(), form.end(), [&](const auto& p) { return p.first == name; });
    }
    std::string value(const std::string& name) const
    {
        for (const auto& [n, v] : form)
            if (n == name)
                return v;
        return {};
    }
};

/// The sandbox store's completions, each on a thread of its own, as a real store would answer.
struct DesktopHost::Purchases
{
    std::mutex mutex;
    std::vector<std::thread> threads;
    // Destroying a thread that is still joinable would end the program, so each one is joined,
    // finished or not.
    ~Purchases()
    {
        for (auto& thread : threads)
            thread.join();
    }
};

// The order matters: m_identity is built from m_settings and creates "host/", and mkdir makes one
// level only, so "host/stores/" has to come after it.
DesktopHost::DesktopHost(Settings settings)
    : m_settings(std::move(settings)), m_identity(m_settings.dataFolder + kHostFolder, m_settings.region),
      m_purchases(std::make_shared<Purchases>())
{
    ::mkdir((m_settings.dataFolder + kStoreFolder).c_str(), 0700);
}

DesktopHost::~DesktopHost() = default;

std::string DesktopHost::getAppVersion()
{
    return versionText(m_settings.version);
}

bool DesktopHost::requestInventory()
{
    return true;
}

std::string DesktopHost::getItemPrice(const std::string&)
{
    return kSandboxPrice;
}

bool DesktopHost::requestPurchase(const std::string& productId, const std::string& description, const std::string&)
{
    engine::log("Sandbox store: %s (%s), nothing is charged", productId.c_str(), description.c_str());
    const std::string orderId = "SANDBOX." + Identity::randomHex(12);
    Json::Value receipt;
    receipt["orderId"] = orderId;
    receipt["productId"] = productId;
    receipt["purchaseTime"] = static_cast<Json::Int64>(std::time(nullptr));
    const std::string signedData = Json::FastWriter().write(receipt);
    std::lock_guard lock(m_purchases->mutex);
    // The thread gets copies, as the arguments are references that may not outlive this call. It
    // may report the purchase before this method has returned.
    m_purchases->threads.emplace_back([productId, orderId, signedData] {
        nativeentry::purchaseCompleted(productId, orderId, signedData, std::string("sandbox"));
    });
    return true;
}

std::string DesktopHost::storePath(const std::string& storeName) const
{
    return m_settings.dataFolder + kStoreFolder + storeName;
}

std::vector<std::uint8_t> DesktopHost::loadGameData(const std::string& storeName)
{
    if (!isStoreName(storeName))
        return {};
    const auto bytes = engine::FileUtils::instance().readFile(storePath(storeName));
    if (!bytes)
        return {};
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

void DesktopHost::saveGameData(const std::vector<std::uint8_t>& bytes, const std::string& storeName)
{
    if (!isStoreName(storeName)) {
        engine::logError("Refused to keep bytes under the store name \"%s\"", storeName.c_str());
        return;
    }
    // In turn with the game's own files, so that a kill leaves the stores and the files of one moment.
    const std::string path = storePath(storeName);
    // The job owns copies of the path and the bytes, so the caller may change its vector at once.
    // A failed write is only logged; the caller is not told.
    engine::WriteQueue::instance().post({path}, [path, storeName, bytes = std::string(bytes.begin(), bytes.end())] {
        if (!engine::FileUtils::instance().writeFileAtomically(path, bytes))
            engine::logError("Could not write the store \"%s\"", storeName.c_str());
    });
}

void DesktopHost::writeCountlyLog(const std::string& event, const std::string& segment)
{
    engine::log("Analytics: %s [%s]", event.c_str(), segment.c_str());
}

void DesktopHost::writeCountlyCount(const std::string& event, int count)
{
    engine::log("Analytics: %s x%d", event.c_str(), count);
}

void DesktopHost::initCountlyLog()
{
    engine::log("Analytics: started (kept on this machine)");
}

std::string DesktopHost::getMarketString()
{
    return "desktop";
}

void DesktopHost::adwaysSyncReward()
{
    engine::log("Rewards: asked for rewards; none on this machine");
}

void DesktopHost::adwaysAckSyncReward(bool acknowledged)
{
    engine::log("Rewards: acknowledgement %s", acknowledged ? "true" : "false");
}

void DesktopHost::openUrl(const std::string& url)
{
    if (!browser::open(m_settings.browser, url))
        engine::logError("Could not open the link %s", url.c_str());
}

void DesktopHost::quitApplication()
{
    if (m_settings.quit)
        m_settings.quit();
}

void DesktopHost::openUpdateLink()
{
    engine::log("No store page on this machine: update by building a newer version");
}

void DesktopHost::setMemberUid(const std::string& memberUid)
{
    engine::log("Member id: %s", memberUid.empty() ? "(none)" : memberUid.c_str());
}

// "/api/" must follow the base address directly, so a server on port 80 is not mistaken for one on
// port 8080. An empty base is ruled out, or the prefix would shrink to "/api/" alone. The base
// must have no trailing slash, and letter case counts.
bool DesktopHost::isServerCommand(const std::string& url) const
{
    const std::string prefix = m_settings.serverUrl + "/api/";
    return !m_settings.serverUrl.empty() && url.compare(0, prefix.size(), prefix) == 0;
}

void DesktopHost::createHttpSession(const std::string& sessionId, const std::string& url, const std::string& localPath)
{
    auto session = std::make_shared<Session>();
    session->url = url;
    session->localPath = localPath;
    std::lock_guard lock(m_mutex);
    // A session replaced under the same id may still be in flight; marked deleted, its reply is
    // dropped instead of being taken for the new session's.
    if (auto old = m_sessions.find(sessionId); old != m_sessions.end())
        old->second->deleted = true;
    m_sessions[sessionId] = std::move(session);
}

void DesktopHost::addHttpSessionPostParam(const std::string& sessionId, const std::string& name,
                                          const std::string& value)
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_sessions.find(sessionId); found != m_sessions.end() && !found->second->executed)
        found->second->set(name, value);
}

void DesktopHost::executeHttpSession(const std::string& sessionId)
{
    std::shared_ptr<Session> session;
    HttpClient::Request request;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_sessions.find(sessionId);
        if (found == m_sessions.end()) {
            // Nothing was prepared under the id: answer at once as a failed connection rather than never.
            nativeentry::httpCommandCompleted(sessionId, std::string());
            return;
        }
        if (found->second->executed)
            return;
        session = found->second;
        session->executed = true;
        request.url = session->url;
        request.localPath = session->localPath;
        // The identity fields below are added to this copy of the form, so they are not kept in
        // the session.
        request.form = session->form;
        // Only commands to our server learn who the player is; downloads and other addresses never do.
        if (session->localPath.empty() && isServerCommand(session->url)) {
            request.form.emplace_back("secret", m_identity.secret());
            request.form.emplace_back("region", m_identity.region());
            // A nickname set by the game wins, since on registration it may differ from the
            // remembered one.
            if (!session->has("nickname"))
                request.form.emplace_back("nickname", m_identity.nickname());
            request.direct = m_settings.serverIsLocal;
        }
    }
    // isServerCommand comes first because it proves the url longer than the base; compare would
    // throw for a start position past the end. The remainder must match exactly, so a query string
    // after the command makes it no registration.
    const bool registering =
        isServerCommand(session->url) &&
        session->url.compare(m_settings.serverUrl.size(), std::string::npos, kRegisterCommand) == 0;
    // Runs on the HTTP client's worker. The captured this stays valid because m_http is destroyed,
    // and its worker joined, before the other members. A failed request reaches the game as an
    // empty body.
    m_http.start(std::move(request), [this, sessionId, session, registering](std::optional<std::string> body) {
        std::lock_guard lock(m_mutex);
        if (session->deleted)
            return;
        if (registering && body && registrationTaken(*body))
            m_identity.rememberNickname(session->value("nickname"));
        nativeentry::httpCommandCompleted(sessionId, body.value_or(std::string()));
    });
}

// The transfer itself runs on; only its reply is dropped. As the completion holds the same mutex,
// no reply for the session can reach the game once this method has returned.
void DesktopHost::deleteHttpSession(const std::string& sessionId)
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_sessions.find(sessionId); found != m_sessions.end()) {
        found->second->deleted = true;
        m_sessions.erase(found);
    }
}

void DesktopHost::notifyGameLoaded()
{
    engine::log("Title screen is up");
}

int DesktopHost::getCurrentTick()
{
    timespec now{};
    // This clock also counts time spent suspended and does not jump when the date is set, so
    // differences between ticks hold; the value starts over at a reboot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<int>(now.tv_sec);
}
