/*
 * Fits the shared bar to the classic screen, mostly by asking whether a tutorial is running. The
 * answer decides which buttons work, whether menu taps count and whether the tutorial hears of
 * item taps.
 */
#include "Classes/play/MenuLayerOnGame.h"

#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/play/PlayTags.h"
#include "engine/ui/MenuItemSprite.h"

MenuLayerOnGame* MenuLayerOnGame::create()
{
    auto* bar = new MenuLayerOnGame();
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool MenuLayerOnGame::init()
{
    if (!MenuLayerOnGameBase::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

// False when no screen is live, so a true answer also means that live() can be used unchecked, as
// onItemTap does.
bool MenuLayerOnGame::inTutorial()
{
    const PlayScreenLink* screen = PlayScreenLink::live();
    return screen && !screen->isQuestScreen() && screen->startKind() == PLAY_START_TUTORIAL;
}

void MenuLayerOnGame::onItemTap()
{
    if (inTutorial())
        PlayScreenLink::live()->tutorialItemUsed();
}

void MenuLayerOnGame::enableForScreen()
{
    // Used without a check: the base's onEnter calls this only while a screen is live.
    const PlayScreenLink* screen = PlayScreenLink::live();
    if (screen->isQuestScreen())
        return;
    if (!inTutorial()) {
        setButtonsEnabled(true, true, true);
        return;
    }
    // This tutorial leaves chance and exit working and stops the slots; the others stop all three
    // groups and dim the two buttons.
    if (screen->tutorialKind() == kTutorialInterface) {
        setButtonsEnabled(true, true, false);
        return;
    }
    setButtonsEnabled(false, false, false);
    getChanceButton()->setOpacity(kTutorialDimmed);
    getExitButton()->setOpacity(kTutorialDimmed);
}

int MenuLayerOnGame::returnLayerType() const
{
    return ReadyGameInfo::sharedInstance()->getGameMode();
}

void MenuLayerOnGame::setTutorialButtonsOFF(int slot)
{
    // Everything goes off first, so an out-of-range slot leaves no button enabled.
    setButtonsEnabled(false, false, false);
    if (engine::MenuItemSprite* button = getItemButton(slot))
        button->setEnabled(true);
}
