#pragma once

#include <optional>
#include <string>

/// What the embedding application reports back on its own threads: HTTP replies, store outcomes and the reward
/// list. Both embeddings call these (the JNI entry points and the desktop host). Each touches only the locked
/// result queue and the locked pending purchase, never a screen; a text the application left out is nullopt.
namespace nativeentry {

/// Queues the reply under the session id while a request waits for it, and drops it otherwise; a missing reply is
/// queued as "" (a failed connection).
void httpCommandCompleted(const std::optional<std::string>& sessionId, const std::optional<std::string>& reply);

/// With all four texts: records the pending purchase and queues its product kind under "InAppResult".
void purchaseCompleted(const std::optional<std::string>& productId, const std::optional<std::string>& orderId,
                       const std::optional<std::string>& signedData, const std::optional<std::string>& signature);

/// With both texts: clears the pending purchase and queues the product's kind under "InAppResult".
void purchaseCanceledOrRefunded(const std::optional<std::string>& productId, const std::optional<std::string>& second);

/// With both lists: logs the rewards on offer; nothing is credited.
void setAdwaysRewardList(int count, const std::optional<std::string>& gems, const std::optional<std::string>& golds);

} // namespace nativeentry
