/*
 * Shows the settings popup and turns taps and drags into changes of the screen mode and the
 * volumes. The settings themselves live in the stored preferences and the sound manager; the layer
 * keeps only weak references to the sprites it must redraw and the state of the drag. Each change
 * goes to its owner first, and the matching update method then redraws from what the owner
 * reports. A screen mode is stored at the tap, whereas volumes are heard at once but stored only
 * by the close button.
 */
#include "Classes/frontend/OptionLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/GameApplication.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kTrack = "option_slider_bg.png";
constexpr const char* kThumb = "option_slider_thumb.png";
constexpr const char* kMute = "option_mute.png";
constexpr const char* kBoxOn = "option_checkbox_on.png";
constexpr const char* kBoxOff = "option_checkbox_off.png";
constexpr float kMusicTrackY = 288.5f;
constexpr float kEffectsTrackY = 239.5f;
constexpr Vec2 kMusicMutePosition{38.5f, 275.5f};
constexpr Vec2 kEffectsMutePosition{38.5f, 226.5f};
constexpr Color3B kCaptionColour{99, 26, 0};
constexpr Color3B kChoiceColour{150, 88, 11};
constexpr float kCaptionFontSize = 17;
constexpr float kChoiceFontSize = 15;

bool storedFullScreen()
{
    // Until the player has chosen a mode, the fallback `true` makes full screen the default.
    return SecurePref::sharedInstance()->getBoolForKey(GameApplication::kFullScreenKey, true);
}

SoundManager& sound()
{
    return *SoundManager::sharedSoundManager();
}

void setPicture(MenuItemSprite* box, const char* file)
{
    // A missing box or picture file leaves the old picture in place instead of handing a null
    // sprite to the item.
    if (Sprite* picture = box ? Sprite::create(file) : nullptr)
        box->setNormalImage(picture);
}

} // namespace

OptionLayer* OptionLayer::create()
{
    return engine::create<OptionLayer>();
}

bool OptionLayer::init()
{
    if (!MenuLayerBase::init())
        return false;
    m_dragging = false;
    addMask();
    addPanel();
    addLabels();
    // The buttons must exist before updateCheckBoxes and the thumbs before updateSliders, since
    // each update method works through the weak references that the add method before it filled.
    addButtons();
    updateCheckBoxes();
    addSliders();
    updateSliders();
    setTouchEnabled(true);
    countlySendCustom("settings");
    return true;
}

void OptionLayer::addMask()
{
    addChild(createScreenMask(255));
}

void OptionLayer::addPanel()
{
    addSprite("option_bg.png", {0, 0}, {0.5f, 113.5f});
    addSprite(KLocalizedString("txt_option.png"), {0.5f, 0.5f}, {160, 410});
}

void OptionLayer::addLabels()
{
    addLabelTTF(KLocalizedString("text_screen_ratio"), kCaptionFontSize, kCaptionColour, {0.5f, 0.5f}, {78.5f, 349});
    addLabelTTF(KLocalizedString("text_fullscreen"), kChoiceFontSize, kChoiceColour, {0, 0.5f}, {165, 349});
    addLabelTTF(KLocalizedString("text_fixed_ratio"), kChoiceFontSize, kChoiceColour, {0, 0.5f}, {255, 349});
    addLabelTTF(KLocalizedString("text_background_music"), kCaptionFontSize, kCaptionColour, {0.5f, 0.5f},
                {108, 296.5f});
    addLabelTTF(KLocalizedString("text_effect_sound"), kCaptionFontSize, kCaptionColour, {0.5f, 0.5f}, {108, 246});
}

void OptionLayer::addButtons()
{
    Menu* menu = createMenu(nullptr);
    // Both pictures given here are only a start; init calls updateCheckBoxes right afterwards,
    // which sets them to the stored mode.
    MenuItemSprite* fullScreen =
        createMenuItemSprite(kBoxOn, &OptionLayer::onFullScreenClick, {0.5f, 0.5f}, {146, 350.5f});
    MenuItemSprite* fixedRatio =
        createMenuItemSprite(kBoxOff, &OptionLayer::onFixedRatioClick, {0.5f, 0.5f}, {235, 350.5f});
    MenuItemSprite* close = createMenuItemSprite(KLocalizedString("common_close_button.png"),
                                                 &OptionLayer::onCloseClick, {0.5f, 0.5f}, {160, 173});
    // Any of the three may be null when its picture is missing, and the others still go into the
    // menu.
    for (MenuItemSprite* item : {fullScreen, fixedRatio, close})
        if (item)
            menu->addChild(item);
    addChild(menu);
    // The menu holds the items, so the layer refers to them weakly and finds null once they are
    // gone.
    m_fullScreenBox.reset(fullScreen);
    m_fixedRatioBox.reset(fixedRatio);
}

void OptionLayer::updateCheckBoxes()
{
    // The stored value decides both pictures, so exactly one box is meant to be ticked and the two
    // cannot drift apart.
    const bool fullScreen = storedFullScreen();
    setPicture(m_fullScreenBox.get(), fullScreen ? kBoxOn : kBoxOff);
    setPicture(m_fixedRatioBox.get(), fullScreen ? kBoxOff : kBoxOn);
}

void OptionLayer::addSliders()
{
    addSprite(kTrack, {0, 0}, {kTrackX, kMusicTrackY});
    addSprite(kTrack, {0, 0}, {kTrackX, kEffectsTrackY});
    // The thumbs start at the left end of their tracks; updateSliders moves them to the current
    // volumes.
    m_musicThumb.reset(addSprite(kThumb, {0, 0}, {kTrackX, kMusicThumbY}));
    m_effectsThumb.reset(addSprite(kThumb, {0, 0}, {kTrackX, kEffectsThumbY}));
}

void OptionLayer::updateSliders()
{
    // The volumes are read back from the sound manager rather than passed in, so this serves both
    // the first display and each step of a drag.
    const float music = sound().getMusicVolume();
    const float effects = sound().getFxVolume();
    if (Sprite* thumb = m_musicThumb.get())
        thumb->setPosition({kTrackX + kTrackLength * music, kMusicThumbY});
    if (Sprite* thumb = m_effectsThumb.get())
        thumb->setPosition({kTrackX + kTrackLength * effects, kEffectsThumbY});
    // The old mute sign goes first in either case, because this runs at every move of the finger
    // and would otherwise pile up signs or leave one behind after the volume rises.
    removeChildByTag(kMusicMuteTag);
    // The exact comparison works for a drag because the clamp in onTouchMoved yields exactly 0 at
    // the track's start and left of it.
    if (music == 0)
        addSprite(kMute, {0, 0}, kMusicMutePosition, 0, nullptr, kMusicMuteTag);
    removeChildByTag(kEffectsMuteTag);
    if (effects == 0)
        addSprite(kMute, {0, 0}, kEffectsMutePosition, 0, nullptr, kEffectsMuteTag);
}

// The screen mode ---------------------------------------------------------------------------------------------

void OptionLayer::onFullScreenClick(Ref*)
{
    setScreenMode(true);
}

void OptionLayer::onFixedRatioClick(Ref*)
{
    setScreenMode(false);
}

void OptionLayer::setScreenMode(bool fullScreen)
{
    sound().playWav(WAV_TOUCH_01);
    SecurePref* pref = SecurePref::sharedInstance();
    // The preference has to be written before updateCheckBoxes runs, since that reads the mode
    // from there and not from the argument.
    pref->setBoolForKey(GameApplication::kFullScreenKey, fullScreen);
    pref->flush();
    // The design size stays the same in both modes; only the policy for fitting it to the screen
    // differs, and it takes effect without a restart.
    Director::instance().setDesignResolution(GameApplication::kDesignWidth, GameApplication::kDesignHeight,
                                             GameApplication::policyFor(fullScreen));
    updateCheckBoxes();
}

// The sliders -------------------------------------------------------------------------------------------------

void OptionLayer::registerWithTouchDispatcher()
{
    // The priority is meant to put the sliders ahead of the buttons, and the last argument makes a
    // touch that onTouchBegan claims go no further. A touch it refuses travels on to the menu.
    TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, true);
}

bool OptionLayer::onTouchBegan(Touch* touch)
{
    // The thumbs are children of this layer, so their bounding boxes are in its space and the
    // touch has to be converted before the test.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Sprite* music = m_musicThumb.get();
    Sprite* effects = m_effectsThumb.get();
    // Only the thumb can be grabbed; a tap elsewhere on the track changes nothing.
    if (music && music->getBoundingBox().containsPoint(point))
        m_draggedSlider = kMusicSlider;
    else if (effects && effects->getBoundingBox().containsPoint(point))
        m_draggedSlider = kEffectsSlider;
    else
        return false; // on to the buttons
    m_dragging = true;
    return true;
}

void OptionLayer::onTouchMoved(Touch* touch)
{
    if (!m_dragging)
        return;
    const float x = convertToNodeSpace(touch->getLocation()).x;
    // This is the reverse of the placing in updateSliders: x 201.25 gives 0.5, while x 300 would
    // give 1.33 and is held at 1. The finger may thus leave the track, or the thumb's height,
    // without breaking the drag.
    const float volume = std::clamp((x - kTrackX) / kTrackLength, 0.0f, 1.0f);
    if (m_draggedSlider == kEffectsSlider)
        sound().setFxVolume(volume);
    else
        sound().setMusicVolume(volume);
    updateSliders();
}

void OptionLayer::onTouchEnded(Touch*)
{
    m_dragging = false;
}

void OptionLayer::onTouchCancelled(Touch*)
{
    m_dragging = false;
}

// Closing -----------------------------------------------------------------------------------------------------

// Unlike the back key, the close button keeps the volumes. It closes through closeLayer as well, so that whoever
// opened the popup hears of it (the main menu takes the back key again only then).
void OptionLayer::onCloseClick(Ref*)
{
    // Dragging has changed the volumes only in the sound manager; this call is what stores them,
    // and it comes before the layer closes.
    sound().saveVolumes();
    sound().playWav(WAV_TOUCH_01);
    closeLayer();
}
