/*
 * Shows the packs for sale and leads one purchase through a chain of callbacks. A tap stores the
 * row and asks the server; its answer schedules the store request, the store's result arrives as
 * an event, and the server then confirms the purchase before the popup appears. `m_selectedRow`
 * carries the choice through the whole chain. Two flags record which event observers are
 * registered, so each is added once and removed once, at the latest in `onExit`.
 */
#include "Classes/frontend/ItemShopLayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/services/Analytics.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/InAppResult.h"
#include "Classes/services/Platform.h"
#include "Classes/services/ProtocolBuyItem.h"
#include "Classes/services/ProtocolCheckServer.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/SoundManager.h"
#include "engine/base/RefString.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kTitle = "txt_shop.png";
constexpr const char* kBody = "shop_body_bg.png";
constexpr const char* kDotLine = "common_dot_line.png";
constexpr const char* kBuyButton = "shop_buy_button.png";
const Size kListSize{320, 421.5f};
constexpr Vec2 kListPosition{0, 29.5f};
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kNameColour{105, 40, 40};
constexpr Color3B kPriceColour{183, 0, 0};
constexpr float kStatFontSize = 13;
constexpr float kNameFontSize = 13;
constexpr float kPriceFontSize = 18;
constexpr Vec2 kGoldPosition{83.5f, 478.5f};
constexpr Vec2 kGemPosition{279.5f, 478.5f};
constexpr int kPopupZ = 100;

/// The picture of each product kind, indexed by kind (4 and 5 are not sold).
constexpr std::array<const char*, 9> g_itemImg{
    "shop_item_07.png", "shop_item_06.png", "shop_item_04.png", "shop_item_05.png", "", "",
    "gem_shop_03.png",  "gem_shop_02.png",  "gem_shop_01.png"};

GameStat& stat()
{
    return *LoginInfo::sharedInstance()->getGameStat();
}

// Translates a row on the screen into the store's product kind; row 0 is kind 8 and row 6 is kind
// 0. The row must come from `kRowKinds`' range.
std::int32_t kindOfRow(int row)
{
    return ItemShopLayer::kRowKinds[static_cast<std::size_t>(row)];
}

} // namespace

ItemShopLayer* ItemShopLayer::create()
{
    return engine::create<ItemShopLayer>();
}

bool ItemShopLayer::init()
{
    if (!SubScreen::init(kTitle, kBody))
        return false;
    addItemList();
    addStatusLine();
    askForInventory();
    countlySendCustom("store");
    return true;
}

// The observers go whenever the shop leaves, whichever way it closed.
void ItemShopLayer::onExit()
{
    stopWaitingForInventory();
    stopWaitingForPurchase();
    SubScreen::onExit();
}

void ItemShopLayer::closeLayer()
{
    // Refused while the overlay is up; a second close must not tell the callback twice.
    if (isWaiting() || m_closing)
        return;
    // Set before the base class closes the layer, so a call that comes back here meanwhile returns
    // at once. The callback is also moved out of its member before it runs.
    m_closing = true;
    SubScreen::closeLayer();
    if (std::function<void()> callback = std::exchange(m_closeCallback, nullptr))
        callback();
}

// Building ------------------------------------------------------------------------------------------------------

void ItemShopLayer::addStatusLine()
{
    updateMyStat();
}

void ItemShopLayer::updateMyStat()
{
    // The old labels go first, or the new amounts would be drawn over them. Gold of 12500 reads
    // "12,500 G".
    removeChildrenWithTag(kStatTag);
    const std::string gold = StringUtil::getCommaNumber(stat().getGoldCount(), ',');
    const std::string gems = StringUtil::getCommaNumber(stat().getGemCount(), ',');
    addLabelTTF(StringUtil::getFormatString("%s G", gold.c_str()), kStatFontSize, kWhite, {0.5f, 0.5f}, kGoldPosition,
                0, nullptr, kStatTag);
    addLabelTTF(gems, kStatFontSize, kWhite, {0.5f, 0.5f}, kGemPosition, 0, nullptr, kStatTag);
}

void ItemShopLayer::addItemList()
{
    QXScrollView* list = QXScrollView::create(kListSize, Node::create());
    list->setAnchorPoint({0, 0});
    list->setPosition(kListPosition);
    list->setDelegate(this);
    addChild(list);
    // The screen owns the list as its child; the weak reference only finds it again, which is why
    // `updateItemList` tests it.
    m_scrollView.reset(list);
}

void ItemShopLayer::askForInventory()
{
    // When the inventory is at hand the rows are built at once. Otherwise the list stays empty
    // under the overlay until `onInventory` builds it.
    if (requestInventory()) {
        updateItemList(true);
        return;
    }
    if (!m_waitingForInventory) {
        EventDispatcher::sharedInstance()->registerObserver(EVENT_INVENTORY, this, &ItemShopLayer::onInventory);
        m_waitingForInventory = true;
    }
    LayerWait::showLoading(this, true);
}

// Rebuilds all rows from scratch. `resetOffset` returns to the top of the list; after a purchase
// it is false, so the player stays at the same place.
void ItemShopLayer::updateItemList(bool resetOffset)
{
    QXScrollView* list = m_scrollView.get();
    if (!list)
        return;
    list->getContainer()->removeAllChildren();
    const int rows = static_cast<int>(kRowKinds.size());
    // Heights grow upwards, so the first row gets the largest y: with seven rows of 70 points, row
    // 0 lies at 420 and the last at 0. The last row has no dotted line beneath it.
    for (int row = 0; row < rows; ++row)
        addRow(row, kRowHeight * static_cast<float>(rows - 1 - row), row == rows - 1);
    const float height = kRowHeight * static_cast<float>(rows);
    list->setScrollContentSize({kListSize.width, height});
    // The content is 490 points high in a window of 421.5, so an offset of 68.5 brings the upper
    // end of row 0 to the window's top.
    if (resetOffset)
        list->setScrollOffset({0, height - kListSize.height});
    list->adjustPosition();
}

void ItemShopLayer::addRow(int row, float y, bool last)
{
    QXScrollView* list = m_scrollView.get();
    Node* container = list->getContainer();
    const std::int32_t kind = kindOfRow(row);
    if (!last)
        addSprite(kDotLine, {0, 0}, {32.5f, y}, 0, container);
    addSpriteFrame(g_itemImg[static_cast<std::size_t>(kind)], {0, 0}, {34.5f, y + 13}, 0, container);
    addLabelTTF(getItemNameForKValue(kind), kNameFontSize, kNameColour, {0, 0.5f}, {82, y + 44}, 0, container);
    addLabelTTF(getItemPrice(kind), kPriceFontSize, kPriceColour, {0, 0.5f}, {82, y + 24}, 0, container);
    // The buy button is the row's only tagged node, so a tap elsewhere on the row reaches no pack.
    addSprite(kBuyButton, {0, 0}, {224, y + 11}, 0, container, kBuyButtonTag + row);
}

// The observer goes before the list is built: one answer is enough, and a later purchase rebuilds
// the list itself.
void ItemShopLayer::onInventory(Ref*)
{
    stopWaitingForInventory();
    LayerWait::hideLoading(this);
    updateItemList(true);
}

// Purchase ------------------------------------------------------------------------------------------------------

void ItemShopLayer::onQXScrollViewTapNode(Node* node)
{
    // The tag gives the row: 10004 is row 2, kind 6. Nodes with tags outside the seven buttons
    // fall out of the range, and a tap during a running request is ignored, which keeps
    // `m_selectedRow` unchanged until that purchase ends.
    const int row = node->getTag() - kBuyButtonTag;
    if (row < 0 || row >= static_cast<int>(kRowKinds.size()) || isWaiting())
        return;
    m_selectedRow = row;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    ProtocolCheckServer* check = ProtocolCheckServer::create(this);
    check->setResultDelegate(this, &ItemShopLayer::onCheckServerDone);
    check->execute();
}

void ItemShopLayer::onCheckServerDone(ProtocolBase*)
{
    // The overlay goes up before the delay of 0.6 seconds, so no tap can start a second purchase
    // in between. It stays until the store refuses the request or `onIAPResult` arrives.
    LayerWait::showLoading(this, false);
    scheduleOnce(&ItemShopLayer::onDelayedItemPurchase, kPurchaseDelay);
}

void ItemShopLayer::onDelayedItemPurchase(float)
{
    // False means that the store request did not start, so no result is awaited and the overlay is
    // lifted here.
    if (!MyInApp_SendPurchaseItemID(kindOfRow(m_selectedRow))) {
        LayerWait::hideLoading(this);
        return;
    }
    if (!m_waitingForPurchase) {
        EventDispatcher::sharedInstance()->registerObserver(EVENT_IAP_RESULT, this, &ItemShopLayer::onIAPResult);
        m_waitingForPurchase = true;
    }
}

void ItemShopLayer::onIAPResult(Ref* object)
{
    LayerWait::hideLoading(this);
    // Each purchase registers its own observer again, so this one is removed whatever the outcome.
    stopWaitingForPurchase();
    auto* text = dynamic_cast<RefString*>(object);
    // "-1" is the store's cancellation or refund; an outcome with no pending result is handled alike, since
    // there is nothing the server could confirm.
    std::optional<InAppResultData> pending = InAppResult::getInAppResult();
    if (!text || text->intValue() < 0 || !pending)
        return;
    // The order, product, signed data and signature come from the pending result, not from the
    // selected row, so the server checks what the store reported.
    ProtocolBuyItem* sync = ProtocolBuyItem::create(this);
    sync->setPurchase(pending->orderId, pending->productId, pending->signedData, pending->signature);
    sync->setResultDelegate(this, &ItemShopLayer::onItemValidated);
    sync->execute();
}

void ItemShopLayer::onItemValidated(ProtocolBase*)
{
    const std::int32_t kind = kindOfRow(m_selectedRow);
    const std::string message = StringUtil::getFormatString("%s %s", getItemNameForKValue(kind).c_str(),
                                                            KLocalizedString("text_purchase_complete").c_str());
    addChild(LayerPopup::createOK(KLocalizedString("txt_purchase.png"), message), kPopupZ);
    countlySendInApp(kind);
    // The pending result is dropped only here, once the server has answered; until then
    // `onIAPResult` leaves it in place.
    InAppResult::clearInAppResult();
    updateMyStat();
    updateItemList(false);
}

// May be called at any time: without a registered observer it does nothing, so `onInventory` and a
// later `onExit` can both call it.
void ItemShopLayer::stopWaitingForInventory()
{
    if (!m_waitingForInventory)
        return;
    EventDispatcher::sharedInstance()->unregisterObserver(EVENT_INVENTORY, this, &ItemShopLayer::onInventory);
    m_waitingForInventory = false;
}

// Serves `onIAPResult` and `onExit` alike. Clearing the flag lets the next purchase register
// again.
void ItemShopLayer::stopWaitingForPurchase()
{
    if (!m_waitingForPurchase)
        return;
    EventDispatcher::sharedInstance()->unregisterObserver(EVENT_IAP_RESULT, this, &ItemShopLayer::onIAPResult);
    m_waitingForPurchase = false;
}
