#pragma once

#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// One exchange with the game server, or one file download, carried out by the host. The request asks the host to
/// prepare and send it under a session id; the reply text comes back through the result queue under that id, and
/// the request, polling the queue from the game thread, reads it and calls back its owner.
///
/// The owner is held weakly: one that has gone when the reply comes is not called. While in flight the request is
/// kept alive by a registry, so its owner may let it go. A reply that has not come after `kReplyTimeout` seconds
/// ends the request as a failed connection (-2), and a later one is dropped.
class QXHttpRequest : public engine::Ref
{
public:
    using Callback = std::function<void(QXHttpRequest*)>;

    static constexpr int kErrorNoFile = -1;   ///< download: nothing at the local path afterwards
    static constexpr int kErrorNoReply = -2;  ///< empty reply, or none in time
    static constexpr int kErrorBadReply = -3; ///< the reply is not a JSON object of the right shape
    static constexpr float kPollInterval = 0.01f;
    static constexpr float kReplyTimeout = 30.0f;

    /// A server command: the base address, "/api/" and the command name.
    template <class T>
    static QXHttpRequest* create(const std::string& command, T* target, void (T::*fn)(QXHttpRequest*))
    {
        return make([&](QXHttpRequest* r) { return r->init(command, target, bind(target, fn)); });
    }
    /// A download of an address into a local path.
    template <class T>
    static QXHttpRequest* create(const std::string& url, const std::string& localPath, T* target,
                                 void (T::*fn)(QXHttpRequest*))
    {
        return make([&](QXHttpRequest* r) { return r->init(url, localPath, target, bind(target, fn)); });
    }

    virtual bool init(const std::string& command, engine::Ref* target, Callback callback);
    virtual bool init(const std::string& url, const std::string& localPath, engine::Ref* target, Callback callback);
    /// Calls the owner back with this request, when the owner is still there.
    virtual void finishRequest();
    virtual void needSession();
    virtual void clearSession();
    /// Reads a reply text (see the error codes above), calls the owner back, then ends the session.
    virtual void handleResult(const std::string& text);

    /// Sets a form parameter; a later value replaces an earlier one of the same name.
    void addPostParam(const std::string& name, const std::string& value);
    /// Sends the request. A download of an address that is not http or https, or onto a file that is not a banner's,
    /// is refused and ends as a failed download.
    void execute();

    const Json::Value& getJSONResult() const { return m_reply; }
    /// A copy of the reply's "body"; null when absent.
    Json::Value getJSONBody() const;
    int getErrorCode() const { return m_errorCode; }
    const std::string& getErrorMsg() const { return m_errorMsg; }
    const std::string& getSessionId() const { return m_sessionId; }

    /// The local path under which a download of an address is kept: a flat name in the writable folder.
    static std::string getFilenameFromUrl(const std::string& url);
    /// Whether a download of `url` may be written to `localPath`: http or https, a flat name in the writable
    /// folder, none of the game's own files, and no control character in either.
    static bool isAllowedDownload(const std::string& url, const std::string& localPath);

    /// How many requests are in flight (sent and not yet handled).
    static std::size_t inFlightCount();

    /// The game server's base address (scheme and host, no "/" at the end).
    static void setServerBaseUrl(std::string url);
    static std::string serverBaseUrl();

    /// The parsed reply of a text: the error code and message that the request would leave, and the JSON.
    struct Parsed
    {
        int errorCode = 0;
        std::string errorMsg;
        Json::Value reply;
        bool ok = false;
    };
    static Parsed parseReply(const std::string& text);

protected:
    QXHttpRequest() = default;

private:
    template <class T> static Callback bind(T* target, void (T::*fn)(QXHttpRequest*))
    {
        return [target, fn](QXHttpRequest* request) { (target->*fn)(request); };
    }
    template <class F> static QXHttpRequest* make(F&& initialise)
    {
        auto* request = new QXHttpRequest();
        if (!initialise(request)) {
            request->release();
            return nullptr;
        }
        request->autorelease();
        return request;
    }
    void check(float dt);
    void setFailure(int code);

    std::string m_address;
    std::string m_localPath;
    engine::WeakRef<engine::Ref> m_target;
    Callback m_callback;
    Json::Value m_reply;
    std::string m_sessionId;
    std::vector<std::pair<std::string, std::string>> m_params;
    bool m_polling = false;
    bool m_sent = false;
    bool m_refused = false;
    float m_waited = 0;
    int m_errorCode = 0;
    std::string m_errorMsg;
};
