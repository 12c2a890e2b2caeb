/*
 * Assembles the shared frame from back to front, so a derived screen calls init first and adds its
 * own content once that returns true. The back button is animated into place on its own, and a tap
 * on it ends in closeLayer.
 */
#include "Classes/frontend/SubScreen.h"

#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

constexpr const char* kBackground = "common_ui_bg.png";
constexpr const char* kTitleBar = "common_title_bg.png";
constexpr const char* kBackButton = "common_back_button.png";
constexpr Vec2 kTitleBarPosition{0.5f, 568};
constexpr Vec2 kBodyPosition{0.5f, 1};

} // namespace

bool SubScreen::init(const std::string& titleFile, const std::string& bodyFile)
{
    if (!MenuLayerBase::init())
        return false;
    // Has to come first: it claims touches, so the controls must lie above it to get theirs.
    addBackground();
    addTitleBar(titleFile);
    addBackButton();
    if (!bodyFile.empty())
        addSprite(bodyFile, {0, 0}, kBodyPosition);
    return true;
}

void SubScreen::addBackground()
{
    // An item with no callback: it claims every touch that reaches it, so nothing under the screen is tapped.
    addChild(createMenu(createMenuItemSprite(kBackground, MenuItem::Callback(), {0, 0}, {0, 0})));
}

void SubScreen::addTitleBar(const std::string& titleFile)
{
    addSprite(kTitleBar, {0, 1}, kTitleBarPosition);
    addSprite(titleFile, {0.5f, 0.5f}, kTitlePosition);
}

void SubScreen::addBackButton()
{
    MenuItemSprite* back = createMenuItemSprite(kBackButton, &SubScreen::onBackButtonClick, {0, 1}, kBackStart);
    addChild(createMenu(back));
    // Waits 0.3 s at y = 632, out of its place, then drops 64 units to 568 within 1 s, swinging
    // past the mark before it settles.
    if (back)
        back->runAction(
            Sequence::create(DelayTime::create(kBackDropDelay),
                             EaseElasticOut::create(MoveTo::create(kBackDropSeconds, kBackRest), kBackDropPeriod)));
}

void SubScreen::onBackButtonClick(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    closeLayer();
}
