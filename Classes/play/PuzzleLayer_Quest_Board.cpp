// The quest screen's answers to the rules messages of a move, its reveals and the start of play.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/MissionInfoLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using namespace engine;

bool PuzzleLayer_Quest::handleBoardMessage(const tagLogicMsg& msg)
{
    if (m_board->animateMessage(msg))
        return true;
    switch (msg.op) {
    case PZMSG_CHANGESTART:
        _nMovesAtSwap = _pPuzzleBody->getMovePoint();
        hideHintArrows();
        m_board->changeStart();
        return true;
    case PZMSG_CRASHSTART:
        m_board->crashStart([this](const BoardView::ColourCrash& crash) {
            if (crash.lines > 0)
                m_effects->manaIncome(static_cast<int>(crash.mana) * 100, crash.colour, crash.centroid.x,
                                      crash.centroid.y);
            play(WAV_MATCHED);
        });
        return true;
    case PZMSG_GATHERMANA:
        updateNumberData();
        return true;
    case PZMSG_CHANGEEND:
        play(WAV_RUNE_CHANGE);
        m_board->changeEnd();
        updateNumberData();
        return true;
    case PZMSG_BEGINEFFECT:
        effectBegin();
        return true;
    case PZMSG_CONTINUEEFFECT:
        effectContinue();
        return true;
    case PZMSG_GAMESTART:
        onGameStart();
        return true;
    case PZMSG_GATHERSPIRIT:
        gatherSpirit(msg);
        return true;
    case PZMSG_MAKESPIRIT:
        m_board->updateWithSpirit(static_cast<int>(msg.p1), static_cast<int>(msg.p2));
        return true;
    case PZMSG_ENDOFTURN:
        updateNumberData();
        SaveGame(false);
        return true;
    case PZMSG_POISONHIT:
        m_effects->warningPoison(false, nullptr);
        return true;
    case PZMSG_MOVERESULT:
        return true;
    default:
        return false;
    }
}

// --- reveals and the start of play --------------------------------------------------------------------------------

void PuzzleLayer_Quest::effectBegin()
{
    SoundManager::sharedSoundManager()->playMusic(MUSIC_02);
    _pPuzzleBody->m_bGameOver = 0;
    showPage();
    _pLevelLabel->setVisible(true);
    m_pageLabel->setString(std::to_string(ReadyGameInfo::sharedInstance()->getOldLevelValue() + 1));
    m_pageLabel->runAction(FadeOut::create(4));
    _pMoveLabel->setScale(0);
    _pMoveLabel->runAction(ScaleTo::create(0.5f, 1));
    ACT_scoreBoard(true);
    WeakRef<PuzzleLayer_Quest> weak(this);
    m_board->beginReveal([weak] {
        if (PuzzleLayer_Quest* self = weak.get())
            self->popup_MissionInfo();
    });
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(true);
}

void PuzzleLayer_Quest::effectContinue()
{
    SoundManager::sharedSoundManager()->playMusic(MUSIC_02);
    showPage();
    m_pageLabel->setString(std::to_string(ReadyGameInfo::sharedInstance()->getOldLevelValue() + 1));
    m_pageLabel->runAction(FadeOut::create(4));
    WeakRef<PuzzleLayer_Quest> weak(this);
    m_board->resumeReveal([weak] {
        if (PuzzleLayer_Quest* self = weak.get())
            self->barTouches(true);
    });
    ACT_scoreBoard(true);
    runAction(Sequence::create(DelayTime::create(2), CallFunc::create([weak] {
                                   if (PuzzleLayer_Quest* self = weak.get())
                                       self->setGamePlaying();
                               })));
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(true);
    updateNumberData();
}

void PuzzleLayer_Quest::popup_MissionInfo()
{
    // The mission popup takes the screen between the reveal and the start of play; the bar waits under it.
    if (_pMenuOnGame)
        _pMenuOnGame->setVisible(false);
    auto* popup = new MissionInfoLayer();
    if (!popup->init()) {
        popup->release();
        endPrepareForGame();
        return;
    }
    popup->autorelease();
    _pMissionInfoLayer = popup;
    addChild(popup, 11);
}

void PuzzleLayer_Quest::endPrepareForGame()
{
    _pMissionInfoLayer = nullptr;
    if (_pMenuOnGame)
        _pMenuOnGame->setVisible(true);
    _pPuzzleBody->M__StartGame();
}

void PuzzleLayer_Quest::onGameStart()
{
    openBusy(kBusyPlay);
    play(WAV_LEVEL_GO);
    m_effects->showBmpText("start.png", 0.5f, 0, 0.5f, 0, 2);
    updateNumberData();
    SaveGame(false);
    barTouches(true);
    WeakRef<PuzzleLayer_Quest> weak(this);
    runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([weak] {
                                   if (PuzzleLayer_Quest* self = weak.get())
                                       self->setGamePlaying();
                               })));
}

void PuzzleLayer_Quest::setGamePlaying()
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    body.m_bPlaying = 1;
    if (body.m_sResultState != PZRESULT_CONTINUE)
        body.m_nFlags &= ~PZBODY_LOCKED;
}

void PuzzleLayer_Quest::gatherSpirit(const tagLogicMsg& msg)
{
    WeakRef<PuzzleLayer_Quest> weak(this);
    PlayEffects::SpiritHooks hooks;
    // The flight's start lifts the spirit's reason alone: a popup's reason holds the gate shut.
    hooks.setOff = [weak] {
        if (PuzzleLayer_Quest* self = weak.get())
            self->openBusy(kBusySpirit);
    };
    hooks.landed = [weak] {
        if (PuzzleLayer_Quest* self = weak.get())
            self->endGatherSpirit();
    };
    hooks.target = [weak] {
        PuzzleLayer_Quest* self = weak.get();
        return self ? self->_pScorePanel->convertToWorldSpace(self->_pMoveLabel->getPosition()) : Vec2(31, 534);
    };
    if (m_board->sendSpirits(msg, *m_effects, hooks))
        _bBusy = static_cast<std::uint8_t>(_bBusy | kBusySpirit);
    log("QUEST_PZMSG_GATHERSPIRIT");
}

void PuzzleLayer_Quest::endGatherSpirit()
{
    const int moves = _pPuzzleBody->getMovePoint();
    if (moves > _nMovesAtSwap) {
        m_effects->showTextSpirit(moves - _nMovesAtSwap);
        _nMovesAtSwap = moves;
    }
    updateNumberData();
}

// --- the panel ------------------------------------------------------------------------------------------------------

void PuzzleLayer_Quest::updateNumberData()
{
    if (isTimeStage()) {
        updateClock();
    } else {
        _nShownMoves = _pPuzzleBody->getMovePoint();
        _pMoveLabel->setString(std::to_string(_nShownMoves));
    }
    _pMoveLabel->setVisible(true);
}

void PuzzleLayer_Quest::updateClock()
{
    const KQuestLevelData* level = _pPuzzleBody->m_pLevelData;
    if (!level)
        return;
    const int seconds = std::max(0, static_cast<int>(std::ceil(level->m_fLimit - level->m_fElapsed)));
    // The label is redrawn only when the seconds it shows change.
    if (seconds == _nShownSeconds)
        return;
    _nShownSeconds = seconds;
    _pMoveLabel->setString(std::to_string(seconds));
}

void PuzzleLayer_Quest::ACT_scoreBoard(bool in)
{
    _pScorePanel->stopAllActions();
    _pScorePanel->setPosition(in ? Vec2(161, 610) : Vec2(161, 510));
    _pScorePanel->runAction(
        Sequence::create(DelayTime::create(1), in ? EaseIn::create(MoveBy::create(1, Vec2(0, -100)), 2)
                                                  : EaseIn::create(MoveBy::create(2, Vec2(0, 100)), 2)));
}

void PuzzleLayer_Quest::hideHintArrows()
{
    _pEffectNode->removeChildByTag(PlayEffects::kTagHintArrow);
    _pEffectNode->removeChildByTag(PlayEffects::kTagHintArrow2);
}

void PuzzleLayer_Quest::barTouches(bool on)
{
    if (_pMenuOnGame)
        _pMenuOnGame->setTouchEnabled(on);
}
