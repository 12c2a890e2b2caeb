#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include "engine/base/WeakRef.h"

class LayerPopup;

namespace engine {
class LabelTTF;
class MenuItemSprite;
} // namespace engine

/// The mode selection of the main menu: a row each for easy, normal and hard and one for quest play, each with the
/// player's progress. It keeps the unlock rules of the modes (normal after ten easy stages, hard after ten normal
/// ones, quest after three easy stages and then once for gems) and announces a chosen mode on the event bus as
/// `EVENT_SELECT_MODE`; the main menu slides the matching list in. The back key is the main menu's business.
class SelectModeLayer : public MenuLayerBase
{
public:
    static constexpr int kQuestOpenGems = 10;
    static constexpr int kNormalAfterEasy = 10;
    static constexpr int kHardAfterNormal = 10;
    static constexpr int kQuestAfterEasy = 3;
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr const char* kLockFrame = "stage_hard_lock.png";

    static SelectModeLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onEasyModeClick(engine::Ref* sender);
    void onNormalModeClick(engine::Ref* sender);
    void onHardModeClick(engine::Ref* sender);
    void onQuestModeClick(engine::Ref* sender);

private:
    void addQuestRow();
    void addClassicRows();
    engine::MenuItemSprite* addModeButton(const std::string& file, engine::Vec2 position,
                                          void (SelectModeLayer::*onTap)(engine::Ref*));
    engine::LabelTTF* addProgressLabel(engine::Vec2 position, engine::Color3B colour);
    void addStorm(engine::Vec2 position, int kind);
    void updateClassicModeInfo();
    void updateQuestModeInfo();
    void updateInfo(float dt);
    void showConstraint(const std::string& key);
    void chooseMode(const char* name, bool clearsSavedGame);
    void handleOpenQuest(LayerPopup* popup);
    void handleNoGem(LayerPopup* popup);

    engine::WeakRef<engine::LabelTTF> m_questLabel;
    engine::WeakRef<engine::LabelTTF> m_easyLabel;
    engine::WeakRef<engine::LabelTTF> m_normalLabel;
    engine::WeakRef<engine::LabelTTF> m_hardLabel;
    engine::WeakRef<engine::MenuItemSprite> m_questButton;
    engine::WeakRef<engine::MenuItemSprite> m_normalButton;
    engine::WeakRef<engine::MenuItemSprite> m_hardButton;
};
