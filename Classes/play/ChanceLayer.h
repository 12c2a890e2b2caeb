#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <cstdint>
#include <string>

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// The help menu behind the chance button of the in-game bar: a free hint, three items to use at once for
/// gold, and a spirit bonus (more moves, or more seconds on a timed quest stage) for one gem. Every purchase
/// spends one continue chance. The play screen stays paused from opening to `endLayer`.
class ChanceLayer : public MenuLayerBase
{
public:
    static constexpr int kTagCrash = 1;
    static constexpr int kTagScore = 2;
    static constexpr int kTagPaint = 3;
    static constexpr int kTagBonus = 4;
    static constexpr int kTagHint = 6;
    static constexpr int kBonusMoves = 1;
    static constexpr int kBonusTime = 2;
    static constexpr int kMovesBonus = 7;
    static constexpr std::uint8_t kDimmedOpacity = 100;

    bool init() override;
    void onEnter() override;

    void btnClick(engine::Ref* sender);
    void btnBack(engine::Ref* sender);
    void itemUseOK(engine::Ref* sender);
    void onItemSuccess(engine::Ref* object);
    void slideOn();
    void endLayer(int result, bool spent);

    engine::MenuItemSprite* createMenuItem(const std::string& iconFrame, void (ChanceLayer::*fn)(engine::Ref*),
                                           engine::Vec2 anchor, engine::Vec2 position, const std::string& name,
                                           const std::string& price, float fontSize, bool gem, bool affordable);
    static void setChildrenOpacity(engine::Node* node, std::uint8_t opacity);
    static void setFadeIn(engine::Node* node);

    /// The column's button with this tag, or null.
    engine::Node* getColumnButton(int tag) const;
    engine::MenuItemSprite* getUseButton() const { return m_useButton; }
    engine::LabelTTF* getRefusalLabel() const { return m_refusalLabel; }

private:
    /// What one option shows and costs.
    struct Offer
    {
        const char* icon;
        std::string count;
        std::string title;
        std::string description;
        std::string price;
        const char* priceIcon;
        std::string refusal;
    };

    void addMask();
    void addColumn();
    void addPurchaseButtons();
    void addPanel();
    void addPanelTexts(float width, float height);
    void addWallet();
    void addUseButton(float width);
    void dimAll();

    Offer offerFor(int tag) const;
    int itemOf(int tag) const;
    int goldPriceOf(int tag) const;
    bool canPay(int tag) const;

    engine::Node* m_column = nullptr;
    engine::Node* m_panel = nullptr;
    engine::Vec2 m_panelHome;
    std::int32_t m_selected = 0;
    engine::Menu* m_columnMenu = nullptr;
    engine::MenuItemSprite* m_useButton = nullptr;
    engine::Sprite* m_detailIcon = nullptr;
    engine::Sprite* m_priceIcon = nullptr;
    engine::LabelTTF* m_titleLabel = nullptr;
    engine::LabelTTF* m_countLabel = nullptr;
    engine::LabelTTF* m_descriptionLabel = nullptr;
    engine::LabelTTF* m_priceLabel = nullptr;
    std::int32_t m_bonusMode = kBonusMoves;
    engine::Sprite* m_marker = nullptr;
    std::int32_t m_timeBonus = 14;
    std::int32_t m_crashPrice = 2000;
    std::int32_t m_paintPrice = 10000;
    std::int32_t m_scorePrice = 5000;
    engine::LabelTTF* m_refusalLabel = nullptr;
    bool m_closing = false;
};
