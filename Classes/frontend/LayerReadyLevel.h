#pragma once

#include "Classes/data/GameMode.h"
#include "Classes/ui/MenuLayerBase.h"

#include "engine/base/WeakRef.h"

#include <array>
#include <cstdint>

class LayerPopup;

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// The screen between choosing a classic stage and playing it. It describes the stage and lets the player pick up to
/// four of the ten play items, each for its gold, and one instant item that multiplies the uses of the picked ones;
/// it shows the total against the player's gold. Start pays for the picks once a heart has been spent for the game
/// (offering a refill for gems when none is left, and the shop when gold or gems are short) and opens the classic
/// play scene. The back button and the back key both drop the picks and the instant item.
class LayerReadyLevel : public MenuLayerBase
{
public:
    static constexpr int kTag = 7;
    static constexpr int kItemButtonTag = 200;
    static constexpr int kSlotButtonTag = 300;
    static constexpr int kInstantButtonTag = 600;
    static constexpr int kItemButtons = 10;
    static constexpr int kSlots = 4;
    static constexpr int kInstantItems = 2;
    /// Instant item 1 is offered only on stages whose flat level value is below this.
    static constexpr int kLastLevelOfInstant1 = 61;
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kPlayFadeSeconds = 1.0f;

    static LayerReadyLevel* create();
    bool init() override;
    void onEnter() override;
    bool handleBackButton() override { return true; }
    void onBackKey() override;

    /// The gold of the picks and the instant item as they stand.
    static int totalCost();
    /// The analytics event sent when a stage of `mode` starts.
    static const char* startEventOf(GameMode mode);

    // Buttons.
    void CallBackAct(engine::Ref* sender);
    void CallNewGameAct(engine::Ref* sender);
    void CallUseItem(engine::Ref* sender);
    void CallUnUseItem(engine::Ref* sender);
    void CallUseInstantItem(engine::Ref* sender);
    void CallUnUseInstantItem(engine::Ref* sender);

private:
    // Building.
    void addFrame();
    void addStageInfo();
    void addPurse();
    void addItemPanel();
    void addItemButtons();
    void addInstantButtons();
    /// A button on its socket at `at`, added to `menu`; null when its picture is missing.
    engine::MenuItemSprite* addSocketButton(engine::Menu* menu, const std::string& frame, engine::Vec2 at, int tag,
                                            void (LayerReadyLevel::*onTap)(engine::Ref*));
    void addSlots();

    // Showing.
    void reArrange();
    void showSlot(int slot, int uses);
    void showSelectedItem();
    void showInstantItem(int instant);
    void setInstantButtonPicture(int instant, bool taken);

    // Starting.
    void CallPlay(float dt);
    void startGame();
    void offerShopForGold();
    void onNoGoldAnswer(LayerPopup* popup);
    void onItemShopClosed(engine::Node* shop);
    void dropInstantItem();
    void dropChoices();

    std::array<engine::WeakRef<engine::MenuItemSprite>, kItemButtons> m_itemButtons;
    std::array<engine::WeakRef<engine::MenuItemSprite>, kSlots> m_slotButtons;
    std::array<engine::WeakRef<engine::MenuItemSprite>, kInstantItems> m_instantButtons;
    engine::WeakRef<engine::MenuItemSprite> m_instantMarker;
    engine::WeakRef<engine::LabelTTF> m_goldLabel;
    engine::WeakRef<engine::LabelTTF> m_gemLabel;
    engine::WeakRef<engine::LabelTTF> m_totalLabel;
    engine::WeakRef<engine::LabelTTF> m_descriptionLabel;
    engine::WeakRef<engine::LabelTTF> m_costLabel;
    engine::WeakRef<engine::LabelTTF> m_usesLabel;
    engine::WeakRef<engine::Sprite> m_spiritIcon;
    engine::WeakRef<engine::Sprite> m_selection;
    std::int32_t m_selectedItem = 0;
    /// From the first press of start until the game starts or the start is refused: a second press does nothing.
    bool m_starting = false;
    /// Set when a heart has paid for the game, or the screen is leaving: nothing starts again.
    bool m_done = false;
};
