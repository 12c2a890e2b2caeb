/*
 * Builds the lesson layer on top of the classic board and moves a lesson from one step to the
 * next. A lesson needs `init(kind)` first, which creates the nodes hidden, and then `start()`,
 * which schedules the loop of that kind. The loop plays a step when `m_bStepReady` is raised and
 * clears the flag. Next presses, accepted board touches and the item tap meet in `callNext`, and
 * `advanceStep` then raises the flag for the following step. The step number is also written to
 * the rule body, so the two must change together.
 */
#include "Classes/play/Tutorial_Ctr.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/play/PlayExits.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/Tutorial_Steps.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {
constexpr const char* kFont = "godo-b.ttf";

/// A button whose pressed picture is the same one, a tenth smaller about its centre.
MenuItemSprite* CreateMenuItem8(const std::string& file, std::function<void(Ref*)> callback)
{
    Sprite* normal = Sprite::create(file);
    Sprite* pressed = Sprite::create(file);
    // Without its picture a button comes back null, so callers test the result before they place
    // it.
    if (!normal || !pressed)
        return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
    const Size size = normal->getContentSize();
    // The 0.9 scale frees a tenth of the size, and this offset puts half of it on each side: a
    // picture 100 wide is drawn 90 wide, from 5 to 95.
    pressed->setPosition(Vec2(size.width / 20, size.height / 20));
    pressed->setScale(0.9f);
    return item;
}

/// A pointer of the interface lesson; pressed it grows a tenth about its tip.
MenuItemSprite* CreateMenuItemTutorial(std::function<void(Ref*)> callback)
{
    Sprite* normal = Sprite::createWithSpriteFrameName("tutorial_UI_Button.png");
    Sprite* pressed = Sprite::createWithSpriteFrameName("tutorial_UI_Button.png");
    if (!normal || !pressed)
        return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
    const Size size = normal->getContentSize();
    // The extra tenth of width is split between both sides, while y stays 0 so that the picture
    // grows upward from its lower edge.
    pressed->setPosition(Vec2(-size.width * 0.05f, 0));
    pressed->setScale(1.1f);
    // With the anchor at the middle of the lower edge, the position and the rotation from the
    // pointer table both act on the tip.
    item->setAnchorPoint(Vec2(0.5f, 0));
    return item;
}
} // namespace

Tutorial_Ctr* Tutorial_Ctr::create()
{
    auto* layer = new Tutorial_Ctr();
    // The autorelease pool drops its reference later, so a caller that keeps the layer has to add
    // it to a parent or retain it.
    layer->autorelease();
    return layer;
}

bool Tutorial_Ctr::init(int kind)
{
    if (!Layer::init())
        return false;
    m_nKind = kind;
    addBackPanel();
    addLabels();
    addPointers();
    addExitAndNext();
    addInterfaceButtons();
    setTouchEnabled(true);
    m_nStep = 0;
    m_bStepReady = 1;
    // The body keeps its own copy of the step; `advanceStep` writes both numbers, and this gives
    // them the same start.
    if (PuzzleLayer* puzzle = screen())
        puzzle->body()->m_nTutorialStep = 0;
    // `setSubTextPos` multiplies the byte count of the pointer word by this factor to estimate the
    // word's width.
    m_nWidthFactor = currentLanguage() == "en" ? 2 : 1;
    return true;
}

void Tutorial_Ctr::addBackPanel()
{
    m_backPanel = Sprite::create("ui_bg.png");
    // An empty sprite stands in for a missing picture, because the later steps use the panel
    // without a null test.
    if (!m_backPanel)
        m_backPanel = Sprite::create();
    m_backPanel->setTextureRect(Rect(0, 0, 320, 120));
    m_backPanel->setPosition(Vec2(160, 200));
    // The panel starts with no height; `act_TutorialTitle` makes it visible and unfolds it to full
    // scale.
    m_backPanel->setScale(1, 0);
    m_backPanel->setVisible(false);
    addChild(m_backPanel);
}

void Tutorial_Ctr::addLabels()
{
    m_titleLabel = LabelTTF::create("", kFont, 20);
    m_titleLabel->setHorizontalAlignment(TextHAlignment::Center);
    m_titleLabel->setPosition(Vec2(160, 240));
    m_titleLabel->setVisible(false);
    m_titleLabel->setOpacity(0);
    addChild(m_titleLabel);

    m_stepLabel = LabelTTF::create("", kFont, 12, Size(270, 100), TextHAlignment::Left);
    // Anchored at its top left corner, the text hangs down from y 220, so longer texts grow away
    // from the title.
    m_stepLabel->setAnchorPoint(Vec2(0, 1));
    m_stepLabel->setPosition(Vec2(25, 220));
    m_stepLabel->setVisible(false);
    m_stepLabel->setOpacity(0);
    addChild(m_stepLabel);
}

void Tutorial_Ctr::addPointers()
{
    // Gives a hidden, transparent sprite, and an empty one if the frame is missing, so
    // `spriteInit` and the pointing actions can work without null tests.
    auto frame = [](const char* name, Vec2 anchor) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        if (!sprite)
            sprite = Sprite::create();
        sprite->setAnchorPoint(anchor);
        sprite->setVisible(false);
        sprite->setOpacity(0);
        return sprite;
    };
    m_arrows = frame("tutorial_arrows.png", Vec2(0.5f, 0.5f));
    addChild(m_arrows);
    // The anchor lies three tenths of the height below the picture, so the marker floats above the
    // point it is placed on: a marker 40 tall hangs 12 points above it.
    m_hintMarker = frame("hint_point.png", Vec2(0.5f, -0.3f));
    addChild(m_hintMarker);
    m_pointLabel = LabelTTF::create("", kFont, 14);
    m_pointLabel->setAnchorPoint(Vec2(0.5f, 0));
    m_pointLabel->setPosition(Vec2(15, 25));
    m_pointLabel->setVisible(false);
    // As a child of the marker the word follows its moves and its bobbing, and its position is
    // counted from the marker's own corner.
    m_hintMarker->addChild(m_pointLabel, 1);
    // The spot a fifth in from the left and a fifth down from the top of the picture is what lands
    // on the cell.
    m_finger = frame("tutorial_finger.png", Vec2(0.2f, 0.8f));
    addChild(m_finger);
}

void Tutorial_Ctr::addExitAndNext()
{
    m_exitButton = CreateMenuItem8(KLocalizedString("btn_game_exit.png"), [this](Ref* s) { callBack(s); });
    m_nextButton = CreateMenuItem8(KLocalizedString("btn_game_next.png"), [this](Ref* s) { callNext(s); });
    Menu* menu = Menu::create();
    menu->setPosition(Vec2(0, 0));
    if (m_exitButton) {
        m_exitButton->setPosition(Vec2(59, 108));
        m_exitButton->setVisible(false);
        menu->addChild(m_exitButton);
    }
    if (m_nextButton) {
        m_nextButton->setPosition(Vec2(258, 108));
        m_nextButton->setVisible(false);
        menu->addChild(m_nextButton);
    }
    addChild(menu);
}

void Tutorial_Ctr::addInterfaceButtons()
{
    Menu* menu = Menu::create();
    menu->setPosition(Vec2(0, 0));
    for (int i = 0; i < kInterfaceButtons; ++i) {
        MenuItemSprite* button = CreateMenuItemTutorial([this](Ref* s) { callUIbutton(s); });
        // A button that could not be made leaves its slot null, which is why the loops over
        // `m_uiButtons` test each entry.
        if (!button)
            continue;
        const TutorialSteps::Pointer& pointer = TutorialSteps::pointer(i);
        button->setPosition(pointer.position);
        button->setRotation(pointer.rotation);
        button->setTag(TAG_INTERFACE_BUTTON + i);
        button->setVisible(false);
        // The buttons stay disabled until `act_stepTextEnd`, so a press cannot change the text
        // while the introduction is still fading in.
        button->setEnabled(false);
        menu->addChild(button);
        m_uiButtons[static_cast<std::size_t>(i)] = button;
    }
    addChild(menu);
}

// Call after `init`, since the interface layout uses the nodes made there. Just one loop is
// scheduled, and it polls the ready flag; a kind outside the enum schedules none, so no step is
// ever shown.
void Tutorial_Ctr::start()
{
    m_bStepReady = 1;
    switch (m_nKind) {
    case TUTORIAL_MOVE:
        schedule(&Tutorial_Ctr::moveLoop);
        break;
    case TUTORIAL_MATCH:
        schedule(&Tutorial_Ctr::matchLoop);
        break;
    case TUTORIAL_TUPLE:
        schedule(&Tutorial_Ctr::tupleLoop);
        break;
    case TUTORIAL_COMBO:
        schedule(&Tutorial_Ctr::comboLoop);
        break;
    case TUTORIAL_ITEM:
        schedule(&Tutorial_Ctr::itemLoop);
        break;
    case TUTORIAL_INTERFACE:
        placeInterfaceLayout();
        schedule(&Tutorial_Ctr::interfaceLoop);
        break;
    default:
        break;
    }
}

// Moves panel, title and text up by the same 64 points (the panel from 200 to 264, for example),
// which keeps their spacing.
void Tutorial_Ctr::placeInterfaceLayout()
{
    if (m_exitButton)
        m_exitButton->setPosition(Vec2(57, 170));
    m_backPanel->setPosition(Vec2(160, 264));
    m_titleLabel->setPosition(Vec2(160, 304));
    m_stepLabel->setPosition(Vec2(35, 284));
    for (MenuItemSprite* button : m_uiButtons)
        if (button)
            button->setVisible(true);
}

// Advancing ---------------------------------------------------------------------------------------------------------

void Tutorial_Ctr::callNext(Ref*)
{
    // Touches come back in `act_stepTextEnd`, so the board takes none while the next text is still
    // fading in.
    setTouchEnabled(false);
    if (stepType() != STEP_TRY || m_nKind == TUTORIAL_INTERFACE) {
        SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
        // A press while a swap or a match still runs is dropped; the buttons stay for a later one. A touch
        // lesson's own swap locks the body at once, so the lock cannot hold back a try step.
        PuzzleLayer* puzzle = screen();
        if (puzzle && (puzzle->body()->m_nFlags & PZBODY_LOCKED))
            return;
    }
    advanceStep();
}

// The number is not bounded here: `takeStep` turns away a step at or past the end of the script.
void Tutorial_Ctr::advanceStep()
{
    if (m_exitButton)
        m_exitButton->setVisible(false);
    if (m_nextButton)
        m_nextButton->setVisible(false);
    ++m_nStep;
    if (PuzzleLayer* puzzle = screen())
        puzzle->body()->m_nTutorialStep = m_nStep;
    m_bStepReady = 1;
}

// The tap counts as a Next press, so the checks in `callNext` hold for it as well.
void Tutorial_Ctr::itemUsed()
{
    callNext();
}

void Tutorial_Ctr::callUIbutton(Ref* sender)
{
    auto* pressed = dynamic_cast<MenuItemSprite*>(sender);
    if (!pressed)
        return;
    for (int i = 0; i < kInterfaceButtons; ++i) {
        MenuItemSprite* button = m_uiButtons[static_cast<std::size_t>(i)];
        if (!button)
            continue;
        const TutorialSteps::Pointer& pointer = TutorialSteps::pointer(i);
        // A swing stopped halfway leaves the button off its place, so it is put back before a new
        // one starts; otherwise repeated presses would make it drift.
        button->stopAllActions();
        button->setPosition(pointer.position);
        if (button != pressed) {
            button->setNormalImage(Sprite::createWithSpriteFrameName("tutorial_UI_Button.png"));
            continue;
        }
        button->setNormalImage(Sprite::createWithSpriteFrameName("tutorial_UI_Button_ON.png"));
        m_titleLabel->setString(pointer.title);
        m_stepLabel->setString(KLocalizedString(pointer.textKey));
        auto* there = MoveBy::create(0.5f, pointer.movement);
        // The second move is the exact opposite of the first, so each one-second round ends where
        // it began and the endless swing stays in place.
        auto* back = MoveBy::create(0.5f, Vec2(-pointer.movement.x, -pointer.movement.y));
        button->runAction(RepeatForever::create(EaseExponentialOut::create(Sequence::create(there, back))));
    }
}

void Tutorial_Ctr::callBack(Ref*)
{
    PuzzleLayer* puzzle = screen();
    // The flag lets the exit run once, even if the button is pressed again, and an open item
    // message holds it back.
    if (m_bLeaving || (puzzle && puzzle->_bItemMessage))
        return;
    m_bLeaving = true;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    PlayExits::openMainMenu(m_returnType, true);
    SoundManager::sharedSoundManager()->playMusic(MUSIC_01);
    if (puzzle)
        puzzle->_pTutorial = nullptr;
    // Removal can release the last reference to this layer, so it comes last and no member may be
    // used after it.
    removeFromParent();
}

// Touches -----------------------------------------------------------------------------------------------------------

void Tutorial_Ctr::cellOfView(float x, float y, int& column, int& row)
{
    // Cells are 52 wide and 53 tall from (45, 85). A touch at (150, 150) gives 105 / 52 and 65 /
    // 53, so column 2, row 1. A touch a little outside the left or top edge still counts as 0: x
    // 10 gives -0.67, which truncates to column 0.
    column = static_cast<int>((x - 45) / 52);
    row = static_cast<int>((y - 85) / 53);
}

void Tutorial_Ctr::onTouchesBegan(const std::vector<Touch*>& touches)
{
    if (touches.empty() || m_nKind > TUTORIAL_COMBO)
        return;
    const Vec2 view = touches.front()->getLocationInView();
    int column = 0, row = 0;
    cellOfView(view.x, view.y, column, row);
    const int expected = expectedCell();
    // A step without a cell takes no touch, and step 5 of the move lesson is finished by a drag in
    // `onTouchesMoved`.
    if (expected < 0 || (m_nKind == TUTORIAL_MOVE && m_nStep == 5)) {
        log("quib----->touchLoop(ERROR)");
        return;
    }
    if (static_cast<std::uint32_t>(expected) != packCell(column, row))
        return;
    // The body refuses a selection while its last move still runs; the lesson waits for a touch it takes.
    PuzzleLayer* puzzle = screen();
    if (!puzzle ||
        !puzzle->body()->CTRL_SelectRune(static_cast<unsigned short>(column), static_cast<unsigned short>(row)))
        return;
    // Only an accepted touch in step 4 arms the drag, and it has to happen before `callNext`
    // changes the step number.
    if (m_nKind == TUTORIAL_MOVE && m_nStep == 4)
        m_bDragReady = 1;
    callNext();
}

void Tutorial_Ctr::onTouchesMoved(const std::vector<Touch*>& touches)
{
    if (touches.empty() || m_nKind != TUTORIAL_MOVE || m_nStep != 5 || !m_bDragReady) {
        log("quib----->touchLoop(ERROR)");
        return;
    }
    const Vec2 view = touches.front()->getLocationInView();
    int column = 0, row = 0;
    cellOfView(view.x, view.y, column, row);
    // Moves outside cell (1, 1) are ignored without disarming the drag, so the finger may wander
    // until it gets there, with x from 97 to below 149 and y from 138 to below 191.
    if (column != 1 || row != 1)
        return;
    PuzzleLayer* puzzle = screen();
    if (!puzzle || !puzzle->body()->CTRL_SelectRune(1, 1))
        return;
    // One drag sends many moves; disarming here keeps the later ones from selecting the cell
    // again.
    m_bDragReady = 0;
    callNext();
}

// Life --------------------------------------------------------------------------------------------------------------

void Tutorial_Ctr::onEnter()
{
    m_bDragReady = 0;
    Layer::onEnter();
}

void Tutorial_Ctr::onExit()
{
    // Just one of these was scheduled by `start`; dropping all six saves asking which.
    unschedule(&Tutorial_Ctr::moveLoop);
    unschedule(&Tutorial_Ctr::matchLoop);
    unschedule(&Tutorial_Ctr::tupleLoop);
    unschedule(&Tutorial_Ctr::comboLoop);
    unschedule(&Tutorial_Ctr::itemLoop);
    unschedule(&Tutorial_Ctr::interfaceLoop);
    // `takeStep` turns the screen's own touches off for the lesson, so they must be given back
    // when the layer leaves.
    setScreenTouches(true);
    Layer::onExit();
}

// May be null, so callers test it, apart from the lesson loops and their helpers, which run after
// `takeStep` has checked it.
PuzzleLayer* Tutorial_Ctr::screen() const
{
    return g_Data._pPuzzleLayer;
}

void Tutorial_Ctr::setScreenTouches(bool on)
{
    if (PuzzleLayer* puzzle = screen())
        puzzle->setTouchEnabled(on);
}

// The script tables --------------------------------------------------------------------------------------------------

int Tutorial_Ctr::stepCount(int kind)
{
    return TutorialSteps::count(kind);
}

short Tutorial_Ctr::stepType(int kind, int step)
{
    return TutorialSteps::type(kind, step);
}

short Tutorial_Ctr::stepType() const
{
    return stepType(m_nKind, m_nStep);
}

std::string Tutorial_Ctr::stepTextKey(int kind, int step)
{
    return TutorialSteps::textKey(kind, step);
}

int Tutorial_Ctr::expectedCell() const
{
    return TutorialSteps::expectedCell(m_nKind, m_nStep);
}
