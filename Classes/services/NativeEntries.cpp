/*
 * Takes reports from the embedding application and hands them to the game thread without running
 * any game logic here. HTTP replies go into the queue of their session id, while store outcomes
 * update the pending purchase and then queue a wake-up entry for the store poll. Reports that lack
 * a required text are ignored.
 */
#include "Classes/services/NativeEntries.h"

#include "Classes/services/AsyncCallHandler.h"
#include "Classes/services/InAppResult.h"
#include "engine/base/Log.h"

#include <cstdlib>
#include <sstream>

namespace {

// Must be the same text as the queue name that AndroidInAppManager polls, or store outcomes stay
// unread.
constexpr const char* kInAppQueue = "InAppResult";

// Logs each comma-separated amount with its position, counted from 1.
void logAmounts(const char* format, const std::string& list)
{
    // "100,50" logs position 1 with 100 and position 2 with 50. An empty list logs nothing, and an
    // item that is not a number logs as 0.
    std::istringstream in(list);
    std::string item;
    for (int position = 1; std::getline(in, item, ','); ++position)
        engine::log(format, position, std::atoi(item.c_str()));
}

} // namespace

namespace nativeentry {

void httpCommandCompleted(const std::optional<std::string>& sessionId, const std::optional<std::string>& reply)
{
    if (!sessionId)
        return;
    // A reply that no request waits for (an id never sent, or one whose request has ended or timed out) is
    // dropped here rather than kept in the queue for ever.
    if (!AsyncCallHandler::sharedInstance()->addReply(*sessionId, reply.value_or(std::string())))
        engine::log("Reply to no request : %s", sessionId->c_str());
}

void purchaseCompleted(const std::optional<std::string>& productId, const std::optional<std::string>& orderId,
                       const std::optional<std::string>& signedData, const std::optional<std::string>& signature)
{
    engine::log("nativePurchaseCompleted");
    if (!productId || !orderId || !signedData || !signature)
        return;
    const InAppKValue kind = getKValueForItemId(*productId);
    // Recorded before the entry is queued: the poll looks for a pending result when it pops the
    // entry, and in the other order it could announce a completed purchase as "-1".
    InAppResult::setInAppResult(kind, *productId, *orderId, *signedData, *signature);
    AsyncCallHandler::sharedInstance()->addText(kInAppQueue, std::to_string(kind));
}

void purchaseCanceledOrRefunded(const std::optional<std::string>& productId, const std::optional<std::string>& second)
{
    engine::log("call PurchaseCanceledOrRefunded");
    if (!productId || !second)
        return;
    engine::log("native PurchaseCanceledOrRefunded");
    // Cleared before queueing for the same reason: the poll then finds no result and announces
    // "-1", although the queued text is the product's kind.
    InAppResult::clearInAppResult();
    AsyncCallHandler::sharedInstance()->addText(kInAppQueue, std::to_string(getKValueForItemId(*productId)));
}

void setAdwaysRewardList(int count, const std::optional<std::string>& gems, const std::optional<std::string>& golds)
{
    engine::log("nativeSetAdwaysRewardList");
    if (!gems || !golds)
        return;
    engine::log("count : %d, gems : %s, golds : %s", count, gems->c_str(), golds->c_str());
    logAmounts("GEM[%d] : %d", *gems);
    logAmounts("Gold[%d] : %d", *golds);
}

} // namespace nativeentry
