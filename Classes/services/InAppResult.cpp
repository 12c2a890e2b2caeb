/*
 * Maps product kinds to store ids and names through one table, passes purchase requests to the
 * host, and keeps a single pending purchase result behind a lock. Lookups by kind go through one
 * search whose null for an unknown kind becomes an empty text or a refused purchase. A new result
 * replaces the previous one, so nothing queues up here.
 */
#include "Classes/services/InAppResult.h"

#include "engine/base/Log.h"
#include "host/Host.h"

#include <array>
#include <mutex>

namespace {

struct Product
{
    InAppKValue kind;
    const char* productId;
    const char* description;
    const char* name;
};

// Rows are found by searching, not by index: kind 6 sits at index 4, and kinds 4 and 5 have no
// row.
constexpr std::array<Product, 7> kProducts = {{
    {KV_QX_3000000GOLD, "qx_3000000gold", "3000000 G", "3,000,000 G"},
    {KV_QX_1000000GOLD, "qx_1000000gold", "1000000 G", "1,000,000 G"},
    {KV_QX_300000GOLD, "qx_300000gold", "300000 G", "300,000 G"},
    {KV_QX_100000GOLD, "qx_100000gold", "100000 G", "100,000 G"},
    {KV_QX_100GEMS, "qx_100gems", "100 Games", "100 Gems"},
    {KV_QX_30GEMS, "qx_30gems", "30 Games", "30 Gems"},
    {KV_QX_10GEMS, "qx_10gems", "10 Games", "10 Gems"},
}};

const Product* productOf(std::int32_t kind)
{
    for (const Product& product : kProducts)
        if (product.kind == kind)
            return &product;
    return nullptr;
}

// Guards the pointer below; every read, replacement or clearing of it takes this lock.
std::mutex g_pendingLock;
engine::RefPtr<InAppResult> g_pending;

} // namespace

InAppKValue getKValueForItemId(const std::string& productId)
{
    for (const Product& product : kProducts)
        if (productId == product.productId)
            return product.kind;
    return KV_NONE;
}

std::string getItemIdForKValue(std::int32_t kind)
{
    const Product* product = productOf(kind);
    return product ? product->productId : "";
}

std::string getItemNameForKValue(std::int32_t kind)
{
    const Product* product = productOf(kind);
    return product ? product->name : "";
}

std::string getItemPrice(std::int32_t kind)
{
    return currentHost().getItemPrice(getItemIdForKValue(kind));
}

bool A_requestPurchase(const std::string& productId, const std::string& description, const std::string& payload)
{
    engine::log("REQUEST PURCHASE TRY: %s %s %s", productId.c_str(), description.c_str(), payload.c_str());
    if (!currentHost().requestPurchase(productId, description, payload)) {
        engine::log("Request failed");
        return false;
    }
    engine::log("Request Done");
    return true;
}

bool MyInApp_SendPurchaseItemID(std::int32_t kind)
{
    const Product* product = productOf(kind);
    // A kind without a row, such as 4, returns false here before the host is asked.
    return product && A_requestPurchase(product->productId, product->description, "");
}

void InAppResult::setInAppResult(std::int32_t kind, std::string productId, std::string orderId, std::string signedData,
                                 std::string signature)
{
    // Made without the frame's pool: this runs on the store's thread.
    auto result = engine::RefPtr<InAppResult>::adopt(new InAppResult());
    // Filled before the lock is taken, while no other thread can reach the new object.
    result->m_data = {kind, std::move(productId), std::move(orderId), std::move(signedData), std::move(signature)};
    std::lock_guard lock(g_pendingLock);
    g_pending = std::move(result);
}

void InAppResult::clearInAppResult()
{
    // Declared before the lock so that it is destroyed after it: the old result is released once
    // the mutex is free.
    engine::RefPtr<InAppResult> old;
    std::lock_guard lock(g_pendingLock);
    old.swap(g_pending);
}

bool InAppResult::hasInAppResult()
{
    std::lock_guard lock(g_pendingLock);
    return static_cast<bool>(g_pending);
}

std::optional<InAppResultData> InAppResult::getInAppResult()
{
    // The copy is made under the lock. A result seen by hasInAppResult may be cleared before this
    // call, so callers must still handle nullopt.
    std::lock_guard lock(g_pendingLock);
    if (!g_pending)
        return std::nullopt;
    return g_pending->m_data;
}
