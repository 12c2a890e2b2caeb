#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

/// The store's product kinds: gold packs 0 to 3, gem packs 6 to 8.
enum InAppKValue : std::int32_t
{
    KV_NONE = -1,
    KV_QX_3000000GOLD = 0,
    KV_QX_1000000GOLD = 1,
    KV_QX_300000GOLD = 2,
    KV_QX_100000GOLD = 3,
    KV_QX_100GEMS = 6,
    KV_QX_30GEMS = 7,
    KV_QX_10GEMS = 8,
};

/// The kind of a store product id; KV_NONE when nothing matches.
InAppKValue getKValueForItemId(const std::string& productId);
/// The store product id of a kind; "" for none.
std::string getItemIdForKValue(std::int32_t kind);
/// The display name of a kind, shown by the shop ("30 Gems"); "" for none.
std::string getItemNameForKValue(std::int32_t kind);
/// The store's price text of a kind.
std::string getItemPrice(std::int32_t kind);

/// Asks the store to sell a kind; false for a kind that is not sold or when the store did not start.
bool MyInApp_SendPurchaseItemID(std::int32_t kind);
/// Starts a store purchase of a product id with its logging; false when the store did not start it.
bool A_requestPurchase(const std::string& productId, const std::string& description, const std::string& payload);

/// A copy of the pending purchase result.
struct InAppResultData
{
    std::int32_t kind = KV_NONE;
    std::string productId;
    std::string orderId;
    std::string signedData;
    std::string signature;
};

/// The one pending purchase result of the process, as the store reported it. Set and cleared by the store's
/// threads, read by the shop on the game thread; every operation holds the pending-result lock, and readers get a
/// copy, so a result replaced or cleared meanwhile stays whole.
class InAppResult : public engine::Ref
{
public:
    static void setInAppResult(std::int32_t kind, std::string productId, std::string orderId, std::string signedData,
                               std::string signature);
    static void clearInAppResult();
    static bool hasInAppResult();
    static std::optional<InAppResultData> getInAppResult();

    const InAppResultData& data() const { return m_data; }

private:
    InAppResult() = default;
    InAppResultData m_data;
};
