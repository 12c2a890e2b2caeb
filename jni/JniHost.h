#pragma once

#include "host/Host.h"

/// `Host` over JNI: each call finds the static method of the Java class "com/api/APIManager" by name and
/// signature at the moment it is made, so a Java part that lacks a method, or whose method throws, gives the
/// call's default and the game runs on. Every local reference a call makes is released before it returns.
class JniHost : public Host
{
public:
    std::string getAppVersion() override;
    bool requestInventory() override;
    std::string getItemPrice(const std::string& productId) override;
    bool requestPurchase(const std::string& productId, const std::string& description,
                         const std::string& payload) override;
    std::vector<std::uint8_t> loadGameData(const std::string& storeName) override;
    void saveGameData(const std::vector<std::uint8_t>& bytes, const std::string& storeName) override;
    void writeCountlyLog(const std::string& event, const std::string& segment) override;
    void writeCountlyCount(const std::string& event, int count) override;
    void initCountlyLog() override;
    std::string getMarketString() override;
    void adwaysSyncReward() override;
    void adwaysAckSyncReward(bool acknowledged) override;
    void openUrl(const std::string& url) override;
    void quitApplication() override;
    void openUpdateLink() override;
    void setMemberUid(const std::string& memberUid) override;
    void createHttpSession(const std::string& sessionId, const std::string& url, const std::string& localPath) override;
    void addHttpSessionPostParam(const std::string& sessionId, const std::string& name,
                                 const std::string& value) override;
    void executeHttpSession(const std::string& sessionId) override;
    void deleteHttpSession(const std::string& sessionId) override;
    void notifyGameLoaded() override;
    int getCurrentTick() override;
};
