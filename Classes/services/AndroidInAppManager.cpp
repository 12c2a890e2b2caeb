/*
 * A scheduler timer drains the store's queue on the game thread, taking at most one entry per poll
 * and posting one event for it. The queued text matters only while a purchase result is pending;
 * without one, observers get "-1" whatever was queued. The same timer counts down the wait for the
 * product list, so no second timer is needed.
 */
#include "Classes/services/AndroidInAppManager.h"

#include "Classes/services/AsyncCallHandler.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/InAppResult.h"
#include "engine/base/RefString.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "host/Host.h"

namespace {
constexpr const char* kInAppQueue = "InAppResult";
}

AndroidInAppManager* AndroidInAppManager::sharedInstance()
{
    // Not deleted, so the scheduler's target stays valid until the process ends.
    static auto* instance = new AndroidInAppManager();
    return instance;
}

void AndroidInAppManager::startInAppManager()
{
    engine::Director::instance().getScheduler().schedule(this, &AndroidInAppManager::checkAsyncCall, kPollInterval);
}

bool AndroidInAppManager::requestInventory()
{
    const bool ready = currentHost().requestInventory();
    m_inventoryWaiting = true;
    // With 0 seconds left the next poll already falls to or below 0 and posts the event, so it
    // does not fire inside this call. Asking again during a wait restarts the countdown.
    m_inventoryLeft = ready ? 0 : kInventoryWait;
    return ready;
}

void AndroidInAppManager::checkAsyncCall(float dt)
{
    if (engine::RefPtr<engine::Ref> entry = AsyncCallHandler::sharedInstance()->popAsyncCall(kInAppQueue)) {
        if (InAppResult::hasInAppResult()) {
            EventDispatcher::sharedInstance()->dispatchEvent(EVENT_IAP_RESULT, entry.get());
        } else {
            auto none = engine::make_ref<engine::RefString>();
            none->init("-1");
            EventDispatcher::sharedInstance()->dispatchEvent(EVENT_IAP_RESULT, none.get());
        }
    }
    if (m_inventoryWaiting) {
        m_inventoryLeft -= dt;
        if (m_inventoryLeft <= 0) {
            m_inventoryWaiting = false;
            EventDispatcher::sharedInstance()->dispatchEvent(EVENT_INVENTORY);
        }
    }
}
