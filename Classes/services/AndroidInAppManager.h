#pragma once

#include "engine/base/Ref.h"

/// The store's poll on the game thread: every 0.01 s it turns a queued store outcome into `EVENT_IAP_RESULT` for
/// the shop (the kind while a result is pending, "-1" after a cancellation), and it ends the shop's wait for the
/// product list with `EVENT_INVENTORY`. One instance, started once by the title screen.
class AndroidInAppManager : public engine::Ref
{
public:
    static constexpr float kPollInterval = 0.01f;
    /// How long the shop waits for a product list that the store did not have ready.
    static constexpr float kInventoryWait = 10.0f;

    static AndroidInAppManager* sharedInstance();

    /// Schedules the poll on the engine's scheduler.
    void startInAppManager();

    /// Asks the store for its product list, as the shop does when it opens. `EVENT_INVENTORY` follows on the next
    /// poll when the store answered true, or after `kInventoryWait` seconds when it did not.
    bool requestInventory();

    /// One poll.
    void checkAsyncCall(float dt);

private:
    AndroidInAppManager() = default;
    bool m_inventoryWaiting = false;
    float m_inventoryLeft = 0;
};
