// The shop: its rows, a purchase from the buy button to the server's confirmation against the real stand-in
// server, the store's refusals and cancellations, the wait for the product list, and the observers it leaves.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/services/AndroidInAppManager.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/InAppResult.h"
#include "Classes/services/NativeEntries.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/QXScrollView.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopServices.h"
#include "engine/base/RefString.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/OverParent.h"

#include <algorithm>

namespace {

using frontendtest::FrontendTest;

/// The sandbox store with switches: whether the product list is ready, whether a purchase starts, and whether
/// a started one completes by itself. It keeps the analytics events.
class ScriptedStore : public DesktopHost
{
public:
    using DesktopHost::DesktopHost;
    // False means that the product list is not ready yet, which makes the shop wait for
    // EVENT_INVENTORY.
    bool requestInventory() override { return inventoryReady; }
    // Three outcomes: false refuses the purchase, true with completes off leaves it pending until
    // the test answers for the store, and otherwise the sandbox store carries it through. The id
    // is noted first, so refused requests are listed too.
    bool requestPurchase(const std::string& id, const std::string& description, const std::string& payload) override
    {
        requested.push_back(id);
        if (!startsPurchase)
            return false;
        return completes ? DesktopHost::requestPurchase(id, description, payload) : true;
    }
    // Keeps the event name only and passes nothing on to the base class.
    void writeCountlyLog(const std::string& event, const std::string&) override { events.push_back(event); }
    // The switches are read at each call, so a test can change them between two rounds on the same
    // store.
    bool inventoryReady = true;
    bool startsPurchase = true;
    bool completes = true;
    std::vector<std::string> requested;
    std::vector<std::string> events;
};

// A registered player on a running server, with the scripted store in the place of the host that
// the services brought. The order of the setup matters: the store's settings need the server's
// address, and the purchase manager starts once the store is the host.
class Shop : public FrontendTest
{
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        startServer();
        registerPlayer("Rune");
        store = std::make_unique<ScriptedStore>(
            DesktopHost::Settings{d.dataFolder() + "/", services->serverUrl(), true, "1.0.3", "true", {}});
        setHost(store.get());
        AndroidInAppManager::sharedInstance()->startInAppManager();
    }
    void TearDown() override
    {
        // The host is set as a plain pointer while the fixture owns the store. Handing the place
        // back here keeps that pointer from outliving the store.
        setHost(&services->host());
        FrontendTest::TearDown();
    }
    ItemShopLayer* open()
    {
        ItemShopLayer* shop = frontendtest::openOverParent(
            d, [] { return ItemShopLayer::create(); }, LAYER_ANIM_LEFT);
        d.step(1.5f);
        return shop;
    }
    /// The buy button of a row, or null.
    engine::Node* buyButton(int row) const { return d.findByTag(ItemShopLayer::kBuyButtonTag + row); }
    // The overlay may exist and be hidden, so finding it is not enough.
    bool waiting() const
    {
        engine::Node* overlay = d.findByTag(TAG_LAYER_WAIT);
        return overlay && testsupport::Driver::isShown(overlay);
    }
    bool shopOpen() const { return d.find<ItemShopLayer>() != nullptr; }
    GameStat& stat() { return *LoginInfo::sharedInstance()->getGameStat(); }
    // Both conditions are needed, because the overlay can also be up while the store, and not the
    // server, is awaited.
    bool settle()
    {
        return stepUntil([this] { return QXHttpRequest::inFlightCount() == 0 && !waiting(); });
    }

    std::unique_ptr<ScriptedStore> store;
};

TEST_F(Shop, SevenRowsFromTenGemsDownWithLinesBetweenAndTheirOwnPrices)
{
    ItemShopLayer* shop = open();
    std::vector<std::string> names;
    std::vector<float> heights;
    int prices = 0;
    for (engine::Node* node : d.nodes(shop)) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        // The product names are told from the other labels by font size 13 and an anchor at the
        // left edge.
        if (label && label->getFontSize() == 13 && label->getAnchorPoint().x == 0) {
            names.push_back(label->getString());
            heights.push_back(label->getPosition().y);
        }
        // Adds one for each label that reads the sandbox price; the null test comes first because
        // most nodes are no labels.
        prices += label && label->getString() == DesktopHost::kSandboxPrice;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"10 Gems", "30 Gems", "100 Gems", "100,000 G", "300,000 G",
                                               "1,000,000 G", "3,000,000 G"}));
    // Read backwards the heights must rise. Node positions grow upwards, so the first row has the
    // greatest y, whereas the view point checked at the end counts down from the top and must be
    // small.
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend())) << "the first row is the top one";
    EXPECT_EQ(prices, 7);
    const std::vector<engine::Node*> all = d.nodes(shop);
    // The separators are the sprites at x 32.5, a value a float holds exactly, so comparing with
    // == works. Seven rows have six gaps.
    const auto lines = std::count_if(all.begin(), all.end(), [](engine::Node* n) {
        return n->getPosition().x == 32.5f && dynamic_cast<engine::Sprite*>(n);
    });
    EXPECT_EQ(lines, 6);
    // The top of the list shows first: the first row's button is in view.
    EXPECT_TRUE(testsupport::Driver::isShown(buyButton(0)));
    EXPECT_LT(testsupport::Driver::centreOf(buyButton(0)).y, 170);
}

TEST_F(Shop, ABuyButtonBuysItsOwnPackAndTheStatusShowsTheNewGems)
{
    const int gems = stat().getGemCount();
    open();
    // The name and the picture of a row are no buttons.
    d.tap(d.findLabel("30 Gems"));
    d.step(0.2f);
    EXPECT_FALSE(waiting());
    // Rows count from 0, so row 1 is the pack of 30 gems and the store must be asked for
    // qx_30gems.
    ASSERT_TRUE(d.tap(buyButton(1)));
    d.step(0.3f);
    EXPECT_TRUE(waiting());
    shot("shop_buying.png");
    ASSERT_TRUE(stepUntil([this] { return topPopup() != nullptr; }));
    EXPECT_EQ(store->requested, std::vector<std::string>{"qx_30gems"});
    EXPECT_TRUE(shows("30 Gems " + KLocalizedString("text_purchase_complete")));
    EXPECT_EQ(stat().getGemCount(), gems + 30);
    EXPECT_TRUE(shows(insertComma3Digit(gems + 30)));
    // The stored result has been used up by the time the popup is shown, so it cannot be credited
    // a second time.
    EXPECT_FALSE(InAppResult::hasInAppResult());
    EXPECT_EQ(store->events, (std::vector<std::string>{"store", "QX_GEMS_30"}));
    shot("shop_bought.png");
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    // The shop refuses the back key while a purchase runs, so the flow has to end before the key
    // is pressed.
    ASSERT_TRUE(settle());
    d.back();
    d.step(0.5f);
    EXPECT_FALSE(shopOpen());
}

TEST_F(Shop, AFlowThatEndsWithoutAPurchaseLeavesTheShopAsItWas)
{
    struct Case
    {
        const char* name;
        bool starts, completes;
        // The answers below capture nothing, which lets them convert to a plain function pointer.
        // Null stands for a store that has already answered by refusing.
        void (*storeAnswer)();
    };
    const Case cases[] = {
        {"the store refuses", false, false, nullptr},
        {"the player cancels", true, false,
         [] { nativeentry::purchaseCanceledOrRefunded(std::string("qx_10gems"), std::string("cancel")); }},
        {"an outcome with no pending result", true, false,
         [] { EventDispatcher::sharedInstance()->dispatchEvent(EVENT_IAP_RESULT, engine::RefString::create("8")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A result left pending would give the third case something to find, and its event is
        // meant to arrive with none.
        InAppResult::clearInAppResult();
        store->startsPurchase = c.starts;
        store->completes = c.completes;
        const int gems = stat().getGemCount();
        open();
        ASSERT_TRUE(d.tap(buyButton(0)));
        // Gives the flow time to reach the store before the answer comes.
        d.step(1.5f);
        if (c.storeAnswer)
            c.storeAnswer();
        ASSERT_TRUE(settle());
        EXPECT_EQ(topPopup(), nullptr);
        EXPECT_EQ(stat().getGemCount(), gems);
        // An observer left behind would be called by the outcome of a later purchase.
        EXPECT_EQ(EventDispatcher::sharedInstance()->observerCount(EVENT_IAP_RESULT), 0u);
        d.back();
        d.step(0.5f);
        EXPECT_FALSE(shopOpen()) << "the back key closes it again";
    }
}

TEST_F(Shop, WhileTheProductListIsAwaitedTheShopSpinsAndStaysOpen)
{
    store->inventoryReady = false;
    open();
    EXPECT_TRUE(waiting());
    EXPECT_EQ(buyButton(0), nullptr);
    shot("shop_waiting.png");
    d.back();
    d.step(0.5f);
    EXPECT_TRUE(shopOpen());
    // The store never reports its list in this test. The rows appear because the manager's longest
    // wait runs out.
    d.step(AndroidInAppManager::kInventoryWait);
    ASSERT_TRUE(settle());
    // The last row may lie below the visible part of the list, so it is enough that its button
    // exists.
    EXPECT_TRUE(testsupport::Driver::isShown(buyButton(6)) || buyButton(6) != nullptr);
    EXPECT_EQ(EventDispatcher::sharedInstance()->observerCount(EVENT_INVENTORY), 0u);
}

TEST_F(Shop, LeavingTheSceneMidFlowLeavesNoObserver)
{
    struct Case
    {
        bool inventoryReady;
        EventId awaited;
    };
    for (const Case& c : {Case{false, EVENT_INVENTORY}, Case{true, EVENT_IAP_RESULT}}) {
        SCOPED_TRACE(c.awaited);
        store->inventoryReady = c.inventoryReady;
        // Keeps the purchase pending, so that the scene is left in the middle of it.
        store->completes = false;
        open();
        if (c.inventoryReady) {
            ASSERT_TRUE(d.tap(buyButton(2)));
            d.step(1.5f);
        }
        // Without an observer at this point, the zero expected after the scene change would prove
        // nothing.
        ASSERT_EQ(EventDispatcher::sharedInstance()->observerCount(c.awaited), 1u);
        d.run(engine::Scene::create());
        d.step(0.1f);
        EXPECT_EQ(EventDispatcher::sharedInstance()->observerCount(c.awaited), 0u);
    }
}

TEST_F(Shop, TheCloseCallbackIsToldOnceWhenTheShopCloses)
{
    struct Listener : engine::Ref
    {
        void onClosed() { ++closed; }
        int closed = 0;
    };
    // The test holds its own reference, so the count can still be read after the shop has gone.
    engine::RefPtr<Listener> listener = engine::make_ref<Listener>();
    ItemShopLayer* shop = open();
    shop->setCloseCallback(listener.get(), &Listener::onClosed);
    ASSERT_TRUE(d.tap(buyButton(0)));
    d.step(0.2f);
    d.back(); // refused while the purchase runs
    EXPECT_EQ(listener->closed, 0);
    ASSERT_TRUE(stepUntil([this] { return topPopup() != nullptr; }));
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    ASSERT_TRUE(settle());
    d.back();
    // A second press before the next frame, while the shop is already closing, must not call the
    // listener again.
    d.back();
    d.step(0.5f);
    EXPECT_EQ(listener->closed, 1);
    EXPECT_FALSE(shopOpen());
}

class ShopLook : public Shop, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // Set before the common setup, so the store, the purchase manager and the shop all start
        // in the language under test.
        engine::setCurrentLanguage(GetParam());
        Shop::SetUp();
    }
};

TEST_P(ShopLook, TheListAndThePurchasePopup)
{
    open();
    shot(std::string("shop_") + GetParam() + ".png");
    // Row 3 is the first gold pack, which covers the popup's wording for gold where the earlier
    // test covers gems.
    ASSERT_TRUE(d.tap(buyButton(3)));
    ASSERT_TRUE(stepUntil([this] { return topPopup() != nullptr; }));
    d.step(0.5f);
    EXPECT_TRUE(shows("100,000 G " + KLocalizedString("text_purchase_complete")));
    shot(std::string("shop_bought_") + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
