#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The application that embeds the game: on a phone its Java part, on a PC the desktop program.
///
/// Every call is made on the game thread, except `saveGameData` (see there). Each method's default is what the game
/// gets when the application does not offer the call, and the game runs on with it: false, an empty text, "-" for a
/// price, no bytes, -1 for the tick, or nothing done. An embedding overrides only what it offers.
///
/// Replies that the application produces later (HTTP replies, store outcomes, reward lists) do not come
/// back through this interface; they enter through the native entry points on the application's threads.
class Host
{
public:
    virtual ~Host() = default;

    /// The application's version text, drawn by the title screen.
    virtual std::string getAppVersion() { return {}; }

    /// Asks the store for its product list; true when the list is (or will be) available.
    virtual bool requestInventory() { return false; }
    /// The store's localised price text of a product id.
    virtual std::string getItemPrice(const std::string& /*productId*/) { return "-"; }
    /// Starts a store purchase; true when it was started. The outcome arrives later from the store.
    virtual bool requestPurchase(const std::string& /*productId*/, const std::string& /*description*/,
                                 const std::string& /*payload*/)
    {
        return false;
    }

    /// The bytes last saved under a store name; none when nothing was saved.
    virtual std::vector<std::uint8_t> loadGameData(const std::string& /*storeName*/) { return {}; }
    /// Keeps the bytes under a store name, replacing what was there. Called on the thread of `engine::WriteQueue`,
    /// in turn with the game's own files, so a host may keep the bytes at once. The host current when the job runs
    /// is told; whoever sets a host drains that queue before the host goes away.
    virtual void saveGameData(const std::vector<std::uint8_t>& /*bytes*/, const std::string& /*storeName*/) {}

    /// Records an analytics event with a segment text.
    virtual void writeCountlyLog(const std::string& /*event*/, const std::string& /*segment*/) {}
    /// Records an analytics event with a count.
    virtual void writeCountlyCount(const std::string& /*event*/, int /*count*/) {}
    /// Starts the analytics.
    virtual void initCountlyLog() {}
    /// The name of the store the application came from.
    virtual std::string getMarketString() { return {}; }

    /// Asks the reward service for rewards.
    virtual void adwaysSyncReward() {}
    /// Acknowledgement flag for the reward service.
    virtual void adwaysAckSyncReward(bool /*acknowledged*/) {}

    /// Opens an address in the browser.
    virtual void openUrl(const std::string& /*url*/) {}
    /// Ends the application.
    virtual void quitApplication() {}
    /// Opens the store page of a newer version.
    virtual void openUpdateLink() {}
    /// Tells the application who the player is: the member id in decimal, "" when not registered.
    virtual void setMemberUid(const std::string& /*memberUid*/) {}

    /// Prepares an HTTP request under a session id; a non-empty local path makes it a download.
    virtual void createHttpSession(const std::string& /*sessionId*/, const std::string& /*url*/,
                                   const std::string& /*localPath*/)
    {
    }
    /// Adds a form parameter to the session's request.
    virtual void addHttpSessionPostParam(const std::string& /*sessionId*/, const std::string& /*name*/,
                                         const std::string& /*value*/)
    {
    }
    /// Sends the session's request off the game thread; its reply comes back through the reply entry point.
    virtual void executeHttpSession(const std::string& /*sessionId*/) {}
    /// Releases the session; a reply that has not come yet is never delivered.
    virtual void deleteHttpSession(const std::string& /*sessionId*/) {}

    /// Told once when the title screen is up.
    virtual void notifyGameLoaded() {}
    /// A clock in whole seconds that keeps counting while the application is in the background.
    virtual int getCurrentTick() { return -1; }
};

/// Declares, in the class body of an embedding that offers every call, an override of each.
#define TESSARION_HOST_OVERRIDES                                                                                       \
    std::string getAppVersion() override;                                                                              \
    bool requestInventory() override;                                                                                  \
    std::string getItemPrice(const std::string& productId) override;                                                   \
    bool requestPurchase(const std::string& productId, const std::string& description, const std::string& payload)     \
        override;                                                                                                      \
    std::vector<std::uint8_t> loadGameData(const std::string& storeName) override;                                     \
    void saveGameData(const std::vector<std::uint8_t>& bytes, const std::string& storeName) override;                  \
    void writeCountlyLog(const std::string& event, const std::string& segment) override;                               \
    void writeCountlyCount(const std::string& event, int count) override;                                              \
    void initCountlyLog() override;                                                                                    \
    std::string getMarketString() override;                                                                            \
    void adwaysSyncReward() override;                                                                                  \
    void adwaysAckSyncReward(bool acknowledged) override;                                                              \
    void openUrl(const std::string& url) override;                                                                     \
    void quitApplication() override;                                                                                   \
    void openUpdateLink() override;                                                                                    \
    void setMemberUid(const std::string& memberUid) override;                                                          \
    void createHttpSession(const std::string& sessionId, const std::string& url, const std::string& localPath)         \
        override;                                                                                                      \
    void addHttpSessionPostParam(const std::string& sessionId, const std::string& name, const std::string& value)      \
        override;                                                                                                      \
    void executeHttpSession(const std::string& sessionId) override;                                                    \
    void deleteHttpSession(const std::string& sessionId) override;                                                     \
    void notifyGameLoaded() override;                                                                                  \
    int getCurrentTick() override;

/// Makes `host` the process-wide host and returns the one it replaces. The caller keeps it alive while
/// it is set; nullptr goes back to the defaults.
Host* setHost(Host* host);

/// The process-wide host; with none set, one that gives every default.
Host& currentHost();
