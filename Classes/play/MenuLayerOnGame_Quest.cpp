/*
 * Builds the quest screen's bar and supplies the behaviour its base leaves open: entering switches
 * the buttons on only when the live screen is a quest screen, and a slot with a count below 1 is
 * disabled and shows its off picture.
 */
#include "Classes/play/MenuLayerOnGame_Quest.h"

#include "Classes/play/PlayScreenLink.h"
#include "Classes/play/QuestHelpLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

MenuLayerOnGame_Quest* MenuLayerOnGame_Quest::create()
{
    auto* bar = new MenuLayerOnGame_Quest();
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

void MenuLayerOnGame_Quest::initDownBar()
{
    // An action still moving the background would carry it away from the hidden position, so
    // actions are stopped first.
    getBackground()->stopAllActions();
    getBackground()->setPosition({0, kHiddenY});
}

void MenuLayerOnGame_Quest::popupHelp()
{
    auto* help = new QuestHelpLayer();
    if (help->init()) {
        help->autorelease();
        addChild(help);
        return;
    }
    help->release();
}

void MenuLayerOnGame_Quest::enableForScreen()
{
    if (PlayScreenLink::live()->isQuestScreen())
        setButtonsEnabled(true, true, true);
}

void MenuLayerOnGame_Quest::showSlotCount(engine::MenuItemSprite* slot, int imageId, int count)
{
    const bool left = count >= 1;
    setSlotImage(slot, left ? "citem%d_on.png" : "citem%d_off.png", imageId);
    slot->setEnabled(left);
}
