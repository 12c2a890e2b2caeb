#pragma once

#include "Classes/frontend/SubScreen.h"
#include "Classes/ui/QXScrollView.h"

#include "engine/base/WeakRef.h"

#include <array>
#include <cstdint>
#include <functional>

class LayerPopup;
class ProtocolBase;

/// The store screen: the seven gold and gem packs with their pictures, names and the store's own price texts,
/// the player's gold and gems, and one purchase at a time from the tap on a pack's buy button, through the
/// server's check, the store and the server's confirmation, to the popup that thanks the player. The loading
/// overlay covers the list for the whole flow, which is what keeps a second purchase from starting and the shop
/// from closing halfway.
class ItemShopLayer : public SubScreen, public QXScrollViewDelegate
{
public:
    /// The shop's rows, top to bottom, by store product kind.
    static constexpr std::array<std::int32_t, 7> kRowKinds{8, 7, 6, 3, 2, 1, 0};
    static constexpr int kBuyButtonTag = 10002;
    static constexpr int kStatTag = 100;
    static constexpr float kRowHeight = 70;
    static constexpr float kPurchaseDelay = 0.6f;

    static ItemShopLayer* create();
    bool init() override;
    void onExit() override;

    /// Told once when the shop closes (the ready screen uses it).
    template <class T> void setCloseCallback(T* target, void (T::*fn)())
    {
        engine::WeakRef<engine::Ref> weak(static_cast<engine::Ref*>(target));
        m_closeCallback = [weak, fn] {
            if (engine::Ref* alive = weak.get())
                (static_cast<T*>(alive)->*fn)();
        };
    }
    void closeLayer() override;

    void onQXScrollViewTapNode(engine::Node* node) override;
    void onInventory(engine::Ref* object);
    void onIAPResult(engine::Ref* object);

private:
    void addStatusLine();
    void updateMyStat();
    void addItemList();
    void askForInventory();
    void updateItemList(bool resetOffset);
    void addRow(int row, float y, bool last);

    void onCheckServerDone(ProtocolBase* command);
    void onDelayedItemPurchase(float dt);
    void onItemValidated(ProtocolBase* command);
    void stopWaitingForInventory();
    void stopWaitingForPurchase();

    int m_selectedRow = 0;
    std::function<void()> m_closeCallback;
    engine::WeakRef<QXScrollView> m_scrollView;
    bool m_waitingForInventory = false;
    bool m_waitingForPurchase = false;
    bool m_closing = false;
};
