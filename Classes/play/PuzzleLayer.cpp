/*
 * Drives the classic play screen: it owns the rule body, builds the score panel and, on entering,
 * starts, resumes or teaches a game according to the start kind. The rule body advances only while
 * the message queue is empty, so the rules wait until the screen has taken what they posted. Any
 * bit in `_bPause` stops both the body and the message handling. An item's use runs from
 * `tryUseItem` over its banner to `itemBannerEnded`, with `_bItemMessage` set in between.
 */
#include "Classes/play/PuzzleLayer.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/RuneImages.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cstdlib>

using namespace engine;

namespace {
/// The fixed first boards of the tutorials that teach with a scripted board.
constexpr unsigned kTutorialSeeds[4] = {1335328233u, 1335328615u, 1335339498u, 1335337326u};

} // namespace

Scene* PuzzleLayer::scene(int kind, int arg, SubLayerType returnType)
{
    auto* layer = new PuzzleLayer();
    layer->setReturnLayerType(returnType);
    // For any other start kind `arg` is ignored.
    if (kind == PLAY_START_TUTORIAL)
        layer->_nTutorialKind = arg;
    return sceneWith(layer, kind);
}

PuzzleLayer::PuzzleLayer() : PlayScreenBase(BoardGeometry::classic()) {}

PuzzleLayer::~PuzzleLayer()
{
    // Must be called here: once the base destructor runs, the virtual `publish` no longer reaches
    // this class. If another screen is already published, nothing changes.
    publish(false);
}

void PuzzleLayer::publish(bool live)
{
    publishIn(this, live, g_Data._pPuzzleLayer, g_Data._pPuzzleLoop, g_Data._pPuzzleMessage);
}

bool PuzzleLayer::isPublished() const
{
    return g_Data._pPuzzleLayer == this;
}

bool PuzzleLayer::init()
{
    // The body has to exist before `initScreen`, since the link handed over is built on a
    // reference to it.
    _pPuzzleBody = std::make_unique<KPuzzleBody_SinglePlay>();
    _pPuzzleBody->M__Init(5, 7);
    return initScreen(std::make_unique<PlayBodyOf<KPuzzleBody_SinglePlay>>(*_pPuzzleBody), "TimesNewRomanPS-BoldMT",
                      false, 0);
}

void PuzzleLayer::buildScorePanel()
{
    _pScorePanel = frameOrFile("puzzle_ui_score.png");
    // The bars hang from the panel's top edge: with a height of 100 the first would sit at y 61.
    const float h = _pScorePanel->getContentSize().height;
    _pExpBar = frameOrFile("puzzle_ui_exp.png");
    _pExpBar->setPosition(Vec2(169, h - 39));
    // The whole texture rect is noted while the sprite is still uncut.
    m_expRect = _pExpBar->getTextureRect();
    _pScorePanel->addChild(_pExpBar);
    _pIceBar = frameOrFile("in_game_ui_ice_bar.png");
    _pIceBar->setPosition(Vec2(193.5f, h - 48.5f));
    m_iceRect = _pIceBar->getTextureRect();
    _pScorePanel->addChild(_pIceBar);
    _pModeFont = frameOrFile("easy_font.png");
    _pModeFont->setPosition(Vec2(284, 37));
    _pScorePanel->addChild(_pModeFont);
    _pMoveLabel = LabelTTF::create("0", "godo-b.ttf", 20);
    _pMoveLabel->setPosition(Vec2(31, 34));
    _pMoveLabel->setVisible(false);
    _pScorePanel->addChild(_pMoveLabel);
    _pStageLabel = LabelTTF::create("STAGE I-1", "godo-b.ttf", 14);
    _pStageLabel->setPosition(Vec2(205, 36));
    _pStageLabel->setVisible(false);
    _pScorePanel->addChild(_pStageLabel);
    _pScoreLabel = LabelTTF::create("-", "godo-b.ttf", 14);
    _pScoreLabel->setAnchorPoint(Vec2(0.5f, 0));
    _pScoreLabel->setPosition(Vec2(170, 49));
    _pScoreLabel->setVisible(false);
    _pScorePanel->addChild(_pScoreLabel);
    if (Sprite* down = frameOrFile("spiritDown.png")) {
        down->setPosition(Vec2(33, 33));
        down->setOpacity(0);
        _pScorePanel->addChild(down, 1, 7);
    }
    _pScorePanel->setPosition(Vec2(161, 589));
    addChild(_pScorePanel);
}

// --- entering and leaving ----------------------------------------------------------------------------------------

void PuzzleLayer::onEnter()
{
    // Back from a screen that covered this one (the shop of the continue offer): nothing is set up again.
    if (enterAgain())
        return;
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    _bResumedOffer = 0;
    // The start methods take the seed by value, so `std::srand` below gets the clock's or the
    // tutorial's seed, whatever they do with their copy.
    unsigned seed = static_cast<unsigned>(wallClockSeconds());
    bool newGame = true;
    if (_nStartKind == PLAY_START_NEW)
        startNewGame(seed);
    else if (_nStartKind == PLAY_START_RESUME) {
        resumeGame(seed);
        newGame = false;
    } else if (_nStartKind == PLAY_START_TUTORIAL) {
        // Kind 2, for example, always starts from 1335339498; a kind outside 0 to 3 keeps the
        // clock's seed.
        if (_nTutorialKind >= 0 && _nTutorialKind < 4)
            seed = kTutorialSeeds[_nTutorialKind];
        startTutorial(seed);
    }
    // Read only now, because the start method above has just set or loaded the moves.
    _nMovesAtSwap = body.getMovePoint();
    _nWarnedMoves = body.getMovePoint();
    _bPause = 0;
    std::srand(seed);
    updateNumberData();
    _pScorePanel->setPosition(Vec2(161, 589));
    SaveGame(newGame);
    enterLive();
}

void PuzzleLayer::startNewGame(unsigned seed)
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    g_Data.ChanceInit();
    barHelpVisible(true);
    m_pageLabel->setVisible(true);
    body.M__Init(5, 7);
    body.m_nPlayType = 1;
    body.M__PrepareForGame(seed, seed);
    body.StartGame_EnterStage();
    g_MsgManager.Send(PZMSG_BEGINEFFECT, 0, 0, 0);
    updatePrepareForGame();
    // Hard mode overrides the life count, and `_nLifeLeft` is copied afterwards so that both
    // agree.
    if (ReadyGameInfo::sharedInstance()->getGameMode() == GAMEMODE_HARD)
        body.m_nLife = 1;
    g_Data._nLifeLeft = body.m_nLife;
}

void PuzzleLayer::resumeGame(unsigned seed)
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    // A save of version 52 or later keeps its chance count; 51 and below begin with fresh chances.
    if (g_Data._nSaveVersion > 51)
        g_Data.ChanceSetNum(g_Data.ChanceGetNum());
    else
        g_Data.ChanceInit();
    barHelpVisible(true);
    m_pageLabel->setVisible(true);
    body.M__Init(5, 7);
    body.m_nPlayType = 1;
    // Without a saved game the body stays as `M__Init` left it, and the choices below go by that
    // state.
    if (g_Data._bExistSaveGame)
        body.Load(g_Data._stSaveBody);
    if (ReadyGameInfo::sharedInstance()->getGameMode() == GAMEMODE_HARD)
        body.m_nLife = 1;
    g_Data._nLifeLeft = body.m_nLife;
    // A record saved while the next level or a retry was already under way resumes with that level's begin
    // reveal alone: the body posts it from its waiting state.
    if (body.m_nFlags & (PZBODY_PAGEREADY | PZBODY_RETRY)) {
        updatePrepareForGame();
        return;
    }
    // The saved result decides where play picks up: at the continue offer, a retry, the next level
    // or the board as it stood.
    switch (body.m_sResultState) {
    case PZRESULT_CONTINUE:
        _bResumedOffer = 1;
        g_MsgManager.Send(PZMSG_CONTINUEEFFECT, 0, 0, 0);
        updatePrepareForGame();
        // The board is shown first, and the offer opens over it a second later.
        scheduleOnce([this](float) { continueGameOver(); }, "continueGameOver", 1);
        break;
    case PZRESULT_LEVELFAIL:
        levelRetry();
        break;
    case PZRESULT_CLEARED:
        // The level moves on before the body is prepared, so the fresh seed lays out the next
        // stage and not the cleared one.
        ReadyGameInfo::sharedInstance()->gotoNextLevel();
        seed = static_cast<unsigned>(wallClockSeconds());
        body.M__PrepareForGame(seed, seed);
        updatePrepareForGame();
        // No continue effect is sent here, as the flag has the body post the begin reveal.
        // `onEnter` then saves with the flag set, so resuming that record takes the early return
        // above and does not advance the level twice.
        body.m_nFlags |= PZBODY_PAGEREADY;
        break;
    default:
        g_MsgManager.Send(PZMSG_CONTINUEEFFECT, 0, 0, 0);
        updatePrepareForGame();
        break;
    }
}

void PuzzleLayer::startTutorial(unsigned seed)
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    body.m_PuzzleData.m_bQuestRuneStore = 0;
    barHelpVisible(false);
    m_pageLabel->setVisible(false);
    body.M__Init(5, 7);
    body.m_nPlayType = 1;
    body.m_nLife = 1;
    // Set ahead of `M__PrepareForGame`, so the body already knows its tutorial when the board is
    // prepared.
    body.m_nTutorialIndex = _nTutorialKind;
    body.M__PrepareForGame(seed, seed);
    body.StartGame_EnterStage();
    g_MsgManager.Send(PZMSG_BEGINEFFECT, 0, 0, 0);
    updatePrepareForGame();
    // A tutorial that already exists is kept, so starting again does not add a second one.
    if (!_pTutorial)
        makeTutorial();
}

// Draws the page, labels and snow from the body's state, so the body must be prepared or loaded
// before this is called.
void PuzzleLayer::updatePrepareForGame()
{
    showPage();
    _pStageLabel->setVisible(true);
    changeLevelNumString(m_pageLabel);
    m_board->hideGreys();
    updateNumberData();
    updateBoardSnow();
}

// --- the pump ----------------------------------------------------------------------------------------------------

bool PuzzleLayer::MsgLoop(tagLogicMsg& msg)
{
    if (_bPause || g_Data._pPuzzleLayer == nullptr)
        return false;
    if (msg.op > PZMSG_CONTINUE)
        return false;
    // The board handler sees only the messages that the end handler did not take.
    return handleEndMessage(msg) || handleBoardMessage(msg);
}

void PuzzleLayer::PuzzleLoop(float dt)
{
    // A single waiting message is enough to hold the rules for this step; `dt` is then dropped,
    // not made up later.
    if (_bPause || !g_MsgManager.IsEmpty())
        return;
    _pPuzzleBody->GD__ACT_Match(dt);
}

// Each reason is its own bit, so holds overlap freely. With popup 0x01 and spirit 0x04 the byte is
// 0x05; the flight's end leaves 0x01 and the screen stays paused until the popup frees its own.
void PuzzleLayer::setPause(unsigned char reason, bool paused)
{
    if (paused)
        _bPause = static_cast<std::uint8_t>(_bPause | reason);
    else
        _bPause = static_cast<std::uint8_t>(_bPause & ~reason);
}

// --- touches -----------------------------------------------------------------------------------------------------

void PuzzleLayer::onTouchesEnded(const std::vector<Touch*>& touches)
{
    // The end of any touch closes an open chance popup before the shared handling sees that touch.
    if (_pChanceLayer)
        closeChanceLayer();
    PlayScreenBase::onTouchesEnded(touches);
}

// --- saving --------------------------------------------------------------------------------------------------------

// --- entry points of the bar and the popups ----------------------------------------------------------------------

void PuzzleLayer::chanceAddBonus(int, int moves)
{
    // The moves are added first, since the pulse, the label and the save below all work from the
    // new count.
    _pPuzzleBody->setMovePoint(_pPuzzleBody->getMovePoint() + moves);
    warningSpirit();
    updateSpirit();
    SaveGame(false);
}

int PuzzleLayer::tryUseItem(int index)
{
    const int r = _pPuzzleBody->tryUseItem(index);
    // Set for a refusal too: it then lasts until the toast ends in `onLayerMessageEnded`. While it
    // is set, `isItemInUse` answers true and the chance popup stays shut.
    _bItemMessage = 1;
    if (r == USEITEM_OK) {
        openItemUse(index);
    } else if (!refuseItem(r)) {
        // Nothing is under way after all: leave no item-in-use state behind.
        _bItemMessage = 0;
    }
    return r;
}

void PuzzleLayer::itemBannerEnded(int index)
{
    _bItemMessage = 0;
    // In a tutorial the touches are left as they are.
    if (!inTutorial())
        setTouchEnabled(true);
    doUseItem(index);
    // Cleared only after `doUseItem`, which needs the flag to tell an item id from a slot in
    // `index`.
    g_Data._bFreeItemUse = 0;
}

void PuzzleLayer::onLayerMessageEnded()
{
    // Ends the item-in-use state that a refused item left set while its toast was showing.
    _bItemMessage = 0;
}

void PuzzleLayer::updateBoard()
{
    m_board->updateBoard();
}
