// Where the classic screen meets its bar, its popups and the tutorial controller.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"

#include "Classes/play/ChanceLayer.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/play/Tutorial_Ctr.h"

using namespace engine;

void PuzzleLayer::buildBar()
{
    _pMenuOnGame = MenuLayerOnGame::create();
    addBar(_pMenuOnGame);
}

// Like the other bar helpers, this does nothing while there is no bar, so callers need no check of
// their own.
void PuzzleLayer::barTouches(bool on)
{
    if (_pMenuOnGame)
        _pMenuOnGame->setTouchEnabled(on);
}

void PuzzleLayer::barHelpVisible(bool visible)
{
    if (_pMenuOnGame)
        _pMenuOnGame->setHelpVisible(visible);
}

void PuzzleLayer::barShowDown(bool show)
{
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(show);
}

void PuzzleLayer::closeChanceLayer()
{
    // As the popup's own close without a purchase: nothing is spent, and the screen runs on.
    if (_pChanceLayer)
        _pChanceLayer->endLayer(-1, false);
}

// A popup that could not be created is skipped and the screen stays as it is. The z-orders stack
// the layers: the offer at 10, the result at 12, the hint and the tutorial at 13.
void PuzzleLayer::openContinue()
{
    if (ContinuePopLayer* popup = ContinuePopLayer::create(_pPuzzleBody.get()))
        addChild(popup, 10);
}

// The kind must be one of the result constants of the level's end. The start kind goes along with
// it, and the tag lets the popup be found among the children.
void PuzzleLayer::openResult(int kind, int value)
{
    if (ResultLayer* result = ResultLayer::create(_nStartKind, static_cast<eRESULT>(kind), value))
        addChild(result, 12, TAG_RESULT_LAYER);
}

void PuzzleLayer::openHintGame()
{
    if (HintGameLayer* hint = HintGameLayer::create(ReadyGameInfo::sharedInstance()->getStage()))
        addChild(hint, 13);
}

void PuzzleLayer::makeTutorial()
{
    _pTutorial = Tutorial_Ctr::create();
    if (_pTutorial) {
        // The kind of tutorial is passed in a separate init after create, and both settings are
        // made before the controller joins the screen.
        _pTutorial->init(_nTutorialKind);
        _pTutorial->setReturnLayerType(getReturnLayerType());
        addChild(_pTutorial, 13, TAG_TUTORIAL_CTR);
    }
}

void PuzzleLayer::tutorialItemUsed()
{
    // The controller is looked up among the children rather than through the kept pointer, so a
    // call after it has left the screen does nothing.
    if (auto* tutorial = dynamic_cast<Tutorial_Ctr*>(getChildByTag(TAG_TUTORIAL_CTR)))
        tutorial->itemUsed();
}

void PuzzleLayer::startTutorialPlay()
{
    if (_pTutorial)
        _pTutorial->start();
}
