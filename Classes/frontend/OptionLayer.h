#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include "engine/base/WeakRef.h"

namespace engine {
class MenuItemSprite;
class Sprite;
class Touch;
} // namespace engine

/// The settings popup of the main menu: stretch the game over the whole screen or keep its 320 by 568 ratio
/// (stored and applied at the tap), and two sliders for the music and effects volumes, which act while the thumb
/// is dragged and are stored when the popup closes with its close button. The back key closes it too, leaving the
/// stored volumes as they were.
class OptionLayer : public MenuLayerBase
{
public:
    enum Slider : int
    {
        kMusicSlider = 0,
        kEffectsSlider = 1,
    };
    static constexpr float kTrackX = 142;
    static constexpr float kTrackLength = 118.5f;
    static constexpr float kMusicThumbY = 282;
    static constexpr float kEffectsThumbY = 233;
    static constexpr int kMusicMuteTag = 100;
    static constexpr int kEffectsMuteTag = 101;
    static constexpr int kTouchPriority = -129;

    static OptionLayer* create();
    bool init() override;
    bool handleBackButton() override { return true; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    void addMask();
    void addPanel();
    void addLabels();
    void addButtons();
    void addSliders();
    void updateCheckBoxes();
    void updateSliders();
    void onFullScreenClick(engine::Ref* sender);
    void onFixedRatioClick(engine::Ref* sender);
    void setScreenMode(bool fullScreen);
    void onCloseClick(engine::Ref* sender);

    engine::WeakRef<engine::MenuItemSprite> m_fullScreenBox;
    engine::WeakRef<engine::MenuItemSprite> m_fixedRatioBox;
    engine::WeakRef<engine::Sprite> m_musicThumb;
    engine::WeakRef<engine::Sprite> m_effectsThumb;
    bool m_dragging = false;
    int m_draggedSlider = kMusicSlider;
};
