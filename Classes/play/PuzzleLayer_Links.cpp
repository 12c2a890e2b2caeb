// Where the classic screen meets its bar, its popups and the tutorial controller.
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/PlayExits.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/ui/LayerMessage.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"

#if __has_include("Classes/play/MenuLayerOnGame.h")
#include "Classes/play/MenuLayerOnGame.h"
#define PLAY_HAS_BAR 1
#endif
#if __has_include("Classes/play/ChanceLayer.h")
#include "Classes/play/ChanceLayer.h"
#define PLAY_HAS_CHANCE 1
#endif
#if __has_include("Classes/play/ContinuePopLayer.h")
#include "Classes/play/ContinuePopLayer.h"
#define PLAY_HAS_CONTINUE 1
#endif
#if __has_include("Classes/play/ResultLayer.h")
#include "Classes/play/ResultLayer.h"
#define PLAY_HAS_RESULT 1
#endif
#if __has_include("Classes/play/LayerItemUse.h")
#include "Classes/play/LayerItemUse.h"
#define PLAY_HAS_ITEMUSE 1
#endif
#if __has_include("Classes/play/HintGameLayer.h")
#include "Classes/play/HintGameLayer.h"
#define PLAY_HAS_HINTGAME 1
#endif
#if __has_include("Classes/play/Tutorial_Ctr.h")
#include "Classes/play/Tutorial_Ctr.h"
#define PLAY_HAS_TUTORIAL 1
#endif

using namespace engine;

void PuzzleLayer::buildBar()
{
#ifdef PLAY_HAS_BAR
    _pMenuOnGame = MenuLayerOnGame::create();
    if (_pMenuOnGame)
        addChild(_pMenuOnGame, 10, TAG_MENU_ON_GAME);
#endif
}

void PuzzleLayer::barTouches(bool on)
{
#ifdef PLAY_HAS_BAR
    if (_pMenuOnGame)
        _pMenuOnGame->setTouchEnabled(on);
#else
    (void)on;
#endif
}

void PuzzleLayer::barHelpVisible(bool visible)
{
#ifdef PLAY_HAS_BAR
    if (_pMenuOnGame)
        _pMenuOnGame->setHelpVisible(visible);
#else
    (void)visible;
#endif
}

void PuzzleLayer::barUpdateChance()
{
#ifdef PLAY_HAS_BAR
    if (_pMenuOnGame)
        _pMenuOnGame->updateChanceNum();
#endif
}

void PuzzleLayer::barShowDown(bool show)
{
#ifdef PLAY_HAS_BAR
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(show);
#else
    (void)show;
#endif
}

void PuzzleLayer::barSetItem(int slot, int item, int count)
{
#ifdef PLAY_HAS_BAR
    if (_pMenuOnGame)
        _pMenuOnGame->setItem(slot, item, count);
#else
    (void)slot, (void)item, (void)count;
#endif
}

void PuzzleLayer::barFadeSlot(int slot, std::function<void()> then)
{
    Node* button = nullptr;
#ifdef PLAY_HAS_BAR
    if (_pMenuOnGame)
        button = _pMenuOnGame->getItemButton(slot);
#else
    (void)slot;
#endif
    if (!button) {
        // No slot to show it on: go on after the fade's time all the same.
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(std::move(then))));
        return;
    }
    button->setOpacity(0);
    button->runAction(Sequence::create(FadeIn::create(0.5f), CallFunc::create(std::move(then))));
}

void PuzzleLayer::openChanceLayer()
{
#ifdef PLAY_HAS_CHANCE
    _pChanceLayer = engine::create<ChanceLayer>();
    if (_pChanceLayer)
        addChild(_pChanceLayer);
    else
        setPause(PLAY_PAUSE_POPUP, false);
#else
    setPause(PLAY_PAUSE_POPUP, false);
#endif
}

void PuzzleLayer::closeChanceLayer()
{
    if (!_pChanceLayer)
        return;
    reinterpret_cast<Node*>(_pChanceLayer)->removeFromParent();
    _pChanceLayer = nullptr;
    setPause(PLAY_PAUSE_POPUP, false);
}

void PuzzleLayer::openItemUse(int index, int item, int effects)
{
#ifdef PLAY_HAS_ITEMUSE
    if (LayerItemUse* banner = engine::create<LayerItemUse>(index, item, effects)) {
        addChild(banner);
        return;
    }
#endif
    // No banner to end the use: apply it at once, as the banner's end would.
    (void)item, (void)effects;
    itemBannerEnded(index);
}

void PuzzleLayer::openContinue()
{
#ifdef PLAY_HAS_CONTINUE
    if (ContinuePopLayer* popup = ContinuePopLayer::create(_pPuzzleBody.get()))
        addChild(popup, 10);
#endif
}

void PuzzleLayer::openResult(int kind, int value)
{
#ifdef PLAY_HAS_RESULT
    if (ResultLayer* result = ResultLayer::create(_nStartKind, static_cast<eRESULT>(kind), value))
        addChild(result, 12, TAG_RESULT_LAYER);
#else
    (void)kind, (void)value;
#endif
}

void PuzzleLayer::openHintGame()
{
#ifdef PLAY_HAS_HINTGAME
    if (HintGameLayer* hint = HintGameLayer::create(ReadyGameInfo::sharedInstance()->getStage()))
        addChild(hint, 13);
#else
    // Without the hint page the game starts as its start button would start it.
    g_MsgManager.Send(PZMSG_GAMESTART, 0, 0, 0);
#endif
}

void PuzzleLayer::makeTutorial()
{
#ifdef PLAY_HAS_TUTORIAL
    _pTutorial = Tutorial_Ctr::create();
    if (_pTutorial) {
        _pTutorial->init(_nTutorialKind);
        _pTutorial->setReturnLayerType(getReturnLayerType());
        addChild(_pTutorial, 13, TAG_TUTORIAL_CTR);
    }
#endif
}

void PuzzleLayer::startTutorialPlay()
{
#ifdef PLAY_HAS_TUTORIAL
    if (_pTutorial)
        _pTutorial->start();
#endif
    // The tutorial controller unlocks the board lesson by lesson; without one the board plays freely.
    if (!_pTutorial)
        barTouches(true);
}

void PuzzleLayer::openItemShop()
{
    _pPuzzleBody->m_nReturnMode = 1;
    PlayExits::openItemShop(*this);
}

void PuzzleLayer::leaveForMainMenu(int subLayerType)
{
    dropSavedGame();
    PlayExits::openMainMenu(static_cast<SubLayerType>(subLayerType));
}

void PuzzleLayer::showToast(const std::string& text)
{
    LayerMessage::show(this, KLocalizedString(text));
}
