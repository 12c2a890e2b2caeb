/*
 * Builds the help menu from one table and starts the tutorial whose button was tapped. Opening the
 * screen puts the shared `ReadyGameInfo` into a known state, with an easy stage selected and no
 * items chosen. A tap then adds that tutorial's items, marks the game as a tutorial and replaces
 * the scene, so the puzzle starts from exactly what this screen prepared.
 */
#include "Classes/frontend/HelpLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/Tutorial_Ctr.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <array>
#include <vector>

using namespace engine;

namespace {

// One row of the menu: its picture, its height on the screen, and the tutorial it starts with the
// items that tutorial needs.
struct TutorialButton
{
    const char* picture;
    float y;
    int kind;
    std::vector<int> items; // chosen for the puzzle, in this order
};

// The position in this table is also the button's tag, so drawing and tapping must read the same
// table. The rows lie 64 points apart, from 328.5 down to 8.5.
const std::array<TutorialButton, 6>& tutorialButtons()
{
    static const std::array<TutorialButton, 6> buttons{{
        {"btn_help_interface.png", 328.5f, Tutorial_Ctr::TUTORIAL_INTERFACE, {9, 3, 8}},
        {"btn_help_swap.png", 264.5f, Tutorial_Ctr::TUTORIAL_MOVE, {}},
        {"btn_help_match.png", 200.5f, Tutorial_Ctr::TUTORIAL_MATCH, {}},
        {"btn_help_tuple.png", 136.5f, Tutorial_Ctr::TUTORIAL_TUPLE, {}},
        {"btn_help_combo.png", 72.5f, Tutorial_Ctr::TUTORIAL_COMBO, {}},
        {"btn_help_item.png", 8.5f, Tutorial_Ctr::TUTORIAL_ITEM, {3, 8}},
    }};
    return buttons;
}

constexpr float kButtonX = 160;

} // namespace

HelpLayer* HelpLayer::create()
{
    return engine::create<HelpLayer>();
}

bool HelpLayer::init()
{
    if (!SubScreen::init(KLocalizedString("txt_help.png"), ""))
        return false;
    resetReadyGame();
    addPictures();
    addTutorialButtons();
    // Items chosen earlier would otherwise be added to those of the tutorial, since a tap only
    // appends.
    ReadyGameInfo::sharedInstance()->clearChooseItems();
    countlySendCustom("tutorial");
    return true;
}

void HelpLayer::resetReadyGame()
{
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_EASY, 0);
}

void HelpLayer::addPictures()
{
    addSprite(KLocalizedString("img_help_character.png"), {0, 0}, {0, 386});
    addSprite("img_help_bottom_stone.png", {0, 0}, {0, 0});
}

void HelpLayer::addTutorialButtons()
{
    Menu* menu = createMenu(nullptr);
    const auto& buttons = tutorialButtons();
    for (std::size_t row = 0; row < buttons.size(); ++row) {
        MenuItemSprite* button = createMenuItemSprite(
            KLocalizedString(buttons[row].picture), &HelpLayer::onTutorialClick, {0.5f, 0}, {kButtonX, buttons[row].y});
        // A button whose picture fails is left out, yet the others keep their table index as tag:
        // without row 1, the third button still carries 2 and starts `TUTORIAL_MATCH`.
        if (!button)
            continue;
        button->setTag(static_cast<int>(row));
        menu->addChild(button);
    }
    addChild(menu);
}

void HelpLayer::onTutorialClick(Ref* sender)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // The tag indexes the table without a range check, so only buttons made by
    // `addTutorialButtons` may report here.
    const TutorialButton& button = tutorialButtons()[static_cast<std::size_t>(static_cast<Node*>(sender)->getTag())];
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    // Items and the tutorial mark are set before the play scene is made. The interface tutorial,
    // for instance, chooses 9, 3 and 8 in that order.
    for (int item : button.items)
        ready->addChooseItem(item);
    ready->setIsTutorial(true);
    // The view of the main menu travels with the scene. If no scene could be made, the help screen
    // stays.
    if (Scene* play = PuzzleLayer::scene(PLAY_START_TUTORIAL, button.kind, m_subLayerType))
        Director::instance().replaceScene(play, kTutorialFadeSeconds);
}
