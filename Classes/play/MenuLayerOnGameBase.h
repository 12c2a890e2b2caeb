#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemSprite.h"

#include <array>

namespace engine {
class LabelTTF;
class Menu;
class Sprite;
} // namespace engine

class LayerPopup;

/// The bar along the bottom of a play screen: the chance button with the chances left, the exit button with
/// its quit question, and four item slots. It slides up when a board is revealed and away when a level ends.
/// The classic and the quest bar derive from it and hold what differs.
class MenuLayerOnGameBase : public engine::Layer
{
public:
    static constexpr int kMenuTag = 1001;
    static constexpr int kQuitQuestionTag = 1101;
    static constexpr int kSlotTagBase = 100;
    static constexpr int kSlotCountTag = 200;
    static constexpr int kSlots = 4;
    static constexpr float kHiddenY = -70;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void CallBackHint(engine::Ref* sender);
    void menuOption(engine::Ref* sender);
    void menuOptionResult(LayerPopup* popup);
    void CallUseItem(engine::Ref* sender);

    void updateChanceNum();
    void setHelpVisible(bool visible);
    void setItem(int slot, int item, int count);
    void showDownBar(bool show);

    engine::MenuItemSprite* getChanceButton() const { return m_chanceButton; }
    engine::MenuItemSprite* getExitButton() const { return m_itemButtons[0]; }
    /// Item slot 0-3; null outside.
    engine::MenuItemSprite* getItemButton(int slot) const;
    engine::Sprite* getBackground() const { return m_background; }
    engine::LabelTTF* getChanceLabel() const { return m_chanceLabel; }
    engine::Sprite* getChanceGlow() const { return m_chanceGlow; }

protected:
    /// Whether the bar acts on the chance and exit buttons now (the classic tutorial says no).
    virtual bool takesMenuTaps() const { return true; }
    /// Called before an item tap is weighed; the classic tutorial hears of it here.
    virtual void onItemTap() {}
    /// Whether an item tap needs the bar's touches on (the classic tutorial takes it even with them off).
    virtual bool itemTapNeedsTouches() const { return true; }
    /// The buttons' state when the bar enters over its live screen.
    virtual void enableForScreen() = 0;
    /// The main menu the quit leads to.
    virtual int returnLayerType() const = 0;
    /// The slot picture and whether it takes taps, for an item present with this count.
    virtual void showSlotCount(engine::MenuItemSprite* slot, int imageId, int count);

    void setButtonsEnabled(bool chance, bool exit, bool slots);
    static void setSlotImage(engine::MenuItemSprite* slot, const char* format, int imageId);

private:
    void addBackground();
    void addChanceButton();
    void addExitButton();
    void addItemSlots();
    engine::MenuItemSprite* twoStateButton(const std::string& picture, float pressedScale,
                                           void (MenuLayerOnGameBase::*fn)(engine::Ref*));
    void pulseChanceGlow(bool on);

    engine::MenuItemSprite* m_chanceButton = nullptr;
    std::array<engine::MenuItemSprite*, 1 + kSlots> m_itemButtons{};
    engine::Menu* m_menu = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::LabelTTF* m_chanceLabel = nullptr;
    engine::Sprite* m_chanceGlow = nullptr;
};
