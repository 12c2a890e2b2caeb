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

#include <algorithm>
#include <cstdio>

using namespace engine;

bool PuzzleLayer_Quest::handleBoardMessage(const tagLogicMsg& msg)
{
    switch (msg.op) {
    case PZMSG_SELECTRUNE:
    case PZMSG_DESELECTRUNE:
        m_board->animateMessage(msg);
        updateItemAndEffect();
        return true;
    case PZMSG_DROPSTART:
        m_board->animateMessage(msg);
        log("Drop Start");
        return true;
    case PZMSG_DROPEND:
        m_board->animateMessage(msg);
        log("DROP END");
        log("Drop End");
        questMissionShapeUpdate();
        return true;
    case PZMSG_CRASHEND:
        m_board->animateMessage(msg);
        log("Crash End");
        return true;
    case PZMSG_GATHERITEM:
        // No quest body posts it; it is not the quest screen's to answer.
        return false;
    case PZMSG_MANAINCOME:
        // No rule body posts it; the colour, column and row come packed in the bytes of p1.
        m_effects->manaIncome(static_cast<int>(msg.p2), static_cast<int>(msg.p1 & 0xff),
                              static_cast<float>((msg.p1 >> 8) & 0xff), static_cast<float>((msg.p1 >> 16) & 0xff));
        return true;
    case PZMSG_FREEZECELL:
        play(WAV_PENALTY_ICE);
        return true;
    default:
        break;
    }
    if (m_board->animateMessage(msg) || handleSharedBoardMessage(msg))
        return true;
    switch (msg.op) {
    case PZMSG_CHANGESTART:
        swapStarted();
        updateItemAndEffect();
        return true;
    case PZMSG_CRASHSTART:
        m_board->updateBoard_CrashStart([this](const BoardView::ColourCrash& crash) {
            m_effects->showCrashColour(crash.colour, crash.centroid, crash.lines, crash.combo, crash.mana);
        });
        log("Crash Start");
        return true;
    case PZMSG_GATHERMANA:
        updateNumberData();
        log("Gather Mana");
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
        makeSpiritCell(msg);
        updateNumberData();
        return true;
    case PZMSG_ENDOFTURN:
        updateNumberData();
        updateItemAndEffect();
        warningSpirit();
        SaveGame(false);
        log("End of Turn");
        return true;
    case PZMSG_USEITEM:
    case PZMSG_UPDATEITEM:
        updateItemAndEffect();
        return true;
    case PZMSG_INSERTITEM:
        return true;
    case PZMSG_POISONHIT:
        // The green flash replaces the red pulse; the pulse comes back at the next end of turn.
        m_effects->warningPoisonInstant(true, [this] { updateSpirit(); });
        return true;
    default:
        return false;
    }
}

// --- reveals and the start of play --------------------------------------------------------------------------------

void PuzzleLayer_Quest::effectBegin()
{
    // The quest body never brings an ice storm: the opening only ever takes snow away.
    revealOpening();
    _pLevelLabel->setVisible(true);
    m_pageLabel->setString(std::to_string(ReadyGameInfo::sharedInstance()->getOldLevelValue() + 1));
    m_pageLabel->runAction(FadeOut::create(4));
    ACT_scoreBoard(true);
    WeakRef<PuzzleLayer_Quest> weak(this);
    m_board->beginReveal([weak] {
        if (PuzzleLayer_Quest* self = weak.get())
            self->popup_MissionInfo();
    });
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(true);
    warningSpirit();
    _pPuzzleBody->m_bGameOver = 0;
}

void PuzzleLayer_Quest::effectContinue()
{
    revealOpening();
    m_pageLabel->setString(std::to_string(ReadyGameInfo::sharedInstance()->getOldLevelValue() + 1));
    m_pageLabel->runAction(FadeOut::create(4));
    WeakRef<PuzzleLayer_Quest> weak(this);
    m_board->resumeReveal([weak] {
        if (PuzzleLayer_Quest* self = weak.get()) {
            self->barTouches(true);
            self->_fGoalRate = 0;
            self->_nShownStars = 0;
        }
    });
    ACT_scoreBoard(true);
    runAction(Sequence::create(DelayTime::create(2), CallFunc::create([weak] {
                                   if (PuzzleLayer_Quest* self = weak.get())
                                       self->setGamePlaying();
                               })));
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(true);
    updateNumberData();
    warningSpirit();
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
    addInitialItem();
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
        return self ? self->spiritBurstAt() : Vec2(31, 534);
    };
    if (m_board->sendSpirits(msg, *m_effects, hooks))
        _bBusy = static_cast<std::uint8_t>(_bBusy | kBusySpirit);
    log("QUEST_PZMSG_GATHERSPIRIT");
}

void PuzzleLayer_Quest::endGatherSpirit()
{
    if (isTimeStage()) {
        const int seconds = unitsLeft();
        // A shown -1 only asks for a redraw (after a bonus or a continue): it counts as no second shown, so the
        // gain told is never one more than the seconds left.
        if (_nShownSeconds < seconds)
            m_effects->showTextSpirit(seconds - std::max(_nShownSeconds, 0));
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
        _pMoveLabel->setString(text);
        _nShownSeconds = seconds;
    } else {
        countLandedMove(_pPuzzleBody->getMovePoint());
    }
    spiritGrowAni();
    spiritGrowAni_Flash();
}

void PuzzleLayer_Quest::barTouches(bool on)
{
    if (_pMenuOnGame)
        _pMenuOnGame->setTouchEnabled(on);
}
