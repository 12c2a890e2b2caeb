#pragma once

#include "Classes/ui/MenuLayerBase.h"
#include "Classes/ui/SubLayerType.h"

#include "engine/base/WeakRef.h"

#include <array>
#include <cstdint>

class LayerPopup;
class SelectModeLayer;

namespace engine {
class LabelTTF;
class Menu;
class Scene;
class Sprite;
} // namespace engine

/// The hub of the front end. It shows the mode selection or one level list (a classic level map or the quest
/// stage map); over a list it shows the status bar (level, nickname, gold, gems, six heart bottles and the
/// refill timer) and the five bottom buttons. It slides between the two views, opens the sub-screens over
/// itself, starts the chosen stage (through the ready screen, or at once for the first easy stages), keeps the
/// heart rule with a refill offer for gems, asks once about the tutorial, goes back to the title when the date
/// changes, and asks before the application quits on the back key.
class MainMenuLayer : public MenuLayerBase
{
public:
    static constexpr int TAG_MAIN_MENU = 1010;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kStatusSeconds = 0.1f;
    /// The easy stages up to this index start without the ready screen.
    static constexpr int kLastDirectEasyStage = 3;
    static constexpr float kPlayFadeSeconds = 1.0f;

    static engine::Scene* scene(SubLayerType type);
    static MainMenuLayer* create(SubLayerType type);
    using MenuLayerBase::init;
    bool init(SubLayerType type);
    void onEnter() override;
    void onExit() override;
    bool handleBackButton() override { return true; }
    void onBackKey() override;

    /// Opens the help screen; at once (the return from a tutorial) when `immediate`, else sliding in.
    void showHelpLayer(bool immediate);
    void changeMode(SubLayerType type);
    /// Starts the stage chosen in the ready-game choices.
    void startReadyLevel();
    SubLayerType getSubLayerType() const { return m_type; }
    bool isMenuReady() const { return m_menuReady; }

private:
    // Building.
    void addBackground();
    void addStatusBar();
    void addBottomButtons();
    void setUpOpeningView();
    MenuLayerBase* createList(SubLayerType type);
    void addListLayer(MenuLayerBase* list);

    // The status bar.
    void updateStatus(float dt = 0);
    void updateStatusLabels();
    void updateHearts();
    void startGlow();

    // Slides.
    void slideToModeSelection();
    void slideToList(SubLayerType type);
    void onSubLayerMoved(engine::Node* node);
    void onSelectModeLayerMoved(engine::Node* node);
    void onTutorialAnswer(LayerPopup* popup);

    // Events of the bus.
    void selectMode(engine::Ref* object);
    void onSelectItem(engine::Ref* object);
    void onHelpEvent(engine::Ref* object);
    void onShopEvent(engine::Ref* object);

    // Sub-screens.
    void openSubScreen(MenuLayerBase* layer, LayerAnimType anim);
    void onShopClick(engine::Ref* sender);
    void onRankingClick(engine::Ref* sender);
    void onAchievementClick(engine::Ref* sender);
    void onHelpClick(engine::Ref* sender);
    void onSettingClick(engine::Ref* sender);
    void openShop();
    void onCloseReadyLayer(engine::Node* closed);

    // Starting a stage and the heart rule.
    void startDirectEasy();
    void replaceWithPlay(engine::Scene* play);
    void offerHeartRefill();

    // Day change and quitting.
    void checkDayChange(float dt);
    void onDayChangeClosed(LayerPopup* popup);
    void onExitAnswer(LayerPopup* popup);

    engine::WeakRef<engine::LabelTTF> m_levelLabel;
    engine::WeakRef<engine::LabelTTF> m_nicknameLabel;
    engine::WeakRef<engine::LabelTTF> m_goldLabel;
    engine::WeakRef<engine::LabelTTF> m_gemLabel;
    engine::WeakRef<engine::LabelTTF> m_timerLabel;
    std::array<engine::WeakRef<engine::Sprite>, 6> m_bottles;
    engine::WeakRef<SelectModeLayer> m_selectMode;
    engine::WeakRef<engine::Sprite> m_glow;
    engine::WeakRef<MenuLayerBase> m_list;
    engine::WeakRef<MenuLayerBase> m_statusBar;
    SubLayerType m_type = SUBLAYER_SELECT_MODE;
    engine::WeakRef<engine::Menu> m_buttons;
    bool m_menuReady = false;
    bool m_sliding = false;
    /// Set once a play scene has been asked for: the menu starts no second game while the fade runs.
    bool m_playStarting = false;
};
