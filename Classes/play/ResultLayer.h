#pragma once

#include "Classes/play/GameResult.h"
#include "Classes/ui/BaseModeLayer.h"

#include <cstdint>
#include <string>

namespace engine {
class Menu;
class Sprite;
} // namespace engine

class LayerPopup;

/// The end of every level and stage: a banner of how it ended, the level's figures and the gold won, which it
/// grants (with a first-clear gem bonus) and reports, and the next step: the next level or stage, a retry, or
/// the way home. One tapped button is carried out; the others then do nothing.
class ResultLayer : public BaseModeLayer
{
public:
    static constexpr int kActionNextClassic = 0;
    static constexpr int kActionRetry = 1;
    static constexpr int kActionNextQuest = 2;
    static constexpr int kActionHome = 3;

    static ResultLayer* create(int startKind, eRESULT result, int value);
    bool init() override;
    void onEnter() override;

    void callPlayAct(engine::Ref* sender);
    void callPlayActRetry(engine::Ref* sender);
    void callPlayActHome(engine::Ref* sender);
    void CallPlay();
    void doEnd();

    void ACT_Complete();
    void ACT_GameOver();
    void ACT_StageClear(int stars);
    void ACT_Particle(engine::Node* star);
    void ACT_onEnterEnd();
    static void ACT_FadeOut(engine::Node* node, int tenths);

    /// The no-hearts question of a next (or a retry): Yes refills the hearts for gems and taps again.
    void onChargePotion(LayerPopup* popup);
    void onChargePotionRetry(LayerPopup* popup);
    /// The question whether to buy gems: Yes opens the shop over the quest screen.
    void onBuyGemPopupResult(LayerPopup* popup);
    void onExitPopup(LayerPopup*) {}

    std::string getTitle() const;
    engine::Menu* getButtonMenu() const { return m_buttonMenu; }

private:
    ResultLayer(int startKind, eRESULT result, int value);
    bool isQuest() const;
    void addRows();
    void addButtons();
    void placeButtons();
    void grantAndReport();
    void addBanner(const std::string& picture, float drop);
    /// Spends a quest heart for a next or a retry; without one, offers the refill and answers false.
    bool takeHeart(bool retry);
    void chargePotion(const LayerPopup& popup, bool retry);
    void carryOut(int action);

    engine::Sprite* m_panel = nullptr;
    std::int32_t m_startKind = 0;
    std::int32_t m_action = 0;
    std::int32_t m_stageNumber = 0;
    std::int32_t m_level = 0;
    std::int32_t m_value = 0;
    std::uint8_t m_bBusy = 0;
    engine::Menu* m_buttonMenu = nullptr;
    eRESULT m_result = RESULT_LEVEL_CLEAR;
};
