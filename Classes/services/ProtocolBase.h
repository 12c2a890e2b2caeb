#pragma once

#include "Classes/services/QXHttpRequest.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

/// What every exchange with the game server shares. A command shows the loading overlay over the layer that asked,
/// makes sure the server's stage, mission and reward tables are fetched and cached before its first real command,
/// sends itself with its form parameters, waits out a minimum display time, turns error codes into popups, retries
/// or an update prompt, and on success applies its reply and calls its delegate. Derived commands only add their
/// form parameters and read their reply.
///
/// `execute` keeps the command alive until its result has been handled, so a caller need not hold it. The parent
/// layer and the delegate are held weakly: when either has gone by the time the reply comes, it is not touched.
class ProtocolBase : public engine::Ref
{
public:
    /// Server error codes with handling of their own.
    static constexpr int kDataVersionChanged = 96;
    static constexpr int kClientTooOld = 97;
    static constexpr int kServerBusy = 98;

    virtual bool init(const std::string& command, engine::Node* parent);
    /// Adds the command's own form parameters; the base adds none.
    virtual void setProtocolParams(QXHttpRequest* request);
    /// Applies a successful reply.
    virtual void handleProtocolResult() = 0;
    /// Whether a reply with code 0 holds what `handleProtocolResult` needs; one that does not is handled as a reply
    /// that could not be read (-3), and the delegate is not called.
    virtual bool checkProtocolResult() const;

    template <class T> void setResultDelegate(T* target, void (T::*callback)(ProtocolBase*))
    {
        m_delegateTarget.reset(target);
        m_delegate = [target, callback](ProtocolBase* command) { (target->*callback)(command); };
    }
    void setHideLoading(bool hide) { m_hideLoading = hide; }
    void setMinDelayTime(float seconds) { m_minDelay = seconds; }

    /// Starts the command (again, for a retry).
    void execute();

    /// Parses the cached raw data into the tables, once a run; a cache that cannot be parsed is thrown away.
    static void loadGetRawData();

    void onGetRawDataResult(QXHttpRequest* request);
    void onProtocolResult(QXHttpRequest* request);
    void onDelayedHandleResult(QXHttpRequest* request);

    const std::string& getCommandName() const { return m_command; }
    /// The request of the last run; its reply is readable from the delegate.
    QXHttpRequest* getRequest() const { return m_request.get(); }

protected:
    ProtocolBase() = default;
    /// The two-phase construction of a command: `new T`, `init(name, parent)`, autoreleased.
    template <class T> static T* createCommand(const char* name, engine::Node* parent)
    {
        T* command = new T();
        if (!command->init(name, parent)) {
            command->release();
            return nullptr;
        }
        command->autorelease();
        return command;
    }
    /// The reply of the last run (kept after the request has been let go).
    const Json::Value& reply() const { return m_reply; }
    const Json::Value& replyBody() const { return field(m_reply, "body"); }
    /// A member of a JSON object; null for a value that is not an object or lacks it. Never throws.
    static const Json::Value& field(const Json::Value& object, const char* name);

private:
    engine::Node* parent() const;
    void hold();
    void letGo();
    void hideOverlay();
    void handleError(int code, const std::string& message, const Json::Value& reply);
    void offerRetry(const std::string& message);
    bool adoptRawData(const QXHttpRequest& request);

    engine::RefPtr<QXHttpRequest> m_request;
    engine::WeakRef<engine::Ref> m_delegateTarget;
    std::function<void(ProtocolBase*)> m_delegate;
    std::string m_command;
    engine::WeakRef<engine::Node> m_parent;
    bool m_hideLoading = false;
    float m_minDelay = 0;
    int m_startTick = 0;
    bool m_fetchedRawData = false; // the raw data was fetched afresh in this run of the command
    Json::Value m_reply;
    std::vector<engine::RefPtr<ProtocolBase>> m_holds; // one per step that keeps the command alive
};
