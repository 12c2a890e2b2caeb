/*
 * Plays purchases through to the shop: the tests push results in through the native entries, let
 * time pass with step, and read what a listener got from the event dispatcher. A completed
 * purchase leaves two traces, an event whose text is the product's kind and a pending result with
 * the order's details. The tests check both after cancellations, unknown products and missing
 * texts, and one of them calls the entries from a second thread while the main thread reads.
 */
#include "Classes/services/AndroidInAppManager.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/InAppResult.h"
#include "Classes/services/NativeEntries.h"
#include "ServicesFixture.h"
#include "engine/base/RefString.h"

#include <thread>

namespace {

/// Stands in for the shop: records what the purchase poll tells it.
class ShopListener : public engine::Ref
{
public:
    std::vector<std::string> results;
    int inventories = 0;
    void onIapResult(engine::Ref* object)
    {
        auto* text = dynamic_cast<engine::RefString*>(object);
        results.push_back(text ? text->getString() : "<none>");
    }
    void onInventory(engine::Ref*) { ++inventories; }
};

class PurchaseFlow : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // The pending result is static and outlives the test that caused it, as order-1 does after
        // the first flow test, so each test starts by clearing it.
        InAppResult::clearInAppResult();
        shop = engine::make_ref<ShopListener>();
        EventDispatcher::sharedInstance()->registerObserver(EVENT_IAP_RESULT, shop.get(), &ShopListener::onIapResult);
        EventDispatcher::sharedInstance()->registerObserver(EVENT_INVENTORY, shop.get(), &ShopListener::onInventory);
        AndroidInAppManager::sharedInstance()->startInAppManager();
    }
    void TearDown() override
    {
        // The dispatcher is shared by the whole process, so both registrations are taken off, with
        // the same event, target and function they were made with, before the shop is released.
        EventDispatcher::sharedInstance()->unregisterObserver(EVENT_IAP_RESULT, shop.get(), &ShopListener::onIapResult);
        EventDispatcher::sharedInstance()->unregisterObserver(EVENT_INVENTORY, shop.get(), &ShopListener::onInventory);
        ServicesFixture::TearDown();
    }
    engine::RefPtr<ShopListener> shop;
};

TEST(ProductTable, IdsAndKindsMapBothWays)
{
    struct Case
    {
        InAppKValue kind;
        const char* id;
        const char* name;
    };
    for (const Case& c : {Case{KV_QX_3000000GOLD, "qx_3000000gold", "3,000,000 G"},
                          Case{KV_QX_100000GOLD, "qx_100000gold", "100,000 G"},
                          Case{KV_QX_30GEMS, "qx_30gems", "30 Gems"}, Case{KV_QX_10GEMS, "qx_10gems", "10 Gems"}}) {
        EXPECT_EQ(getKValueForItemId(c.id), c.kind);
        EXPECT_EQ(getItemIdForKValue(c.kind), c.id);
        EXPECT_EQ(getItemNameForKValue(c.kind), c.name);
    }
    EXPECT_EQ(getKValueForItemId("qx_999gems"), KV_NONE);
    EXPECT_EQ(getItemIdForKValue(4), "");
    EXPECT_EQ(getItemPrice(KV_QX_30GEMS), "-"); // a host without a store
    EXPECT_FALSE(MyInApp_SendPurchaseItemID(5));
}

TEST_F(PurchaseFlow, ACompletedPurchaseReachesTheShopWithItsKind)
{
    nativeentry::purchaseCompleted("qx_30gems", "order-1", "data", "sig");
    step(0.02f);
    EXPECT_EQ(shop->results, (std::vector<std::string>{"7"}));
    auto pending = InAppResult::getInAppResult();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->orderId, "order-1");
}

TEST_F(PurchaseFlow, ACancellationBeforeThePollTurnsEveryEntryIntoMinusOne)
{
    nativeentry::purchaseCompleted("qx_30gems", "order-1", "data", "sig");
    // Nothing is pending any more when the poll comes, so the completion's own entry reads -1 too:
    // the shop gets two events and neither carries the 7 of qx_30gems.
    nativeentry::purchaseCanceledOrRefunded("qx_30gems", "");
    step(0.05f);
    EXPECT_EQ(shop->results, (std::vector<std::string>{"-1", "-1"}));
    EXPECT_FALSE(InAppResult::hasInAppResult());
}

TEST_F(PurchaseFlow, UnknownProductsAndMissingTextsNeverLookLikeASale)
{
    nativeentry::purchaseCompleted("qx_30gems", std::nullopt, "data", "sig"); // ignored
    nativeentry::purchaseCanceledOrRefunded("qx_30gems", std::nullopt);       // ignored
    step(0.05f);
    EXPECT_TRUE(shop->results.empty());
    nativeentry::purchaseCompleted("not_ours", "o", "d", "s");
    step(0.02f);
    EXPECT_EQ(shop->results, (std::vector<std::string>{"-1"}));
}

TEST_F(PurchaseFlow, TwoCompletionsBeforeAPollAreBothDispatchedAndTheSecondIsPending)
{
    nativeentry::purchaseCompleted("qx_10gems", "order-1", "d1", "s1");
    nativeentry::purchaseCompleted("qx_100gems", "order-2", "d2", "s2");
    step(0.05f);
    // Each completion keeps its own kind, 8 for qx_10gems and 6 for qx_100gems, while only one
    // result can be pending and the later order wins.
    EXPECT_EQ(shop->results, (std::vector<std::string>{"8", "6"}));
    EXPECT_EQ(InAppResult::getInAppResult()->orderId, "order-2");
}

TEST_F(PurchaseFlow, TheStoreThreadReplacesThePendingResultWhileTheShopReadsIt)
{
    std::thread store([] {
        for (int i = 0; i < 2000; ++i) {
            const std::string n = std::to_string(i);
            nativeentry::purchaseCompleted("qx_30gems", "order-" + n, "data-" + n, "sig-" + n);
            // Cancels after i = 0, 3, 6 and so on, so the reader can meet a pending result or
            // none. The last one, i = 1999, leaves a remainder of 1 and stays pending.
            if (i % 3 == 0)
                nativeentry::purchaseCanceledOrRefunded("qx_30gems", "");
        }
    });
    for (int i = 0; i < 2000; ++i) {
        if (auto pending = InAppResult::getInAppResult()) {
            // A copy is always one whole result, never half of one and half of the next.
            const std::string n = pending->orderId.substr(6);
            ASSERT_EQ(pending->signedData, "data-" + n);
            ASSERT_EQ(pending->signature, "sig-" + n);
        }
        step(0.01f);
    }
    store.join();
    step(0.1f);
    ASSERT_FALSE(shop->results.empty());
}

TEST_F(PurchaseFlow, TheShopHearsOfTheProductListWhenReadyOrAfterTenSeconds)
{
    host.inventoryReady = true;
    EXPECT_TRUE(AndroidInAppManager::sharedInstance()->requestInventory());
    step(0.02f);
    EXPECT_EQ(shop->inventories, 1);

    host.inventoryReady = false;
    EXPECT_FALSE(AndroidInAppManager::sharedInstance()->requestInventory());
    // 9.9 s pass without news, 0.2 s more cross the ten seconds and bring the event, and the 11 s
    // after that bring no third: one request gives one event.
    step(9.9f);
    EXPECT_EQ(shop->inventories, 1);
    step(0.2f);
    EXPECT_EQ(shop->inventories, 2);
    step(11.0f);
    EXPECT_EQ(shop->inventories, 2);
}

} // namespace
