#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <cstdint>

namespace engine {
class LabelTTF;
class MenuItemSprite;
} // namespace engine

/// The offer to go on for one gem when a game runs out of moves or time, with the way to the shop for a
/// player without gems. The two play screens' popups derive from it and say how a continue is paid for and
/// carried out, and how a refusal ends the game.
class ContinuePopLayerBase : public MenuLayerBase
{
public:
    static constexpr int kContinueMoves = 7;
    static constexpr int kOfferedSeconds = 14;
    static constexpr int kGivenSeconds = 15;
    static constexpr int kPageOffer = 0;
    static constexpr int kPageBuyGems = 1;
    static constexpr int kReturnShop = 1;
    static constexpr int kReturnContinued = 3;

    using MenuLayerBase::init;
    bool initPopup();
    void onEnter() override;
    bool handleBackButton() override { return true; }
    void onBackKey() override { clickCancel(nullptr); }

    void clickOK(engine::Ref* sender);
    void clickCancel(engine::Ref* sender);
    void onMissionContinueResult(engine::Ref* object);
    void changePop(int page);
    void update(float dt) override;

    int getPage() const { return m_page; }
    engine::MenuItemSprite* getYesButton() const { return m_yesButton; }
    engine::MenuItemSprite* getNoButton() const { return m_noButton; }
    engine::LabelTTF* getMessageLabel() const { return m_messageLabel; }

protected:
    /// Whether a continue adds moves (else seconds).
    virtual bool addsMoves() const = 0;
    /// The scale the popup grows from when it enters.
    virtual float entranceScale() const = 0;
    /// Spends the chance and the gem, and gives the moves or the time back to the rule body.
    virtual void payAndResume() = 0;
    virtual void setReturnMode(int mode) = 0;
    virtual void countContinue() = 0;
    /// Hands the refused game back to the play screen, which ends the level or the game.
    virtual void refuse() = 0;

    static void spendChance();
    static void spendGem();

private:
    void addMask();
    void addPanel();
    void addButtons();
    void openShop();

    engine::MenuItemSprite* m_yesButton = nullptr;
    engine::MenuItemSprite* m_noButton = nullptr;
    engine::LabelTTF* m_messageLabel = nullptr;
    engine::LabelTTF* m_hintLabel = nullptr;
    engine::Node* m_maskItem = nullptr;
    engine::Node* m_panel = nullptr;
    std::int32_t m_page = kPageOffer;
    bool m_done = false;
};
